/*
 * Confirms a withdrawal that has already been accepted: viewDidLoad lays a result card, a finish
 * button and a hint into one scroll view, and the button drops the navigation stack down to the
 * root screen. No request is made here. The amount is read once while the card is built, so
 * setWithdrawNum has to be called before the view loads, as the withdrawal screen does before
 * pushing.
 */
#include "trade/TradeWithdrawSuccessVC.h"

#include "kit/Kit.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "shell/ToolClass.h"

void TradeWithdrawSuccessVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    const double W = ui::Screen::width(), H = ui::Screen::height();
    view()->setBackgroundColor(ui::Color::fromHex(ResultCard::pageGround));
    mainScroll = std::make_shared<ui::ScrollView>(ui::Rect{0, navHeight, W, H - navHeight});
    mainScroll->setIdentifier("TradeWithdrawSuccessVC.scroll");
    // A fixed 600 holds the whole page: the hint, its lowest item, ends at 15 + 400 + 30 + 40 + 40
    // = 525.
    mainScroll->setContentSize({W, 600});
    view()->addSubview(mainScroll);

    recoveryView = ResultCard::create({15, 15, W - 30, 400}, "申请提现成功");
    recoveryView->addRow("申请时间", ToolClass::getDateFromTimestamp(ToolClass::getCurrentTime(), "yyyy-MM-dd"));
    recoveryView->addRow("金币数量", withdrawNum);
    recoveryView->addRow("到账方式", "银行卡");
    recoveryView->addRow("到账时间", "5个工作日", 0x009BF8);
    mainScroll->addSubview(recoveryView);

    auto done = Kit::button({35, 15 + 400 + 30, W - 70, 40}, "完成", 19, 0xFF982C, 0xFFF7F0, 20);
    done->setBorder(1, ui::Color::fromHex(0xFF982C));
    done->setIdentifier("TradeWithdrawSuccessVC.finish");
    done->addTarget(self<TradeWithdrawSuccessVC>(), &TradeWithdrawSuccessVC::finish, ui::TouchUpInside);
    mainScroll->addSubview(done);
    auto hint = Kit::label({0, 15 + 400 + 30 + 40, W, 40}, 13, 0x999999);
    hint->setTextAlignment(ui::TextAlignment::Center);
    hint->setText("点击完成返回APP首页");
    mainScroll->addSubview(hint);
}

void TradeWithdrawSuccessVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}

void TradeWithdrawSuccessVC::finish() {
    if (auto nav = navigationController()) nav->popToRoot(true);
}
