/*
 * Builds a bar whose buttons and title react to scrolling. create makes the view first and builds
 * its children afterwards, because the button handlers need a weak pointer to a view that is
 * already shared. Screens assign the click callbacks, and setNavAlpha then restyles the same
 * children from the scroll offset.
 */
#include "shell/NavView.h"

#include "platform/ui/Screen.h"
#include "shell/ToolClass.h"

std::shared_ptr<NavView> NavView::create(ui::Rect frame) {
    auto v = std::make_shared<NavView>(frame);
    v->build();
    return v;
}

void NavView::build() {
    setBackgroundColor(ui::Color::white());
    double top = ui::Screen::statusBarHeight();
    double w = frame().width();
    std::weak_ptr<NavView> weak = std::static_pointer_cast<NavView>(sharedView());
    // Captures which member to call, not its current value, so a callback assigned after create
    // still runs and an empty one is skipped. The weak pointer keeps the buttons from owning the
    // view that owns them.
    auto call = [weak](std::function<void()> NavView::*member) {
        return [weak, member](ui::Control&) {
            auto self = weak.lock();
            if (self && (*self).*member) ((*self).*member)();
        };
    };

    backBtn = std::make_shared<ui::Button>(ui::Rect{0, top, 44, 44});
    backBtn->setIdentifier("nav-back");
    backImg = std::make_shared<ui::ImageView>(ui::Rect{12, 12, 20, 20});
    backImg->setImageNamed("bt_back_white");
    backBtn->addSubview(backImg);
    backBtn->addAction(ui::TouchUpInside, call(&NavView::backClick));
    addSubview(backBtn);

    shareBtn = std::make_shared<ui::Button>(ui::Rect{w - 15 - 26, top + 9, 26, 26});
    shareBtn->setIdentifier("nav-share");
    shareBtn->setImageNamed("zrv_share");
    shareBtn->addAction(ui::TouchUpInside, call(&NavView::shareClick));
    addSubview(shareBtn);

    downBtn = std::make_shared<ui::Button>(ui::Rect{w - 15 - 26 - 15 - 26, top + 9, 26, 26});
    downBtn->setIdentifier("nav-down");
    downBtn->setImageNamed("zrv_mine_down_white");
    downBtn->addAction(ui::TouchUpInside, call(&NavView::downManagerClick));
    addSubview(downBtn);

    // The dot spans x 20 to 26, flush with the right edge of the 26-point button, and half its
    // size as radius makes it round.
    pointLab = std::make_shared<ui::Label>(ui::Rect{26 - 6, 0, 6, 6});
    pointLab->setBackgroundColor(ui::Color::red());
    pointLab->setCornerRadius(3);
    pointLab->setClipsToBounds(true);
    pointLab->setHidden(true);
    downBtn->addSubview(pointLab);

    // Centred between the buttons: as wide a margin on the left as the two buttons take on the right.
    titleLab = std::make_shared<ui::Label>(ui::Rect{82, top, w - 164, 44});
    titleLab->setFont(ui::Font::boldSystem(16));
    titleLab->setTextColor(ToolClass::colorWithHex(0x666666));
    titleLab->setTextAlignment(ui::TextAlignment::Center);
    titleLab->setHidden(true);
    addSubview(titleLab);
}

// With limitHeight 200, offset 50 gives 0.25 and light icons, 80 gives 0.4 and dark ones, and 170
// gives 0.85 and the title. Without a positive limit the bar jumps from 0 to 1 at the first
// positive offset, which avoids dividing by zero.
void NavView::setNavAlpha(double offset) {
    double alpha = limitHeight > 0 ? offset / limitHeight : (offset > 0 ? 1 : 0);
    setBackgroundColor(ui::Color::white(alpha));
    bool dark = alpha > 0.3;
    backImg->setImageNamed(dark ? "bt_back" : "bt_back_white");
    shareBtn->setImageNamed(dark ? "bt_home_share" : "zrv_share");
    downBtn->setImageNamed(dark ? "zrv_mine_down" : "zrv_mine_down_white");
    titleLab->setHidden(!(alpha > 0.8));
}
