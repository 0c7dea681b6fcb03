/*
 * Puts one tall picture in a scroll view under the navigation bar and offers ways back. The
 * closing button and the optional bar button both end in back(), through weak pointers because the
 * screen owns the buttons that hold the actions.
 */
#include "welfare/GameGuideVC.h"

#include "kit/Kit.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

void GameGuideVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    const double W = ui::Screen::width();
    const double H = ui::Screen::height();
    view()->setBackgroundColor(ui::Color::fromHex(0xE9E6EF));
    std::weak_ptr<GameGuideVC> weak = self<GameGuideVC>();

    // The picture's own 750 x 3372 proportion at the screen's width.
    const double picH = W * 3372 / 750;
    mainScroll = std::make_shared<ui::ScrollView>(ui::Rect{0, navHeight, W, H - navHeight});
    // The content is as high as the scaled picture: 375 wide gives 375 * 3372 / 750 = 1686 points.
    mainScroll->setContentSize({W, picH});
    mainScroll->setIdentifier("GameGuideVC.scroll");
    mainScroll->addSubview(Kit::imageView({0, 0, W, picH}, "bt_home_guide1"));
    // A button without title or image over the picture's end. It is part of the scrolled content,
    // so it is reached only by scrolling down.
    auto close = std::make_shared<ui::Button>(ui::Rect{0, picH - 100, W, 100});
    close->setIdentifier("GameGuideVC.close");
    close->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->back();
    });
    mainScroll->addSubview(close);
    view()->addSubview(mainScroll);

    // Only the exact text "1" puts this screen's own back button in the bar.
    if (backFlag == "1") {
        auto btn = std::make_shared<ui::Button>(ui::Rect{0, 0, 50, 44});
        btn->setImageNamed("bt_back");
        btn->setIdentifier("own-back");
        btn->addAction(ui::TouchUpInside, [weak](ui::Control&) {
            if (auto s = weak.lock()) s->back();
        });
        navigationItem().setLeftItem(ui::BarButtonItem::withView(btn));
    }
}

void GameGuideVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}
