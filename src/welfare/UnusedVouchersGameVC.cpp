/*
 * Shows one fixed explanatory text in a grey rounded box, under a navigation bar whose left button
 * closes the screen. The button and the box are built once when the view loads; the bar is brought
 * back before the screen appears.
 */
#include "welfare/UnusedVouchersGameVC.h"

#include "kit/Kit.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "shell/ToolClass.h"

namespace {
const char* kText =
    "通用首充券为APP推出的福利优惠券，可在游戏内充值时进行抵扣。由于部分游戏商暂不支持此券，因此通用首充券的使用，"
    "以游戏内实际情况为准！";
}

void UnusedVouchersGameVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    auto close = std::make_shared<ui::Button>(ui::Rect{0, 0, 44, 44});
    close->addSubview(Kit::imageView({14, 14, 16, 16}, "zrv_user_closeB"));
    close->setIdentifier("UnusedVouchersGameVC.close");
    // The button's action is kept by a view this screen owns, so it holds the screen weakly to
    // avoid an ownership cycle.
    std::weak_ptr<UnusedVouchersGameVC> weak = self<UnusedVouchersGameVC>();
    close->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->back();
    });
    navigationItem().setLeftItem(ui::BarButtonItem::withView(close));
    initSubview();
}

void UnusedVouchersGameVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}

void UnusedVouchersGameVC::initSubview() {
    const double W = ui::Screen::width();
    // The text is measured at the label's own width: the box is W - 40 and the label sits 10 in
    // from both sides. The box then adds 20 to the height.
    const double textH = ToolClass::getSpaceLabelHeight(std::string(kText), ui::Font::system(13), W - 60, 0, 0).height;
    auto box = std::make_shared<ui::View>(ui::Rect{20, ui::Screen::height() == 812 ? 108.0 : 84.0, W - 40, textH + 20});
    box->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    box->setCornerRadius(5);
    auto text = Kit::label({10, 10, W - 60, textH}, 13, 0x666666);
    text->setNumberOfLines(0);
    text->setText(kText);
    text->setIdentifier("UnusedVouchersGameVC.text");
    box->addSubview(text);
    view()->addSubview(box);
}
