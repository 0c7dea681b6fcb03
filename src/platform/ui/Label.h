#pragma once
// Text on the screen: plain (font, colour, alignment) or attributed; one line by default, any
// number with numberOfLines 0; wraps by words or characters, truncates at the tail, and may shrink
// its font to fit one line. Text is centred vertically, as on the phone. Takes no touches by default.
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/View.h"

namespace ui {

class Label : public View {
public:
    explicit Label(Rect frame = {});

    const std::string& text() const;
    void setText(const std::string& text);
    // Attributed text replaces the plain text (and the other way round).
    const std::optional<AttributedString>& attributedText() const { return attributed_; }
    void setAttributedText(const AttributedString& text);

    const Font& font() const { return font_; }
    void setFont(const Font& f) { font_ = f; setNeedsLayout(); }
    const Color& textColor() const { return textColor_; }
    void setTextColor(const Color& c) { textColor_ = c; }
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment a) { alignment_ = a; }
    int numberOfLines() const { return lines_; }
    void setNumberOfLines(int n) { lines_ = n; }
    LineBreakMode lineBreakMode() const { return mode_; }
    void setLineBreakMode(LineBreakMode m) { mode_ = m; }
    bool adjustsFontSizeToFitWidth() const { return shrink_; }
    void setAdjustsFontSizeToFitWidth(bool s) { shrink_ = s; }
    double minimumScaleFactor() const { return minScale_; }
    void setMinimumScaleFactor(double f) { minScale_ = f; }

    // The font actually drawn: smaller than font() when shrinking to fit one line.
    Font effectiveFont() const;
    // The layout of the text in the current bounds, and where to draw it (for the drawing layer).
    std::unique_ptr<TextLayout> makeLayout() const;
    Point drawOrigin(const TextLayout& layout) const;

    Size sizeThatFits(Size fits) const override;
    std::string displayedText() const override { return text(); }

private:
    AttributedString content() const;
    TextLayout::Options options(double width) const;

    std::string text_;
    std::optional<AttributedString> attributed_;
    Font font_ = Font::system(17);
    Color textColor_ = Color::black();
    TextAlignment alignment_ = TextAlignment::Natural;
    int lines_ = 1;
    LineBreakMode mode_ = LineBreakMode::TruncateTail;
    bool shrink_ = false;
    double minScale_ = 0;
};

}  // namespace ui
