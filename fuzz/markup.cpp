// Arbitrary bytes as rich-text markup: reading must end, place every run and picture inside the
// text, name only package pictures, and read escaped text back as itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <unicode/unistr.h>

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
    return 0;
}
