/*
 * Rebuilds the bar's content for one screen at a time and places it. showItem() drops the previous
 * subviews, turns each bar item into a view through viewFor() and asks for a layout;
 * layoutSubviews() then positions items from both edges and gives the title what is left. The tint
 * colour is read while buttons are built, so a later change needs another showItem().
 */
#include "platform/ui/NavigationBar.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageSource.h"
#include "platform/ui/Screen.h"

namespace ui {

namespace {
// Bar items are not plain buttons, so the tap throttle leaves them alone.
class BarItemButton : public Button {
public:
    using Button::Button;
};
}  // namespace

NavigationBar::NavigationBar(Rect frame) : View(frame) { setBackgroundColor(Color::fromHex(0xF8F8F8)); }

std::shared_ptr<View> NavigationBar::viewFor(const std::shared_ptr<BarButtonItem>& item) {
    if (!item) return nullptr;
    if (item->customView) return item->customView;
    auto b = std::make_shared<BarItemButton>(Rect{0, 0, 44, 44});
    if (!item->imageName.empty()) b->setImageNamed(item->imageName);
    if (!item->title.empty()) {
        b->setTitle(item->title);
        b->setTitleColor(tintColor());
        b->setFont(Font::system(16));
        // The button grows with its title but stays tappable: a 60 point title gives 68, a 20
        // point one gives 44.
        b->setSize({std::max(44.0, b->sizeThatFits({}).width + 8), 44});
    }
    // The callback holds its own copy of the action, so replacing the item's action later has no
    // effect on this button.
    auto action = item->action;
    b->addAction(TouchUpInside, [action](Control&) {
        if (action) action();
    });
    return b;
}

void NavigationBar::showItem(const NavigationItem& item, std::function<void()> back) {
    removeAllSubviews();
    left_.clear();
    right_.clear();
    back_.reset();
    titleView_ = item.titleView;
    if (!title_) title_ = std::make_shared<Label>();
    title_->setText(item.title);
    title_->setFont(titleFont);
    title_->setTextColor(titleColor);
    title_->setTextAlignment(TextAlignment::Center);
    addSubview(titleView_ ? titleView_ : title_);
    for (auto& i : item.leftItems)
        if (auto v = viewFor(i)) left_.push_back(v);
    // Tests the views made, not the item list: a single null left item still leaves room for the
    // back button.
    if (left_.empty() && back && !item.hidesBackButton) {
        auto b = std::make_shared<BarItemButton>(Rect{0, 0, 60, 44});
        b->setTitle("返回");
        b->setTitleColor(tintColor());
        b->setFont(Font::system(16));
        b->addAction(TouchUpInside, [back](Control&) { back(); });
        back_ = b;
        left_.push_back(b);
    }
    for (auto& i : item.rightItems)
        if (auto v = viewFor(i)) right_.push_back(v);
    for (auto& v : left_) addSubview(v);
    for (auto& v : right_) addSubview(v);
    setNeedsLayout();
}

void NavigationBar::layoutSubviews() {
    const double barTop = bounds().height() - Screen::navigationBarHeight();
    const double mid = barTop + Screen::navigationBarHeight() / 2;
    double x = 16;
    for (auto& v : left_) {
        Size s = v->frame().size;
        v->setFrame({x, mid - s.height / 2, s.width, s.height});
        x += s.width + 8;
    }
    double r = bounds().width() - 16;
    for (auto& v : right_) {
        Size s = v->frame().size;
        r -= s.width;
        v->setFrame({r, mid - s.height / 2, s.width, s.height});
        r -= 8;
    }
    // The wider side is reserved on both sides to keep the title centred. In a 375 point bar with
    // one 60 point left item, x ends at 84, so the title gets 375 - 168 = 207.
    double side = std::max(x, bounds().width() - r);
    if (titleView_) {
        Size s = titleView_->frame().size;
        titleView_->setFrame({(bounds().width() - s.width) / 2, mid - s.height / 2, s.width, s.height});
    } else if (title_) {
        // A container may restyle the bar after the first screen's item is shown.
        title_->setTextColor(titleColor);
        title_->setFont(titleFont);
        title_->setFrame({side, barTop, std::max(0.0, bounds().width() - 2 * side), Screen::navigationBarHeight()});
    }
}

}  // namespace ui
