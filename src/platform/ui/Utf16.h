#pragma once
// Text lengths and ranges in UTF-16 units, the way the screens count characters, over UTF-8 strings.
// A cut or a range edge that falls inside a surrogate pair moves before the pair, never into it.
#include <cstddef>
#include <string>
#include <string_view>

namespace ui {

struct TextRange {
    std::size_t location = 0;  // UTF-16 units
    std::size_t length = 0;
    bool operator==(const TextRange&) const = default;
};

class Utf16 {
public:
    // Number of UTF-16 units; a malformed byte counts as one unit (it is shown as U+FFFD).
    static std::size_t length(std::string_view utf8);
    // Byte offset of the UTF-16 position `units`; inside a pair it stops before the pair; past the end
    // it gives the string's size.
    static std::size_t byteOffset(std::string_view utf8, std::size_t units);
    // The first `units` units, without splitting a pair (so possibly one unit shorter).
    static std::string prefix(std::string_view utf8, std::size_t units);
    // The units [location, location + length), clamped to the text.
    static std::string substring(std::string_view utf8, TextRange range);
    // Replaces the range (clamped to the text) by `replacement`.
    static std::string replace(std::string_view utf8, TextRange range, std::string_view replacement);
    // The range clamped to the text and moved off the inside of surrogate pairs.
    static TextRange clamp(std::string_view utf8, TextRange range);
};

}  // namespace ui
