/*
 * Converts HTML markup to an attributed string with libxml2, which is loaded on first use.
 * attributedString() parses the text, walk() visits the tree in document order, and Builder
 * gathers plain UTF-8 text plus runs of attributes that differ from the base font and colour. Tags
 * and inline CSS become a Style that children inherit by value. If the library cannot be used, the
 * markup itself becomes the text.
 */
#include "platform/ui/HtmlText.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/foundation/DynamicLibrary.h"
#include "platform/foundation/Log.h"

namespace ui {

namespace {

// libxml2 (and the ICU it brings), opened at the first HTML text: a run that shows none never maps
// them.
struct Xml {
    // The headers supply only the types here; the addresses are bound at run time in xml().
    decltype(&xmlInitParser) initParser = nullptr;
    decltype(&htmlReadMemory) readMemory = nullptr;
    decltype(&xmlDocGetRootElement) rootElement = nullptr;
    decltype(&xmlFreeDoc) freeDoc = nullptr;
    decltype(&xmlGetProp) getProp = nullptr;
    xmlFreeFunc* free = nullptr;  // a variable of the library's, holding its deallocator
};

const Xml* xml() {
    // A static initialised by a lambda: the loading runs once, even with several threads calling,
    // and a failure is remembered as null instead of being tried again.
    static const Xml* opened = []() -> const Xml* {
        const foundation::DynamicLibrary lib("libxml2.so.2");
        if (!lib.opened()) {
            foundation::log("libxml2 could not be opened: HTML texts show as written");
            return nullptr;
        }
        static Xml x;
        // All or nothing: one missing symbol, or a null deallocator behind xmlFree, rejects the
        // library, so callers need to test only the returned pointer.
        if (!(lib.bind(x.initParser, "xmlInitParser") && lib.bind(x.readMemory, "htmlReadMemory") &&
              lib.bind(x.rootElement, "xmlDocGetRootElement") && lib.bind(x.freeDoc, "xmlFreeDoc") &&
              lib.bind(x.getProp, "xmlGetProp") && lib.bind(x.free, "xmlFree") && *x.free)) {
            foundation::log("libxml2 lacks a function it should have: HTML texts show as written");
            return nullptr;
        }
        x.initParser();
        return &x;
    }();
    return opened;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Compares exactly, so the name must already be in lower case, as walk() makes it.
bool isAny(const std::string& name, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Elements whose whole subtree shows nothing.
bool dropped(const std::string& name) {
    return isAny(name, {"script", "style", "head", "title", "template", "iframe", "object", "embed", "noscript",
                        "select", "textarea", "svg", "math"});
}

bool block(const std::string& name) {
    return isAny(name, {"p", "div", "h1", "h2", "h3", "h4", "h5", "h6", "ul", "ol", "li", "dl", "dt", "dd", "tr",
                        "table", "blockquote", "pre", "section", "article", "header", "footer", "center",
                        "address", "hr", "form", "fieldset", "figure", "main", "nav", "aside"});
}

// What an element passes down to its children. Handed on by value, so a change made inside one
// element ends with it.
struct Style {
    bool bold = false;
    bool underline = false;
    bool strike = false;
    bool pre = false;
    std::optional<Color> color;
};

std::string attr(xmlNode* node, const char* name) {
    // Reached only from walk(), which runs after xml() has succeeded, so the pointer needs no
    // test. The library returns its own allocation, to be released with its own deallocator once
    // copied.
    xmlChar* v = xml()->getProp(node, reinterpret_cast<const xmlChar*>(name));
    if (!v) return {};
    std::string out(reinterpret_cast<const char*>(v));
    (*xml()->free)(v);
    return out;
}

bool boldWeight(std::string_view value) {
    std::string v = lower(trim(value));
    if (v == "bold" || v == "bolder") return true;
    char* end = nullptr;
    long n = std::strtol(v.c_str(), &end, 10);
    // Numbers from 600 up are bold: "700" is, "500" is not. A word such as "normal" has no digits
    // to read, leaves end at the start and gives false.
    return end != v.c_str() && n >= 600;
}

void applyInlineStyle(const std::string& css, Style& style) {
    std::string_view rest(css);
    while (!rest.empty()) {
        auto semi = rest.find(';');
        // Without a semicolon, find gives npos and substr takes the whole remainder, so the last
        // declaration needs no terminator.
        std::string_view decl = rest.substr(0, semi);
        rest = semi == std::string_view::npos ? std::string_view{} : rest.substr(semi + 1);
        auto colon = decl.find(':');
        // A piece without a colon, such as the blank after a final semicolon, is skipped and the
        // rest still read.
        if (colon == std::string_view::npos) continue;
        std::string key = lower(trim(decl.substr(0, colon)));
        std::string_view value = trim(decl.substr(colon + 1));
        // Cuts a priority mark: "red !important" becomes "red".
        if (auto bang = value.find('!'); bang != std::string_view::npos) value = trim(value.substr(0, bang));
        if (key == "color") {
            Color c;
            // A colour that cannot be parsed leaves the inherited one in place.
            if (HtmlText::parseColor(std::string(value), c)) style.color = c;
        } else if (key == "font-weight") {
            style.bold = boldWeight(value);
        } else if (key == "text-decoration" || key == "text-decoration-line") {
            std::string v = lower(value);
            // Both words may appear in one value, so each is searched for; "none" also clears what
            // was inherited.
            if (v.find("underline") != std::string::npos) style.underline = true;
            if (v.find("line-through") != std::string::npos) style.strike = true;
            if (v == "none") style.underline = style.strike = false;
        }
    }
}

// Takes the parent's style as its own copy. The tag is applied first and the style attribute last,
// so inline CSS wins: <b style="font-weight:400"> is not bold.
Style styleFor(xmlNode* node, const std::string& name, Style style) {
    if (isAny(name, {"b", "strong", "h1", "h2", "h3", "h4", "h5", "h6", "th"})) style.bold = true;
    if (isAny(name, {"u", "ins"})) style.underline = true;
    if (isAny(name, {"s", "strike", "del"})) style.strike = true;
    if (name == "pre") style.pre = true;
    if (name == "font") {
        Color c;
        if (HtmlText::parseColor(attr(node, "color"), c)) style.color = c;
    }
    std::string css = attr(node, "style");
    if (!css.empty()) applyInlineStyle(css, style);
    return style;
}

// Collects the text in UTF-8 while the runs count UTF-16 units. The runs stay ordered by location
// because text is only added at the end; dropLast() and finish() rely on that.
class Builder {
public:
    Builder(const Font& font, const Color& color) : font_(font), color_(color) {}

    void text(std::string_view s, const Style& style) {
        std::string chunk;
        if (style.pre) {
            chunk.assign(s);
        } else {
            for (char c : s) {
                // Looking back into out_ when the chunk is still empty carries the rule across
                // elements: after "a ", the text " b" adds only "b".
                if (std::isspace(static_cast<unsigned char>(c))) {
                    // One blank for a run of white space, none at a line's start.
                    const char last = !chunk.empty() ? chunk.back() : out_.empty() ? '\n' : out_.back();
                    if (last != ' ' && last != '\n') chunk += ' ';
                } else {
                    chunk += c;
                }
            }
        }
        if (chunk.empty()) return;
        append(chunk, style);
    }
    // Unconditional, unlike endLine(): two <br> in a row leave an empty line.
    void lineBreak() { append("\n", Style{}); }
    // Ends the current line unless it is empty.
    void endLine() {
        while (!out_.empty() && out_.back() == ' ') dropLast();
        if (!out_.empty() && out_.back() != '\n') append("\n", Style{});
    }
    void spaceBetweenCells() {
        if (!out_.empty() && out_.back() != '\n' && out_.back() != ' ') append(" ", Style{});
    }

    // Trailing blanks and line ends go first. The base font and colour then cover the whole text,
    // and the runs are laid over them in order, each cut to the length of the result.
    AttributedString finish() {
        while (!out_.empty() && (out_.back() == '\n' || out_.back() == ' ')) dropLast();
        TextAttributes whole;
        whole.font = font_;
        whole.color = color_;
        AttributedString result(out_, whole);
        for (const auto& r : runs_) {
            if (r.location >= result.length()) break;
            result.addAttributes(r.location, std::min(r.length, result.length() - r.location), r.attributes);
        }
        return result;
    }

private:
    // Removes one byte, which is a whole character only because callers check for a blank or a
    // line end first. Runs that now start past the end are removed and the last one is shortened
    // to fit.
    void dropLast() {
        out_.pop_back();
        std::size_t units = utf16Length(out_);
        while (!runs_.empty() && runs_.back().location >= units) runs_.pop_back();
        if (!runs_.empty() && runs_.back().location + runs_.back().length > units)
            runs_.back().length = units - runs_.back().location;
    }

    void append(const std::string& chunk, const Style& style) {
        // The position is taken before the chunk is added, in UTF-16 units: after "• ", four bytes
        // of UTF-8, the next run starts at 2.
        const std::size_t at = utf16Length(out_);
        out_ += chunk;
        TextAttributes a;
        bool any = false;
        if (style.bold) {
            // Only the system font is exchanged for its bold weight; a named font is set again as
            // it is.
            a.font = font_.name().empty() ? Font::systemWeight(font_.size(), Font::Weight::Bold) : font_;
            any = true;
        }
        if (style.color) {
            a.color = *style.color;
            any = true;
        }
        if (style.underline) a.underline = any = true;
        if (style.strike) a.strikethrough = any = true;
        // Unstyled text adds no run and shows the base attributes.
        if (any) runs_.push_back({at, utf16Length(chunk), a});
    }

    Font font_;
    Color color_;
    std::string out_;
    std::vector<AttributedString::Run> runs_;
};

// Walks the tree without recursion (markup from outside may nest deeply).
void walk(xmlNode* root, Builder& b) {
    // An element is pushed twice: first to open it and queue its children, then with entered set,
    // to close it after they are done.
    struct Frame {
        xmlNode* node;
        Style style;
        bool entered;
    };
    std::vector<Frame> stack;
    // Takes in the root's following siblings too, reversed so that the root is on top. A null root
    // leaves the stack empty and the text with it.
    for (xmlNode* n = root; n; n = n->next) stack.push_back({n, Style{}, false});
    std::reverse(stack.begin(), stack.end());
    while (!stack.empty()) {
        Frame f = stack.back();
        stack.pop_back();
        xmlNode* n = f.node;
        if (n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) {
            if (n->content) b.text(reinterpret_cast<const char*>(n->content), f.style);
            continue;
        }
        // Comments and other node types show nothing.
        if (n->type != XML_ELEMENT_NODE) continue;
        const std::string name = lower(reinterpret_cast<const char*>(n->name));
        if (f.entered) {
            // Closing a block ends its line, so text after </p> starts on a new one.
            if (block(name)) b.endLine();
            continue;
        }
        if (dropped(name)) continue;
        if (name == "br") {
            b.lineBreak();
            continue;
        }
        // Opening a block ends the line before it; since endLine() ignores an empty line, adjacent
        // blocks do not add blank lines.
        if (block(name)) b.endLine();
        // Cells are not blocks but rows are, so a row's cells share a line, parted by a blank.
        if (name == "td" || name == "th") b.spaceBetweenCells();
        if (name == "li") b.text("• ", Style{});
        Style style = styleFor(n, name, f.style);
        // The closing frame lies below the children, which are pushed in reverse so the first is
        // on top. For <p>a<b>c</b></p> the order is: open p, "a", open b, "c", close b, close p.
        stack.push_back({n, f.style, true});
        std::vector<xmlNode*> kids;
        for (xmlNode* c = n->children; c; c = c->next) kids.push_back(c);
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back({*it, style, false});
    }
}

// Gives -1 for anything that is not a hexadecimal digit, which parseColor() uses to refuse the
// text.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

// Accepts #rgb, #rrggbb, rgb(...) and a list of names, ignoring case and outer blanks. On false,
// out is left untouched.
bool HtmlText::parseColor(const std::string& text, Color& out) {
    std::string v = lower(trim(text));
    if (v.empty()) return false;
    if (v[0] == '#') {
        std::string hex = v.substr(1);
        for (char c : hex)
            if (hexDigit(c) < 0) return false;
        if (hex.size() == 3) {
            std::uint32_t rgb = 0;
            // Multiplying by 17 doubles a digit: "#fa0" gives 255, 170, 0, the same as #ffaa00.
            for (char c : hex) rgb = rgb * 256 + static_cast<std::uint32_t>(hexDigit(c) * 17);
            out = Color::fromHex(rgb);
            return true;
        }
        if (hex.size() == 6) {
            out = Color::fromHex(static_cast<std::uint32_t>(std::strtoul(hex.c_str(), nullptr, 16)));
            return true;
        }
        return false;
    }
    // The prefix also matches "rgba("; the loop stops after three parts, so the alpha is ignored.
    if (v.rfind("rgb", 0) == 0) {
        auto open = v.find('('), close = v.find(')');
        if (open == std::string::npos || close == std::string::npos || close < open) return false;
        std::string inside = v.substr(open + 1, close - open - 1);
        std::uint32_t rgb = 0;
        int parts = 0;
        std::string_view rest(inside);
        while (parts < 3 && !rest.empty()) {
            auto comma = rest.find(',');
            std::string part(trim(rest.substr(0, comma)));
            rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
            char* end = nullptr;
            long n = std::strtol(part.c_str(), &end, 10);
            if (end == part.c_str()) return false;
            // Each part is clamped to one byte and shifts the earlier ones up: 255, 128, 0 gives
            // 0xFF8000, and 300 counts as 255.
            rgb = rgb * 256 + static_cast<std::uint32_t>(std::clamp(n, 0L, 255L));
            ++parts;
        }
        // Fewer than three components is not a colour.
        if (parts != 3) return false;
        out = Color::fromHex(rgb);
        return true;
    }
    static const std::pair<std::string_view, std::uint32_t> names[] = {
        {"black", 0x000000}, {"white", 0xFFFFFF},  {"red", 0xFF0000},    {"green", 0x008000}, {"blue", 0x0000FF},
        {"yellow", 0xFFFF00}, {"orange", 0xFFA500}, {"purple", 0x800080}, {"gray", 0x808080}, {"grey", 0x808080},
        {"silver", 0xC0C0C0}, {"maroon", 0x800000}, {"navy", 0x000080},   {"teal", 0x008080}, {"olive", 0x808000},
        {"lime", 0x00FF00},   {"aqua", 0x00FFFF},   {"fuchsia", 0xFF00FF}, {"pink", 0xFFC0CB},
    };
    for (const auto& [name, rgb] : names) {
        if (v == name) {
            out = Color::fromHex(rgb);
            return true;
        }
    }
    return false;
}

AttributedString HtmlText::attributedString(const std::string& html, const Font& font, const Color& color) {
    Builder b(font, color);
    if (!html.empty()) {
        const Xml* x = xml();
        if (!x) {
            // Without the library the markup goes in as ordinary text, tags included, though runs
            // of white space still shrink to one blank.
            b.text(html, Style{});
            return b.finish();
        }
        // No network, no messages on the console; the text is read as UTF-8.
        const int options = HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_RECOVER;
        // The length parameter is an int, so input is cut at 1 GiB to keep the cast from
        // overflowing.
        htmlDocPtr doc = x->readMemory(html.data(), static_cast<int>(std::min<std::size_t>(html.size(), 1 << 30)),
                                       nullptr, "UTF-8", options);
        if (doc) {
            // The builder copies the text it is given, so the tree can be freed before finish().
            walk(x->rootElement(doc), b);
            x->freeDoc(doc);
        }
    }
    return b.finish();
}

}  // namespace ui
