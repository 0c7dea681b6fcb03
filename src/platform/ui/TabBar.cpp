/*
 * Builds a button per item and hands taps to onTap with the slot's index. A tap does not change
 * the selection here; that takes a call to setSelectedIndex.
 */
#include "platform/ui/TabBar.h"

namespace ui {

TabBar::TabBar(Rect frame) : View(frame) { setBackgroundColor(Color::fromHex(0xF8F8F8)); }

// Needs a bar already owned by a shared pointer, because of sharedView(). The item pointers are
// not owned, so they must outlive their use here.
void TabBar::setItems(std::vector<TabBarItem*> items) {
    for (auto& b : buttons_) b->removeFromSuperview();
    buttons_.clear();
    items_ = std::move(items);
    std::weak_ptr<View> weak = sharedView();
    for (std::size_t i = 0; i < items_.size(); ++i) {
        auto b = std::make_shared<TabBarButton>();
        // The bar owns the buttons and they own this closure, so a strong reference would form a
        // cycle.
        b->addAction(TouchUpInside, [weak, i](Control&) {
            auto bar = std::static_pointer_cast<TabBar>(weak.lock());
            if (bar && bar->onTap) bar->onTap(int(i));
        });
        // Inserting at i puts the buttons before a subclass's extra subviews.
        insertSubview(b, i);
        buttons_.push_back(b);
    }
    reloadItems();
}

void TabBar::reloadItems() {
    for (std::size_t i = 0; i < buttons_.size(); ++i) buttons_[i]->show(*items_[i], int(i) == selected_);
    setNeedsLayout();
}

void TabBar::setSelectedIndex(int i) {
    selected_ = i;
    reloadItems();
}

void TabBar::layoutSubviews() {
    if (buttons_.empty()) return;
    double w = bounds().width() / double(buttons_.size());
    for (std::size_t i = 0; i < buttons_.size(); ++i) buttons_[i]->setFrame({w * double(i), 0, w, bounds().height()});
}

}  // namespace ui
