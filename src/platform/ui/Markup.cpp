#include "platform/ui/Markup.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <cstdlib>
#include <memory>

namespace ui {

namespace {

// Possessive quantifiers throughout: a long run of letters after "<" must not make the matcher try
// every split of it (inputs come from the server and from users).
constexpr const char16_t* kToken = u"<(/?)([A-Za-z][A-Za-z0-9]*+)([^<>]*+)>|&(lt|gt|amp);";
constexpr const char16_t* kAttribute =
    u"\\G\\s++([A-Za-z]++)\\s*+=\\s*+(?:'([^']*+)'|\"([^\"]*+)\"|([^\\s'\"/]++))";
constexpr const char16_t* kTagEnd = u"\\s*+/?\\s*+";
constexpr const char16_t* kPictureName = u"([A-Za-z0-9_\\-]++)(?:@[23]x)?(?:\\.(?:png|jpg|jpeg|gif))?";
constexpr const char16_t* kSize = u"\\d{1,3}(?:\\.\\d{1,4})?";

const icu::RegexPattern& pattern(const char16_t* source, uint32_t flags = 0) {
    UErrorCode status = U_ZERO_ERROR;
    UParseError parse;
    auto* p = icu::RegexPattern::compile(icu::UnicodeString(source), flags, parse, status);
    if (U_FAILURE(status) || !p) std::abort();  // a fault in the patterns above, not in any input
    return *p;
}

const icu::RegexPattern& tokenPattern() {
    static const icu::RegexPattern& p = pattern(kToken, UREGEX_CASE_INSENSITIVE);
    return p;
}
const icu::RegexPattern& attributePattern() {
    static const icu::RegexPattern& p = pattern(kAttribute);
    return p;
}
const icu::RegexPattern& tagEndPattern() {
    static const icu::RegexPattern& p = pattern(kTagEnd);
    return p;
}
const icu::RegexPattern& pictureNamePattern() {
    static const icu::RegexPattern& p = pattern(kPictureName, UREGEX_CASE_INSENSITIVE);
    return p;
}
const icu::RegexPattern& sizePattern() {
    static const icu::RegexPattern& p = pattern(kSize);
    return p;
}

bool matchesWhole(const icu::RegexPattern& p, const icu::UnicodeString& s, icu::UnicodeString* group1 = nullptr) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> m(p.matcher(s, status));
    if (U_FAILURE(status) || !m->matches(status) || U_FAILURE(status)) return false;
    if (group1) *group1 = m->group(1, status);
    return U_SUCCESS(status);
}

struct Attribute {
    icu::UnicodeString name;
    icu::UnicodeString value;
};

// The attributes of a tag, or nothing when what follows the tag's name is not a list of them.
std::optional<std::vector<Attribute>> attributes(const icu::UnicodeString& rest) {
    std::vector<Attribute> out;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> m(attributePattern().matcher(rest, status));
    if (U_FAILURE(status)) return std::nullopt;
    int32_t end = 0;
    while (m->find(status) && U_SUCCESS(status)) {
        Attribute a;
        a.name = m->group(1, status);
        a.name.toLower();
        for (int g = 2; g <= 4; ++g)
            if (m->start(g, status) >= 0) a.value = m->group(g, status);
        end = m->end(status);
        out.push_back(std::move(a));
    }
    if (U_FAILURE(status)) return std::nullopt;
    if (!matchesWhole(tagEndPattern(), rest.tempSubString(end))) return std::nullopt;
    return out;
}

const Attribute* find(const std::vector<Attribute>& list, const char16_t* name) {
    for (const auto& a : list)
        if (a.name == icu::UnicodeString(name)) return &a;
    return nullptr;
}

std::string utf8(const icu::UnicodeString& s) {
    std::string out;
    s.toUTF8String(out);
    return out;
}

class Reader {
public:
    MarkupText run(const std::string& markup) {
        icu::UnicodeString in = icu::UnicodeString::fromUTF8(markup);
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::RegexMatcher> m(tokenPattern().matcher(in, status));
        int32_t last = 0;
        while (U_SUCCESS(status) && m->find(status) && U_SUCCESS(status)) {
            int32_t start = m->start(status), end = m->end(status);
            append(in.tempSubString(last, start - last));
            last = end;
            if (m->start(4, status) >= 0) {
                icu::UnicodeString e = m->group(4, status);
                e.toLower();
                append(e == u"lt" ? u"<" : e == u"gt" ? u">" : u"&");
                continue;
            }
            if (!tag(m->group(1, status).length() > 0, m->group(2, status), m->group(3, status)))
                append(in.tempSubString(start, end - start));
        }
        append(in.tempSubString(last));
        out_.text = utf8(text_);
        return std::move(out_);
    }

private:
    // True when the tag was understood and acted on.
    bool tag(bool closing, icu::UnicodeString name, const icu::UnicodeString& rest) {
        name.toLower();
        auto attrs = attributes(rest);
        if (!attrs) return false;
        if (closing) {
            if (name != u"font" || !attrs->empty() || sizes_.empty()) return false;
            sizes_.pop_back();
            return true;
        }
        if (name == u"br") {
            if (!attrs->empty()) return false;
            append(u"\n");
            return true;
        }
        if (name == u"img") {
            const Attribute* src = find(*attrs, u"src");
            if (!src) return false;
            auto picture = Markup::pictureName(utf8(src->value));
            if (!picture) return false;
            out_.pictures.push_back({static_cast<std::size_t>(text_.length()), *picture});
            append(icu::UnicodeString(static_cast<UChar>(0xFFFC)));
            return true;
        }
        if (name == u"font") {
            std::optional<double> size = sizes_.empty() ? std::nullopt : sizes_.back();
            if (const Attribute* s = find(*attrs, u"size"); s && matchesWhole(sizePattern(), s->value)) {
                double v = std::strtod(utf8(s->value).c_str(), nullptr);
                if (v >= 1 && v <= 100) size = v;
            }
            sizes_.push_back(size);
            return true;
        }
        return false;
    }

    void append(const icu::UnicodeString& piece) {
        if (piece.isEmpty()) return;
        auto location = static_cast<std::size_t>(text_.length());
        text_.append(piece);
        std::optional<double> size = sizes_.empty() ? std::nullopt : sizes_.back();
        if (!size) return;
        auto& runs = out_.sizes;
        if (!runs.empty() && runs.back().points == *size && runs.back().location + runs.back().length == location)
            runs.back().length += static_cast<std::size_t>(piece.length());
        else
            runs.push_back({location, static_cast<std::size_t>(piece.length()), *size});
    }

    icu::UnicodeString text_;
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
    icu::UnicodeString name;
    if (!matchesWhole(pictureNamePattern(), icu::UnicodeString::fromUTF8(src), &name)) return std::nullopt;
    return utf8(name);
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
