#pragma once
// The window's root: five slots, each in its own BaseNavVC (home, trade, an empty slot under the
// raised centre button, the task centre, the user's page). The centre button opens the hub;
// tapping the already selected home or trade slot posts homeTabbarClick / tradeTabbarClick.
#include <memory>
#include <string>

#include "platform/ui/Image.h"
#include "platform/ui/TabBarController.h"
#include "shell/BaseNavVC.h"
#include "shell/KBTabbar.h"

class CenterView;

class KBTabbarController : public ui::TabBarController {
public:
    static std::shared_ptr<KBTabbarController> create();

    std::shared_ptr<KBTabbar> kbTabbar;
    std::shared_ptr<CenterView> cView;     // the hub last opened
    ui::TabBarItem* lastItem = nullptr;    // the item selected before the current tap

    void viewDidLoad() override;
    // The screen's title and untinted images, the selected title colour; a new container around it.
    std::shared_ptr<BaseNavVC> addChildController(const std::shared_ptr<ui::ViewController>& vc,
                                                  const std::string& title, const std::string& imageName,
                                                  const std::string& selectedImageName);
    void setCustomtabbar();
    void centerBtnClick();
    using ui::TabBarController::tabBar;
    // The re-tap rule.
    void tabBar(ui::TabBar& bar, ui::TabBarItem& item);
    void didSelectItem(ui::TabBar& bar, ui::TabBarItem& item) override { tabBar(bar, item); }
    // A 1 x 1 point picture of one colour.
    static ui::ImagePtr imageWithColor(const ui::Color& color);
};
