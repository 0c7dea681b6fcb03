// Arbitrary bytes as rich-text markup: reading must end, place every run and picture inside the
// text, name only package pictures, and read escaped text back as itself. The same bytes, cut at
// NULs into a replier, a replied-to name and a text, make a comment's reply line: its tappable
// ranges lie in order inside the line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <unicode/unistr.h>

#include "community/ReplyCell.h"
#include "data/CommentModel.h"
#include "platform/ui/Markup.h"
#include "platform/ui/Utf16.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const ui::MarkupText m = ui::Markup::read(input);
    const std::size_t n = ui::Utf16::length(m.text);
    std::size_t end = 0;
    for (const auto& r : m.sizes) {
        if (r.location < end || r.length == 0 || r.location + r.length > n) std::abort();
        if (!(r.points >= 1 && r.points <= 100)) std::abort();
        end = r.location + r.length;
    }
    for (const auto& p : m.pictures) {
        if (p.location >= n || ui::Utf16::substring(m.text, {p.location, 1}) != ui::Markup::kPictureMark) std::abort();
        if (p.name.empty() || p.name.find_first_of("/\\.:") != std::string::npos) std::abort();
    }
    m.attributed(ui::Font::system(14), ui::Color::black());

    // Escaped, any text reads back as itself (malformed bytes as the replacement character).
    std::string clean;
    icu::UnicodeString::fromUTF8(input).toUTF8String(clean);
    const ui::MarkupText back = ui::Markup::read(ui::Markup::escape(input));
    if (back.text != clean || !back.sizes.empty() || !back.pictures.empty()) std::abort();

    CommentModel reply;
    std::string* fields[] = {&reply.user_nickname, &reply.tonickname, &reply.content};
    std::size_t field = 0;
    for (char c : clean) {  // names and texts arrive as valid UTF-8 (read from JSON)
        if (c == '\0' && field < 2) ++field;
        else fields[field]->push_back(c);
    }
    const ReplyCell::Line line = ReplyCell::line(reply);
    const std::size_t units = ui::Utf16::length(line.text);
    std::size_t after = 0;
    for (const auto& link : line.links) {
        if (link.range.location < after || link.range.length == 0 || link.range.location + link.range.length > units)
            std::abort();
        if (link.type < 1 || link.type > 3) std::abort();
        after = link.range.location + link.range.length;
    }
    return 0;
}
