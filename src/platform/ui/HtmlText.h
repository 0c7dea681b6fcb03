#pragma once
// Attributed text from HTML markup, read with libxml2's HTML parser: paragraphs and other blocks
// end their line, <br> breaks it, <b>/<strong>/headings and "font-weight" make bold, colours come
// from <font color> and "color" in inline styles, <u>/<s> and "text-decoration" draw lines, and
// entities are decoded. Unknown tags keep their text; scripts, styles and the document head are
// dropped; nothing the markup names (pictures, frames, style sheets) is fetched. Every run takes
// the given font's size: the markup's own fonts and sizes never win.
#include <string>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"

namespace ui {

class HtmlText {
public:
    // The text of the markup (UTF-8) in `font` and `color` where the markup says nothing else.
    // Text that is not markup reads as HTML would show it (runs of white space become one blank).
    static AttributedString attributedString(const std::string& html, const Font& font, const Color& color);
    // A colour as CSS writes it: "#rgb", "#rrggbb", "rgb(r, g, b)", "rgba(...)" or a common name.
    static bool parseColor(const std::string& text, Color& out);
};

}  // namespace ui
