// Arbitrary bytes as a user's question in the Q&A rows and the detail: cut for a row, escaped and
// put in the markup, the label shows the leading space and the (cut) text as typed, and its only
// picture is the question mark.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <unicode/unistr.h>

#include "community/QuestionText.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Markup.h"
#include "platform/ui/RichLabel.h"
#include "platform/ui/Utf16.h"

namespace {

void check(const std::string& shownText, int size) {
    auto label = ui::RichLabel::create({0, 0, 280, 45});
    label->setFont(ui::Font::system(14));
    label->setMarkup(QuestionText::markup(shownText, size));
    std::string clean;
    icu::UnicodeString::fromUTF8(shownText).toUTF8String(clean);
    const ui::MarkupText& m = label->markup();
    if (m.text != std::string(ui::Markup::kPictureMark) + " " + clean) std::abort();
    if (m.pictures.size() != 1 || m.pictures[0].name != QuestionText::kPicture || m.pictures[0].location != 0) {
        std::abort();
    }
    for (const auto& r : m.sizes)
        if (r.points != size) std::abort();
    label->sizeThatFits({280, 0});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        foundation::setLogSink([](const std::string&) {});
        return true;
    }();
    (void)quiet;
    const std::string input(reinterpret_cast<const char*>(data), size);
    for (std::size_t units : {25u, 28u}) {
        const std::string cut = QuestionText::cut(input, units);
        if (ui::Utf16::length(input) > units) {
            if (cut.size() < 3 || cut.compare(cut.size() - 3, 3, "...") != 0) std::abort();
            if (ui::Utf16::length(cut) > units + 3) std::abort();
        } else if (cut != input) {
            std::abort();
        }
        check(cut, 14);
    }
    check(input, 16);
    return 0;
}
