#pragma once
// Text with runs of attributes over UTF-16 ranges (the unit the screens count in), and one
// paragraph style for the whole text.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"

namespace ui {

enum class TextAlignment { Left, Center, Right, Justified, Natural };
enum class LineBreakMode { WordWrap, CharWrap, Clip, TruncateHead, TruncateTail, TruncateMiddle };

struct TextAttributes {
    std::optional<Font> font{};
    std::optional<Color> color{};
    std::optional<Color> backgroundColor{};
    bool underline = false;
    bool strikethrough = false;
    std::optional<double> kern{};  // extra points after each character
};

struct ParagraphStyle {
    double lineSpacing = 0;  // extra points between lines
    std::optional<TextAlignment> alignment;
    std::optional<LineBreakMode> lineBreakMode;
    bool operator==(const ParagraphStyle&) const = default;
};

class AttributedString {
public:
    struct Run {
        std::size_t location = 0;  // UTF-16 code units
        std::size_t length = 0;
        TextAttributes attributes;
    };

    AttributedString() = default;
    explicit AttributedString(std::string text, TextAttributes whole = {});

    const std::string& text() const { return text_; }  // UTF-8
    std::size_t length() const;                       // in UTF-16 code units
    bool empty() const { return text_.empty(); }

    // Later runs win where they overlap earlier ones. Ranges beyond the text are cut to it.
    void addAttributes(std::size_t location, std::size_t length, const TextAttributes& attributes);
    void setFont(const Font& font, std::size_t location, std::size_t length);
    void setColor(const Color& color, std::size_t location, std::size_t length);
    void setKern(double kern, std::size_t location, std::size_t length);
    void setUnderline(std::size_t location, std::size_t length);
    void setStrikethrough(std::size_t location, std::size_t length);
    void append(const AttributedString& other);

    const std::vector<Run>& runs() const { return runs_; }
    ParagraphStyle& paragraph() { return paragraph_; }
    const ParagraphStyle& paragraph() const { return paragraph_; }

    // The attributes in force at a UTF-16 index (runs merged in order).
    TextAttributes attributesAt(std::size_t index) const;
    // Byte offset in text() of a UTF-16 index (clamped to the text).
    std::size_t byteOffset(std::size_t utf16Index) const;

private:
    std::string text_;
    std::vector<Run> runs_;
    ParagraphStyle paragraph_;
};

// UTF-16 length of UTF-8 text.
std::size_t utf16Length(const std::string& utf8);

}  // namespace ui
