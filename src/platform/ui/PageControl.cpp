/*
 * Draws the page dots as plain subviews and steps the page on a tap. Setters store their value and
 * call rebuild(), which recreates the dots and lays them out at once. ValueChanged is sent only
 * for a tap that changes the page, not by setCurrentPage().
 */
#include "platform/ui/PageControl.h"

#include <algorithm>

namespace ui {

PageControl::PageControl(Rect frame) : Control(frame) {}

std::shared_ptr<PageControl> PageControl::create(Rect frame) { return std::make_shared<PageControl>(frame); }

void PageControl::setNumberOfPages(int n) {
    pages_ = std::max(0, n);
    // Going from 5 pages to 3 while on index 4 moves to index 2; with no pages the index is 0.
    current_ = std::clamp(current_, 0, std::max(0, pages_ - 1));
    rebuild();
}

void PageControl::setCurrentPage(int p) {
    current_ = std::clamp(p, 0, std::max(0, pages_ - 1));
    rebuild();
}

void PageControl::setHidesForSinglePage(bool h) {
    hidesForSingle_ = h;
    rebuild();
}

void PageControl::setPageIndicatorTintColor(const Color& c) {
    dotColor_ = c;
    rebuild();
}

void PageControl::setCurrentPageIndicatorTintColor(const Color& c) {
    currentColor_ = c;
    rebuild();
}

void PageControl::setDotSize(double side, double gap) {
    side_ = side;
    gap_ = gap;
    rebuild();
}

// Three pages at the default sizes need 3 * 7 + 2 * 9 = 39 points.
Size PageControl::sizeForNumberOfPages(int n) const {
    return {n > 0 ? n * side_ + (n - 1) * gap_ : 0, side_ + 20};
}

void PageControl::rebuild() {
    // Adding subviews needs a shared owner, so without one only the values are kept.
    if (weak_from_this().expired()) return;
    removeAllSubviews();
    if (pages_ == 0 || (hidesForSingle_ && pages_ == 1)) return;
    for (int i = 0; i < pages_; ++i) {
        auto dot = std::make_shared<View>();
        dot->setUserInteractionEnabled(false);
        dot->setCornerRadius(side_ / 2);
        dot->setBackgroundColor(i == current_ ? currentColor_ : dotColor_);
        addSubview(dot);
    }
    layoutSubviews();
}

void PageControl::layoutSubviews() {
    double total = sizeForNumberOfPages(int(subviews().size())).width;
    double x = (bounds().width() - total) / 2;
    double y = (bounds().height() - side_) / 2;
    for (auto& dot : subviews()) {
        dot->setFrame({x, y, side_, side_});
        x += side_ + gap_;
    }
}

void PageControl::touchesEnded(const Touch& t) {
    Control::touchesEnded(t);
    // The zero-page test also protects the clamp below, whose upper bound would be -1.
    if (!isEnabled() || pages_ == 0 || !isTouchInside(t)) return;
    Point p = t.locationIn(this);
    int next = p.x < bounds().width() / 2 ? current_ - 1 : current_ + 1;
    next = std::clamp(next, 0, pages_ - 1);
    if (next == current_) return;
    setCurrentPage(next);
    sendActions(ValueChanged);
}

}  // namespace ui
