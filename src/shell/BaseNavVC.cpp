/*
 * Sets the bar colours once the view has loaded, and gives a controller pushed onto a non-empty
 * stack its back button before the base class takes it over.
 */
#include "shell/BaseNavVC.h"

#include "platform/ui/Button.h"
#include "shell/ToolClass.h"

BaseNavVC::BaseNavVC(std::shared_ptr<ui::ViewController> root) : ui::NavigationController(std::move(root)) {}

void BaseNavVC::viewDidLoad() {
    ui::NavigationController::viewDidLoad();
    auto bar = navigationBar();
    bar->setBarTintColor(ui::Color::white());
    bar->titleColor = ToolClass::colorWithHex(0x666666);
    bar->setNeedsLayout();
}

void BaseNavVC::push(const std::shared_ptr<ui::ViewController>& vc, bool animated) {
    if (!vc) return;
    // With an empty stack vc becomes the root, and there is nothing below it to pop to.
    if (!viewControllers().empty()) {
        auto btn = std::make_shared<ui::Button>(ui::Rect{0, 0, 20, 20});
        btn->setImageNamed("bt_back");
        btn->setIdentifier("nav-back");
        btn->contentHorizontalAlignment = ui::ContentHorizontalAlignment::Left;
        // A strong capture would close a cycle: container, stacked screen, its item, button,
        // action, container.
        std::weak_ptr<BaseNavVC> weak = self<BaseNavVC>();
        btn->addAction(ui::TouchUpInside, [weak](ui::Control&) {
            if (auto nav = weak.lock()) nav->pop(true);
        });
        vc->navigationItem().setLeftItem(ui::BarButtonItem::withView(btn));
        vc->hidesBottomBarWhenPushed = true;
    }
    ui::NavigationController::push(vc, animated);
}
