/*
 * Builds the root screen with its five slots and custom tab bar, then reacts to taps on them.
 * viewDidLoad() does the whole set-up, wrapping the screens in containers, and create() asks for
 * the view so that this happens before the caller gets the controller. Afterwards control comes
 * from the bar: its items lead to tabBar(), its centre button to centerBtnClick(). lastItem
 * carries the previous selection from one tap to the next.
 */
#include "shell/KBTabbarController.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ImageSource.h"
#include "shell/CenterView.h"
#include "shell/StandIns.h"
#include "shell/ToolClass.h"

std::shared_ptr<KBTabbarController> KBTabbarController::create() {
    auto vc = std::make_shared<KBTabbarController>();
    vc->view();
    return vc;
}

void KBTabbarController::viewDidLoad() {
    ui::TabBarController::viewDidLoad();
    auto home = addChildController(std::make_shared<HomeVC>(), "首页", "home", "home_color");
    auto trade = addChildController(std::make_shared<TradeVC>(), "交易", "trade", "trade_color");
    // The slot under the centre button: an empty container.
    auto middle = std::make_shared<BaseNavVC>(std::make_shared<ui::ViewController>());
    auto task = addChildController(std::make_shared<UserTaskCenterVC>(), "赚金", "msg", "msg_color");
    auto mine = addChildController(std::make_shared<UserHomeVC>(), "我的", "mine", "mine_color");
    setCustomtabbar();
    setViewControllers({home, trade, middle, task, mine});
    // Starting at home makes the very first tap on home count as a repeated tap. The pointer
    // refers to the item inside the container and is only compared, not followed.
    lastItem = &home->tabBarItem();
}

std::shared_ptr<BaseNavVC> KBTabbarController::addChildController(const std::shared_ptr<ui::ViewController>& vc,
                                                                  const std::string& title,
                                                                  const std::string& imageName,
                                                                  const std::string& selectedImageName) {
    vc->setTitle(title);
    auto nav = std::make_shared<BaseNavVC>(vc);
    // The container's own item is the one the bar shows.
    ui::TabBarItem& item = nav->tabBarItem();
    item.title = title;
    item.image = ui::ImageSource::named(imageName);
    item.selectedImage = ui::ImageSource::named(selectedImageName);
    item.selectedTitleColor = ToolClass::colorWithHex(0xFF982C);
    // A copy, so later changes to the container's item do not reach the screen's own item.
    vc->tabBarItem() = item;
    return nav;
}

void KBTabbarController::setCustomtabbar() {
    kbTabbar = KBTabbar::create();
    setTabBar(kbTabbar);
    // The controller holds the bar and the bar holds the button, so a strong capture here would
    // make a cycle and none of them would be freed.
    std::weak_ptr<KBTabbarController> weak = self<KBTabbarController>();
    kbTabbar->centerBtn->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->centerBtnClick();
    });
}

void KBTabbarController::centerBtnClick() {
    // Each tap builds a new hub, and cView then refers to that one. It is added fully transparent
    // and faded in, and the animation holds its own reference.
    cView = CenterView::create(view()->bounds());
    std::weak_ptr<KBTabbarController> weak = self<KBTabbarController>();
    cView->setSwitchblock([weak] {
        if (auto s = weak.lock()) s->setSelectedIndex(0);
    });
    cView->setAlpha(0);
    view()->addSubview(cView);
    auto hub = cView;
    ui::Animation::animate(0.15, [hub] { hub->setAlpha(1); });
}

void KBTabbarController::tabBar(ui::TabBar&, ui::TabBarItem& item) {
    if (item.title == "首页" && &item == lastItem) {
        foundation::NotificationCenter::defaultCenter().post("homeTabbarClick");
    } else if (item.title == "交易" && &item == lastItem) {
        foundation::NotificationCenter::defaultCenter().post("tradeTabbarClick");
    }
    // Updated after the comparison, or every tap would look like a repeat. From home, a first tap
    // on trade posts nothing and a second one posts tradeTabbarClick.
    lastItem = &item;
}

ui::ImagePtr KBTabbarController::imageWithColor(const ui::Color& color) {
    auto a = static_cast<std::uint32_t>(std::clamp(color.a, 0.0, 1.0) * 255 + 0.5);
    // The colour channels are multiplied by alpha before packing, and adding 0.5 rounds to the
    // nearest step. White at alpha 0.5 gives 128 for alpha and for each channel, so the pixel is
    // 0x80808080.
    auto premul = [&](double c) { return static_cast<std::uint32_t>(std::clamp(c, 0.0, 1.0) * color.a * 255 + 0.5); };
    return ui::Image::make(1, 1, (a << 24) | (premul(color.r) << 16) | (premul(color.g) << 8) | premul(color.b));
}
