#include "platform/ui/Utf16.h"

#include <algorithm>
#include <vector>

#include <pango/pango.h>

namespace ui {

namespace {

// Length in bytes and in UTF-16 units of the sequence at s[i].
struct Step {
    std::size_t bytes;
    std::size_t units;
};

Step stepAt(std::string_view s, std::size_t i) {
    auto c = static_cast<unsigned char>(s[i]);
    std::size_t need = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (need == 0 || i + need > s.size()) return {1, 1};
    for (std::size_t k = 1; k < need; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return {1, 1};
    return {need, need == 4 ? 2u : 1u};
}

}  // namespace

std::size_t Utf16::length(std::string_view s) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < s.size();) {
        Step st = stepAt(s, i);
        i += st.bytes;
        units += st.units;
    }
    return units;
}

std::size_t Utf16::byteOffset(std::string_view s, std::size_t units) {
    std::size_t u = 0;
    std::size_t i = 0;
    while (i < s.size()) {
        Step st = stepAt(s, i);
        if (u + st.units > units) break;
        u += st.units;
        i += st.bytes;
    }
    return i;
}

std::string Utf16::prefix(std::string_view s, std::size_t units) {
    std::size_t cut = byteOffset(s, units);
    if (cut >= s.size() || cut == 0) return std::string(s.substr(0, cut));
    // Back to the start of the character as a person sees it: an emoji keeps its skin tone and the
    // people joined to it, a flag both its letters, a letter its marks. Pango reads the clusters
    // (valid UTF-8 only; a malformed text is cut by units alone).
    if (!g_utf8_validate(s.data(), gssize(s.size()), nullptr)) return std::string(s.substr(0, cut));
    const glong chars = g_utf8_strlen(s.data(), gssize(s.size()));
    std::vector<PangoLogAttr> attrs(std::size_t(chars) + 1);
    pango_get_log_attrs(s.data(), int(s.size()), -1, pango_language_from_string("zh-cn"), attrs.data(), int(attrs.size()));
    glong index = g_utf8_pointer_to_offset(s.data(), s.data() + cut);
    while (index > 0 && !attrs[std::size_t(index)].is_cursor_position) --index;
    return std::string(s.substr(0, std::size_t(g_utf8_offset_to_pointer(s.data(), index) - s.data())));
}

TextRange Utf16::clamp(std::string_view s, TextRange r) {
    std::size_t len = length(s);
    std::size_t start = std::min(r.location, len);
    std::size_t end = r.length > len - start ? len : start + r.length;
    // Snap both edges to unit positions that begin a character.
    start = length(s.substr(0, byteOffset(s, start)));
    end = length(s.substr(0, byteOffset(s, end)));
    return {start, end - start};
}

std::string Utf16::substring(std::string_view s, TextRange r) {
    r = clamp(s, r);
    std::size_t a = byteOffset(s, r.location);
    std::size_t b = byteOffset(s, r.location + r.length);
    return std::string(s.substr(a, b - a));
}

std::string Utf16::replace(std::string_view s, TextRange r, std::string_view replacement) {
    r = clamp(s, r);
    std::size_t a = byteOffset(s, r.location);
    std::size_t b = byteOffset(s, r.location + r.length);
    std::string out;
    out.reserve(s.size() - (b - a) + replacement.size());
    out.append(s.substr(0, a));
    out.append(replacement);
    out.append(s.substr(b));
    return out;
}

}  // namespace ui
