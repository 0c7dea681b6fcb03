/*
 * Shows one picture scaled to the screen's width in a scroll view below the navigation bar; it
 * loads no data and takes no input but scrolling.
 */
#include "points/UpgradeGuideVC.h"

#include "kit/Kit.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

void UpgradeGuideVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    const double w = ui::Screen::width(), h = ui::Screen::height();
    // The ratio 2427 to 750 sets the scroll length: 1213.5 points on a 375-point screen.
    const double picture = w * 2427 / 750;
    scrollView = std::make_shared<ui::ScrollView>(ui::Rect{0, navHeight, w, h - navHeight});
    scrollView->setContentSize({w, picture});
    scrollView->addSubview(Kit::imageView({0, 0, w, picture}, "zrv_user_upgrade"));
    view()->addSubview(scrollView);
}

void UpgradeGuideVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}
