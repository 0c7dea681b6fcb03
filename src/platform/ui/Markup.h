#pragma once
// The small markup of rich-text lines: `<img src='name.png'>` (a picture of the app package, shown
// inline), `<font size=N>…</font>` (a size from 1 to 100; any other size keeps the font in force),
// `<br>` and line breaks, and the entities `&lt;`, `&gt;`, `&amp;`. Anything else that looks like a
// tag (unknown, broken, a picture named by a path, a stray closing tag) stays literal text, so a line
// never loses what it was given. Text placed into markup goes through escape() first.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"

namespace ui {

struct MarkupText {
    struct SizeRun {
        std::size_t location = 0;  // UTF-16 units of text
        std::size_t length = 0;
        double points = 0;
        bool operator==(const SizeRun&) const = default;
    };
    struct Picture {
        std::size_t location = 0;  // UTF-16 index of its mark in text
        std::string name;          // package picture name without extension or scale ("zrv_wd_wen")
        bool operator==(const Picture&) const = default;
    };

    std::string text;  // UTF-8; each picture is one U+FFFC, each break a "\n"
    std::vector<SizeRun> sizes;
    std::vector<Picture> pictures;

    // The text in `font` and `color`, with the markup's sizes applied to the font's face.
    AttributedString attributed(const Font& font, const Color& color) const;
};

class Markup {
public:
    // The object replacement character that holds a picture's place in the text.
    static constexpr const char* kPictureMark = "\xEF\xBF\xBC";

    static MarkupText read(const std::string& markup);
    // Text that reads back as itself: "<", ">" and "&" become entities.
    static std::string escape(const std::string& text);
    // A package picture name as `src` may give it ("a_b.png", "a@2x.png"), reduced to the asset
    // name; nothing for paths, URLs or anything else that could name a file outside the package.
    static std::optional<std::string> pictureName(const std::string& src);
};

}  // namespace ui
