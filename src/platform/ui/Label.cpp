#include "platform/ui/Label.h"

#include <algorithm>

namespace ui {

Label::Label(Rect frame) : View(frame) { setUserInteractionEnabled(false); }

const std::string& Label::text() const { return attributed_ ? attributed_->text() : text_; }

void Label::setText(const std::string& text) {
    text_ = text;
    attributed_.reset();
    setNeedsLayout();
}

void Label::setAttributedText(const AttributedString& text) {
    attributed_ = text;
    text_ = text.text();
    setNeedsLayout();
}

AttributedString Label::content() const { return attributed_ ? *attributed_ : AttributedString(text_); }

TextLayout::Options Label::options(double width) const {
    TextLayout::Options o;
    o.width = width;
    o.numberOfLines = lines_;
    o.lineBreakMode = mode_;
    o.alignment = alignment_;
    return o;
}

Font Label::effectiveFont() const {
    if (!shrink_ || lines_ != 1 || text().empty() || bounds().width() <= 0) return font_;
    double minSize = minScale_ > 0 ? font_.size() * minScale_ : font_.size() * 0.5;
    Font f = font_;
    // Half-point steps down until the line fits.
    while (f.size() > minSize) {
        TextLayout l(content(), f, textColor_, options(-1));
        if (l.size().width <= bounds().width()) break;
        f = f.withSize(std::max(minSize, f.size() - 0.5));
    }
    return f;
}

std::unique_ptr<TextLayout> Label::makeLayout() const {
    auto o = options(bounds().width());
    o.maxHeight = bounds().height();
    return std::make_unique<TextLayout>(content(), effectiveFont(), textColor_, o);
}

Point Label::drawOrigin(const TextLayout& layout) const { return layout.drawOrigin(bounds(), true); }

Size Label::sizeThatFits(Size fits) const {
    if (text().empty()) return {0, 0};
    TextLayout l(content(), font_, textColor_, options(fits.width > 0 ? fits.width : -1));
    return l.size();
}

}  // namespace ui
