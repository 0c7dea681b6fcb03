#pragma once
// Screens side by side behind a bar of slots at the bottom; one is shown at a time. The bar can be
// replaced by a subclass (setTabBar) and hides while the selected navigation container shows a
// pushed screen that asks for it (hidesBottomBarWhenPushed).
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/TabBar.h"
#include "platform/ui/ViewController.h"

namespace ui {

class TabBarController : public ViewController {
public:
    void setViewControllers(std::vector<std::shared_ptr<ViewController>> vcs);
    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return tabs_; }

    int selectedIndex() const { return selected_; }
    void setSelectedIndex(int index);
    std::shared_ptr<ViewController> selectedViewController() const;

    std::shared_ptr<TabBar> tabBar();
    // Installs a custom bar in place of the current one.
    void setTabBar(const std::shared_ptr<TabBar>& bar);
    // Shows the bar or not, from the selected container's stack.
    void updateTabBarVisibility();

    // A tap on a slot: shouldSelect may refuse; then the selection changes, didSelectItem() runs and
    // then onDidSelect.
    std::function<bool(int)> shouldSelect;
    std::function<void(int)> onDidSelect;
    virtual void didSelectItem(TabBar& bar, TabBarItem& item) { (void)bar; (void)item; }

    void loadView() override;

protected:
    std::vector<std::shared_ptr<ViewController>> shownChildren() const override;

private:
    void tapped(int index);
    void showSelected();
    std::vector<std::shared_ptr<ViewController>> tabs_;
    std::shared_ptr<TabBar> bar_;
    int selected_ = 0;
};

}  // namespace ui
