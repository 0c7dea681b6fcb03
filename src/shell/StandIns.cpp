/*
 * Fills a simple screen with its own title as centred text and shows the navigation bar whenever
 * it appears. When it is the root of a modal container it also installs a back button, for which
 * backFlag must be set before the view loads.
 */
#include "shell/StandIns.h"

#include "account/LoginVC.h"
#include "data/TempData.h"
#include "game/DownloadTool/LocalPortRule.h"
#include "kit/Kit.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Screen.h"
#include "shell/ToolClass.h"

void StandInVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    // Repeated on each appearance, since another screen on the same stack may have hidden the bar.
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}

void StandInVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    auto label = std::make_shared<ui::Label>(ui::Rect{0, navHeight + 40, view()->frame().width(), 30});
    label->setText(title());
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setTextColor(ToolClass::colorWithHex(0x666666));
    view()->addSubview(label);
    // Presented modally as its container's root: its own back button, which dismisses it.
    auto nav = navigationController();
    // A screen further down the stack fails the front test and gets no button of its own.
    if (backFlag == "1" && nav && !nav->viewControllers().empty() && nav->viewControllers().front().get() == this) {
        auto btn = std::make_shared<ui::Button>(ui::Rect{0, 0, 20, 20});
        btn->setImageNamed("bt_back");
        btn->setIdentifier("own-back");
        // The controller holds the button through its navigation item, so a strong capture would
        // form a cycle.
        std::weak_ptr<StandInVC> weak = self<StandInVC>();
        btn->addAction(ui::TouchUpInside, [weak](ui::Control&) {
            if (auto vc = weak.lock()) vc->back();
        });
        navigationItem().setLeftItem(ui::BarButtonItem::withView(btn));
    }
}





