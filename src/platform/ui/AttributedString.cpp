/*
 * Keeps UTF-8 text and a list of attribute runs placed by UTF-16 units. The setters each wrap one
 * attribute for addAttributes, which cuts the range to the text and adds a run at the end of the
 * list. Overlapping runs stay separate until attributesAt merges them for one index.
 */
#include "platform/ui/AttributedString.h"

#include <algorithm>

namespace ui {

namespace {
// Bytes of the UTF-8 sequence that starts with `lead` (1 for stray bytes, so nothing stalls).
std::size_t seqLength(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}
}  // namespace

std::size_t utf16Length(const std::string& s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size();) {
        // A sequence cut short by the end of the text takes only the bytes left, so i cannot pass
        // size(); a four-byte lead with one byte after it counts as one unit.
        std::size_t len = std::min(seqLength((unsigned char)s[i]), s.size() - i);
        n += len == 4 ? 2 : 1;
        i += len;
    }
    return n;
}

AttributedString::AttributedString(std::string text, TextAttributes whole) : text_(std::move(text)) {
    if (whole.font || whole.color || whole.backgroundColor || whole.underline || whole.strikethrough || whole.kern)
        runs_.push_back({0, length(), whole});
}

std::size_t AttributedString::length() const { return utf16Length(text_); }

// Moves by whole characters, so an index inside a surrogate pair gives the offset after it: in a
// text of one four-byte character, index 1 returns 4.
std::size_t AttributedString::byteOffset(std::size_t utf16Index) const {
    std::size_t units = 0, i = 0;
    while (i < text_.size() && units < utf16Index) {
        std::size_t len = std::min(seqLength((unsigned char)text_[i]), text_.size() - i);
        units += len == 4 ? 2 : 1;
        i += len;
    }
    return i;
}

void AttributedString::addAttributes(std::size_t location, std::size_t len, const TextAttributes& a) {
    std::size_t total = length();
    if (location >= total || len == 0) return;
    // Subtracting avoids overflow from a huge len: location 3 and len 10 in a text of 5 give 2.
    runs_.push_back({location, std::min(len, total - location), a});
}

void AttributedString::setFont(const Font& font, std::size_t location, std::size_t len) {
    TextAttributes a;
    a.font = font;
    addAttributes(location, len, a);
}
void AttributedString::setColor(const Color& color, std::size_t location, std::size_t len) {
    TextAttributes a;
    a.color = color;
    addAttributes(location, len, a);
}
void AttributedString::setKern(double kern, std::size_t location, std::size_t len) {
    TextAttributes a;
    a.kern = kern;
    addAttributes(location, len, a);
}
void AttributedString::setUnderline(std::size_t location, std::size_t len) {
    TextAttributes a;
    a.underline = true;
    addAttributes(location, len, a);
}
void AttributedString::setStrikethrough(std::size_t location, std::size_t len) {
    TextAttributes a;
    a.strikethrough = true;
    addAttributes(location, len, a);
}

void AttributedString::append(const AttributedString& other) {
    // Must be read before the text grows, as the added runs are shifted by it. The paragraph style
    // of other is not taken over.
    std::size_t offset = length();
    text_ += other.text_;
    for (Run r : other.runs_) {
        r.location += offset;
        runs_.push_back(r);
    }
}

TextAttributes AttributedString::attributesAt(std::size_t index) const {
    TextAttributes out;
    for (const Run& r : runs_) {
        if (index < r.location || index >= r.location + r.length) continue;
        const TextAttributes& a = r.attributes;
        if (a.font) out.font = a.font;
        if (a.color) out.color = a.color;
        if (a.backgroundColor) out.backgroundColor = a.backgroundColor;
        if (a.kern) out.kern = a.kern;
        // The flags are joined with or, so a later run cannot switch them off.
        out.underline = out.underline || a.underline;
        out.strikethrough = out.strikethrough || a.strikethrough;
    }
    return out;
}

}  // namespace ui
