#pragma once
// Text on the screen: plain (font, colour, alignment) or attributed; one line by default, any
// number with numberOfLines 0; wraps by words or characters, truncates at the tail, and may shrink
// its font to fit one line. Text is centred vertically, as on the phone. Takes no touches by default.
#include <cstddef>
#include <cstdint>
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
    ~Label() override;

    const std::string& text() const;
    void setText(const std::string& text);
    // Attributed text replaces the plain text (and the other way round).
    const std::optional<AttributedString>& attributedText() const { return attributed_; }
    void setAttributedText(const AttributedString& text);

    const Font& font() const { return font_; }
    void setFont(const Font& f);
    const Color& textColor() const { return textColor_; }
    void setTextColor(const Color& c);
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment a);
    int numberOfLines() const { return lines_; }
    void setNumberOfLines(int n);
    LineBreakMode lineBreakMode() const { return mode_; }
    void setLineBreakMode(LineBreakMode m);
    bool adjustsFontSizeToFitWidth() const { return shrink_; }
    void setAdjustsFontSizeToFitWidth(bool s);
    double minimumScaleFactor() const { return minScale_; }
    void setMinimumScaleFactor(double f);

    // The font actually drawn: smaller than font() when shrinking to fit one line.
    Font effectiveFont() const;
    // The layout of the text in the current bounds, made anew.
    std::unique_ptr<TextLayout> makeLayout() const;
    // The same, kept for the frames that draw it: made again only once the text, an attribute or
    // the bounds' size has changed. Every setter above drops it, so it never shows an old text.
    std::shared_ptr<const TextLayout> layout() const;
    Point drawOrigin(const TextLayout& layout) const;

    // Kept layouts last while frames use them: each frame begins with beginLayoutFrame(), which
    // drops those the frame before did not use, so only the labels on screen keep one.
    static void beginLayoutFrame();
    static void dropKeptLayouts();
    static std::size_t keptLayouts();

    Size sizeThatFits(Size fits) const override;
    std::string displayedText() const override { return text(); }

private:
    AttributedString content() const;
    TextLayout::Options options(double width) const;
    void dropLayout() const;
    // A setter's new value: the kept layout goes only when what it shows changes.
    template <typename T>
    void change(T& field, const T& value) {
        if (field == value) return;
        dropLayout();
        field = value;
    }

    std::string text_;
    std::optional<AttributedString> attributed_;
    Font font_ = Font::system(17);
    Color textColor_ = Color::black();
    TextAlignment alignment_ = TextAlignment::Natural;
    int lines_ = 1;
    LineBreakMode mode_ = LineBreakMode::TruncateTail;
    bool shrink_ = false;
    double minScale_ = 0;

    // The kept layout, the bounds' size it was made for and the frame that last used it; `slot_` is
    // its place among the labels keeping one.
    mutable std::shared_ptr<const TextLayout> kept_;
    mutable Size keptSize_;
    mutable std::uint64_t keptFrame_ = 0;
    mutable std::size_t slot_ = noSlot;
    static constexpr std::size_t noSlot = ~std::size_t(0);
};

}  // namespace ui
