/*
 * Keeps a list of child controllers, the index of the selected one and a bar that mirrors both. A
 * tap comes in through the bar's onTap, may be refused, and then changes the selection, which
 * swaps the child views under the bar. The bar and the children can be set before the view is
 * loaded; loadView() then puts them on screen.
 */
#include "platform/ui/TabBarController.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

namespace ui {

void TabBarController::loadView() {
    ViewController::loadView();
    if (!bar_) setTabBar(std::make_shared<TabBar>());
    else view()->addSubview(bar_);
    showSelected();
}

std::shared_ptr<TabBar> TabBarController::tabBar() {
    view();
    return bar_;
}

void TabBarController::setTabBar(const std::shared_ptr<TabBar>& bar) {
    if (!bar) return;
    if (bar_) bar_->removeFromSuperview();
    bar_ = bar;
    Rect b = isViewLoaded() ? view()->bounds() : Screen::bounds();
    bar_->setFrame({0, b.height() - Screen::tabBarHeight(), b.width(), Screen::tabBarHeight()});
    // The controller owns the bar and the bar owns this callback, so a strong capture would be a
    // cycle that keeps both alive.
    std::weak_ptr<TabBarController> weak = self<TabBarController>();
    bar_->onTap = [weak](int i) {
        if (auto s = weak.lock()) s->tapped(i);
    };
    std::vector<TabBarItem*> items;
    for (auto& t : tabs_) items.push_back(&t->tabBarItem());
    bar_->setItems(items);
    bar_->setSelectedIndex(selected_);
    if (isViewLoaded()) view()->addSubview(bar_);
}

void TabBarController::setViewControllers(std::vector<std::shared_ptr<ViewController>> vcs) {
    for (auto& t : tabs_) {
        if (t->isViewLoaded()) t->view()->removeFromSuperview();
        t->removeFromParent();
    }
    tabs_ = std::move(vcs);
    for (auto& t : tabs_) addChild(t);
    selected_ = 0;
    if (bar_) {
        std::vector<TabBarItem*> items;
        // The bar is given pointers into the children, so it needs a new list whenever tabs_
        // changes.
        for (auto& t : tabs_) items.push_back(&t->tabBarItem());
        bar_->setItems(items);
        bar_->setSelectedIndex(0);
    }
    if (isViewLoaded()) showSelected();
}

std::shared_ptr<ViewController> TabBarController::selectedViewController() const {
    return selected_ >= 0 && selected_ < int(tabs_.size()) ? tabs_[std::size_t(selected_)] : nullptr;
}

std::vector<std::shared_ptr<ViewController>> TabBarController::shownChildren() const {
    if (auto s = selectedViewController()) return {s};
    return {};
}

void TabBarController::showSelected() {
    auto vc = selectedViewController();
    if (!vc || !isViewLoaded()) return;
    auto v = vc->view();
    v->setFrame(view()->bounds());
    // Inserting below the bar keeps the slots visible, since the child's view fills the whole
    // bounds.
    if (bar_ && bar_->superview() == view())
        view()->insertSubviewBelow(v, bar_);
    else
        view()->addSubview(v);
    updateTabBarVisibility();
}

void TabBarController::setSelectedIndex(int index) {
    // The bar is still told the current index here, so its highlight agrees with selected_ after a
    // rejected or repeated choice.
    if (index < 0 || index >= int(tabs_.size()) || index == selected_) {
        if (bar_) bar_->setSelectedIndex(selected_);
        return;
    }
    auto old = selectedViewController();
    selected_ = index;
    if (bar_) bar_->setSelectedIndex(index);
    if (!isViewLoaded()) return;
    bool shown = isVisible();
    auto now = selectedViewController();
    // Both begin calls come before the views are swapped and both end calls after it, the outgoing
    // child first each time.
    if (shown) {
        old->beginAppearance(false, false);
        now->beginAppearance(true, false);
    }
    if (old->isViewLoaded()) old->view()->removeFromSuperview();
    showSelected();
    if (shown) {
        old->endAppearance(false);
        now->endAppearance(false);
    }
}

void TabBarController::tapped(int index) {
    if (index < 0 || index >= int(tabs_.size())) return;
    if (shouldSelect && !shouldSelect(index)) return;
    // Tapping the current slot swaps nothing, yet didSelectItem() and onDidSelect still run.
    setSelectedIndex(index);
    if (bar_) didSelectItem(*bar_, tabs_[std::size_t(index)]->tabBarItem());
    if (onDidSelect) onDidSelect(index);
}

void TabBarController::updateTabBarVisibility() {
    if (!bar_) return;
    bool hide = false;
    if (auto nav = std::dynamic_pointer_cast<NavigationController>(selectedViewController())) {
        auto& stack = nav->viewControllers();
        // The root at index 0 has no say, but one asking screen anywhere above it is enough: with
        // root, A (asks), B (does not), the bar stays hidden while B is on top.
        for (std::size_t i = 1; i < stack.size(); ++i) hide = hide || stack[i]->hidesBottomBarWhenPushed;
    }
    bar_->setHidden(hide);
}

}  // namespace ui
