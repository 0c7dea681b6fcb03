#include "platform/ui/Markup.h"

#include <charconv>
#include <string_view>

#include "platform/ui/Utf16.h"

namespace ui {

namespace {

// A hand-written scanner over UTF-8: every step moves forward, so any input (from the server or
// from users) is read in linear time. Tags are ASCII: the whitespace inside them is ASCII's (space,
// tab, LF, VT, FF, CR) and the digits of a size are ASCII's.

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalsLower(std::string_view s, std::string_view lowerWord) {
    if (s.size() != lowerWord.size()) return false;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (lower(s[i]) != lowerWord[i]) return false;
    return true;
}

bool startsWithLower(std::string_view s, std::size_t at, std::string_view lowerWord) {
    return s.size() - at >= lowerWord.size() && equalsLower(s.substr(at, lowerWord.size()), lowerWord);
}

// The text with U+FFFD for each ill-formed sequence (a valid start cut short counts as one), so
// the text and its UTF-16 positions agree with what is shown.
std::string wellFormed(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        std::size_t need = 0;
        unsigned char lo = 0x80, hi = 0xBF;  // the second byte's range
        if (c >= 0xC2 && c <= 0xDF) {
            need = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            need = 2;
            if (c == 0xE0) lo = 0xA0;
            if (c == 0xED) hi = 0x9F;  // no surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            need = 3;
            if (c == 0xF0) lo = 0x90;
            if (c == 0xF4) hi = 0x8F;
        }
        std::size_t k = 1;
        for (; k <= need && i + k < s.size(); ++k) {
            auto cc = static_cast<unsigned char>(s[i + k]);
            if (k == 1 ? (cc < lo || cc > hi) : (cc & 0xC0) != 0x80) break;
        }
        if (need > 0 && k == need + 1) {
            out.append(s.substr(i, k));
        } else {
            out += "\xEF\xBF\xBD";
            if (need == 0) k = 1;  // a stray byte alone
        }
        i += k;
    }
    return out;
}

struct Attribute {
    std::string name;  // lower case
    std::string_view value;
};

// The attributes of a tag, or nothing when what follows the tag's name is not a list of them:
// each one space-led, `name=value` with the value in quotes or bare (no space, quote or slash),
// then at most spaces and one "/".
std::optional<std::vector<Attribute>> attributes(std::string_view rest) {
    std::vector<Attribute> out;
    const std::size_t n = rest.size();
    std::size_t i = 0;
    for (;;) {
        std::size_t j = i;
        if (j >= n || !isSpace(rest[j])) break;
        while (j < n && isSpace(rest[j])) ++j;
        const std::size_t nameStart = j;
        while (j < n && isLetter(rest[j])) ++j;
        if (j == nameStart) break;
        Attribute a;
        for (char c : rest.substr(nameStart, j - nameStart)) a.name += lower(c);
        while (j < n && isSpace(rest[j])) ++j;
        if (j >= n || rest[j] != '=') break;
        ++j;
        while (j < n && isSpace(rest[j])) ++j;
        if (j >= n) break;
        if (rest[j] == '\'' || rest[j] == '"') {
            std::size_t close = rest.find(rest[j], j + 1);
            if (close == std::string_view::npos) break;
            a.value = rest.substr(j + 1, close - j - 1);
            j = close + 1;
        } else {
            const std::size_t valueStart = j;
            while (j < n && !isSpace(rest[j]) && rest[j] != '\'' && rest[j] != '"' && rest[j] != '/') ++j;
            if (j == valueStart) break;
            a.value = rest.substr(valueStart, j - valueStart);
        }
        out.push_back(std::move(a));
        i = j;
    }
    while (i < n && isSpace(rest[i])) ++i;
    if (i < n && rest[i] == '/') ++i;
    while (i < n && isSpace(rest[i])) ++i;
    if (i != n) return std::nullopt;
    return out;
}

const Attribute* find(const std::vector<Attribute>& list, std::string_view name) {
    for (const auto& a : list)
        if (a.name == name) return &a;
    return nullptr;
}

// A font size as written: 1 to 3 digits, then perhaps "." and 1 to 4 digits.
std::optional<double> sizeValue(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && isDigit(s[i])) ++i;
    if (i < 1 || i > 3) return std::nullopt;
    if (i < s.size()) {
        if (s[i] != '.') return std::nullopt;
        std::size_t f = i + 1;
        while (f < s.size() && isDigit(s[f])) ++f;
        if (f != s.size() || f - i - 1 < 1 || f - i - 1 > 4) return std::nullopt;
    }
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// A tag's shape at s[at] == '<': "<", perhaps "/", a name (a letter, then letters and digits), then
// anything but "<" and ">" up to ">".
struct TagShape {
    bool closing = false;
    std::string_view name, rest;
    std::size_t end = 0;  // just past ">"
};

std::optional<TagShape> tagAt(std::string_view s, std::size_t at) {
    TagShape t;
    std::size_t i = at + 1;
    if (i < s.size() && s[i] == '/') {
        t.closing = true;
        ++i;
    }
    if (i >= s.size() || !isLetter(s[i])) return std::nullopt;
    const std::size_t nameStart = i;
    while (i < s.size() && (isLetter(s[i]) || isDigit(s[i]))) ++i;
    t.name = s.substr(nameStart, i - nameStart);
    const std::size_t restStart = i;
    // Stops at the next "<" too, so a failed look never reads past where the next one starts.
    while (i < s.size() && s[i] != '<' && s[i] != '>') ++i;
    if (i >= s.size() || s[i] != '>') return std::nullopt;
    t.rest = s.substr(restStart, i - restStart);
    t.end = i + 1;
    return t;
}

class Reader {
public:
    MarkupText run(const std::string& markup) {
        const std::string in = wellFormed(markup);
        const std::string_view s = in;
        std::size_t last = 0, i = 0;
        while (i < s.size()) {
            if (s[i] == '<') {
                if (auto t = tagAt(s, i)) {
                    append(s.substr(last, i - last));
                    if (!tag(*t)) append(s.substr(i, t->end - i));
                    i = last = t->end;
                    continue;
                }
            } else if (s[i] == '&') {
                const char* entity = startsWithLower(s, i + 1, "lt;")    ? "<"
                                     : startsWithLower(s, i + 1, "gt;")  ? ">"
                                     : startsWithLower(s, i + 1, "amp;") ? "&"
                                                                         : nullptr;
                if (entity) {
                    append(s.substr(last, i - last));
                    append(entity);
                    i = last = i + (entity[0] == '&' ? 5 : 4);
                    continue;
                }
            }
            ++i;
        }
        append(s.substr(last));
        return std::move(out_);
    }

private:
    // True when the tag was understood and acted on.
    bool tag(const TagShape& t) {
        auto attrs = attributes(t.rest);
        if (!attrs) return false;
        if (t.closing) {
            if (!equalsLower(t.name, "font") || !attrs->empty() || sizes_.empty()) return false;
            sizes_.pop_back();
            return true;
        }
        if (equalsLower(t.name, "br")) {
            if (!attrs->empty()) return false;
            append("\n");
            return true;
        }
        if (equalsLower(t.name, "img")) {
            const Attribute* src = find(*attrs, "src");
            if (!src) return false;
            auto picture = Markup::pictureName(std::string(src->value));
            if (!picture) return false;
            out_.pictures.push_back({length_, *picture});
            append(Markup::kPictureMark);
            return true;
        }
        if (equalsLower(t.name, "font")) {
            std::optional<double> size = sizes_.empty() ? std::nullopt : sizes_.back();
            if (const Attribute* a = find(*attrs, "size")) {
                if (auto v = sizeValue(a->value); v && *v >= 1 && *v <= 100) size = v;
            }
            sizes_.push_back(size);
            return true;
        }
        return false;
    }

    void append(std::string_view piece) {
        if (piece.empty()) return;
        const std::size_t location = length_;
        const std::size_t length = Utf16::length(piece);
        out_.text.append(piece);
        length_ += length;
        std::optional<double> size = sizes_.empty() ? std::nullopt : sizes_.back();
        if (!size) return;
        auto& runs = out_.sizes;
        if (!runs.empty() && runs.back().points == *size && runs.back().location + runs.back().length == location)
            runs.back().length += length;
        else
            runs.push_back({location, length, *size});
    }

    std::size_t length_ = 0;  // of out_.text, in UTF-16 units
    std::vector<std::optional<double>> sizes_;
    MarkupText out_;
};

}  // namespace

MarkupText Markup::read(const std::string& markup) { return Reader().run(markup); }

std::string Markup::escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '&': out += "&amp;"; break;
            default: out += c;
        }
    }
    return out;
}

std::optional<std::string> Markup::pictureName(const std::string& src) {
    // name[@2x|@3x][.png|.jpg|.jpeg|.gif], the suffixes in any case.
    std::size_t i = 0;
    while (i < src.size() && (isLetter(src[i]) || isDigit(src[i]) || src[i] == '_' || src[i] == '-')) ++i;
    if (i == 0) return std::nullopt;
    std::string_view rest = std::string_view(src).substr(i);
    if (rest.size() >= 3 && rest[0] == '@' && (rest[1] == '2' || rest[1] == '3') && lower(rest[2]) == 'x')
        rest.remove_prefix(3);
    if (!rest.empty()) {
        if (rest[0] != '.') return std::nullopt;
        rest.remove_prefix(1);
        if (!equalsLower(rest, "png") && !equalsLower(rest, "jpg") && !equalsLower(rest, "jpeg") &&
            !equalsLower(rest, "gif"))
            return std::nullopt;
    }
    return src.substr(0, i);
}

AttributedString MarkupText::attributed(const Font& font, const Color& color) const {
    TextAttributes whole;
    whole.font = font;
    whole.color = color;
    AttributedString out(text, whole);
    for (const auto& r : sizes) out.setFont(font.withSize(r.points), r.location, r.length);
    return out;
}

}  // namespace ui
