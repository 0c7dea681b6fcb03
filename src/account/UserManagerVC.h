#pragma once
// "我的游戏": the user centre, a three-tab pager over "我的游戏", "我的礼包" and "我的礼券". A child's
// view, and so its list, is made the first time its tab is chosen.
#include <cstdint>
#include <memory>

#include "shell/BaseVC.h"

namespace ui {
class ScrollView;
}
class TabStrip;

class UserManagerVC : public BaseVC {
public:
    UserManagerVC() { setTitle("我的游戏"); }
    // The first tab: 0, 1 or 2; any other value chooses none.
    std::int32_t showType = 0;
    void setShowType(std::int32_t t) { showType = t; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void to_myGame();
    void to_myGift();
    void to_myCard();

private:
    void showPage(int index);
    // The list of a page, framed by the container below the page's top.
    std::shared_ptr<ui::View> listOf(int index) const;

    std::shared_ptr<ui::ScrollView> mainScroll;
    std::shared_ptr<TabStrip> strip_;
    std::shared_ptr<BaseVC> children_[3];
};
