/*
 * Shows one TabBarItem through three subviews made on first use. show() fills them and asks for a
 * layout; layoutSubviews() then places them from the slot's bounds, the picture's size and the
 * width of the badge text.
 */
#include "platform/ui/TabBarButton.h"

#include <algorithm>

namespace ui {

void TabBarButton::build() {
    // show() and layoutSubviews() both call this, whichever comes first; a set image_ means all
    // three views exist.
    if (image_) return;
    image_ = std::make_shared<ImageView>();
    image_->setContentMode(ContentMode::Center);
    title_ = std::make_shared<Label>();
    title_->setTextAlignment(TextAlignment::Center);
    badge_ = std::make_shared<Label>();
    badge_->setBackgroundColor(Color::fromHex(0xFF3B30));
    badge_->setTextColor(Color::white());
    badge_->setFont(Font::system(13));
    badge_->setTextAlignment(TextAlignment::Center);
    badge_->setClipsToBounds(true);
    addSubview(image_);
    addSubview(title_);
    addSubview(badge_);
}

void TabBarButton::show(const TabBarItem& item, bool selected) {
    build();
    image_->setImage(selected && item.selectedImage ? item.selectedImage : item.image);
    title_->setText(item.title);
    title_->setFont(item.font);
    title_->setTextColor(selected ? item.selectedTitleColor : item.titleColor);
    badge_->setText(item.badgeValue);
    badge_->setHidden(item.badgeValue.empty());
    setSelected(selected);
    setNeedsLayout();
}

void TabBarButton::layoutSubviews() {
    build();
    // The slot's own 49 points; a home-indicator inset lies below them.
    double h = std::min(bounds().height(), 49.0);
    double w = bounds().width();
    auto img = image_->image();
    Size is = img ? Size{img->pointWidth(), img->pointHeight()} : Size{25, 25};
    if (is.width <= 0 || is.height <= 0) is = {25, 25};
    // The picture is centred in a band from y 7 to 32: one 15 points high starts at 12, one taller
    // than 25 starts at 7 and runs below the band.
    image_->setFrame({(w - is.width) / 2, 7 + (25 - std::min(is.height, 25.0)) / 2, is.width, is.height});
    title_->setFrame({0, h - 16, w, 12});
    Size bs = badge_->sizeThatFits({});
    // Text 7 wide gives 17, raised to 18, a circle with the radius of 9; text 20 wide gives a pill
    // of 30.
    double bw = std::max(18.0, bs.width + 10);
    badge_->setFrame({w / 2 + 6, 2, bw, 18});
    badge_->setCornerRadius(9);
}

}  // namespace ui
