/*
 * Shows the result of a finished recycle from the values its caller has set. The rows are written
 * once in viewDidLoad, so the setters must run before the view loads; a later change does not
 * reach the card. The one way on from here is finish, which clears the navigation stack down to
 * its root.
 */
#include "trade/AccountRecoverySuccessVC.h"

#include <string>

#include "kit/Kit.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "shell/ToolClass.h"

void AccountRecoverySuccessVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    const double W = ui::Screen::width(), H = ui::Screen::height();
    view()->setBackgroundColor(ui::Color::fromHex(ResultCard::pageGround));
    mainScroll = std::make_shared<ui::ScrollView>(ui::Rect{0, navHeight, W, H - navHeight});
    mainScroll->setIdentifier("AccountRecoverySuccessVC.scroll");
    // The content ends at 515: the card from 15 to 415, the button from 445 to 485 and the hint
    // from 495 to 515. The height of 600 leaves some room below.
    mainScroll->setContentSize({W, 600});
    view()->addSubview(mainScroll);

    recoveryView = ResultCard::create({15, 15, W - 30, 400}, "回收成功");
    // The date is the current time when this page loads, not a value taken from the server's
    // reply.
    recoveryView->addRow("申请时间", ToolClass::getDateFromTimestamp(ToolClass::getCurrentTime(), "yyyy-MM-dd"));
    recoveryView->addRow("充值金额", chargeNum.text());
    recoveryView->addRow("回收比例", std::to_string(recycle_discount) + "%");
    recoveryView->addRow("回收可得", canGetNum.text());
    // In this row and the next, 2 means gold and other values read as a withdrawal.
    recoveryView->addRow("到账方式", type == 2 ? "金币" : "提现");
    recoveryView->addRow("到账时间", type == 2 ? "已完成" : "7个工作日");
    mainScroll->addSubview(recoveryView);

    auto done = Kit::button({35, 15 + 400 + 30, W - 70, 40}, "完成", 19, 0xFF982C, 0xFFF7F0, 20);
    done->setBorder(1, ui::Color::fromHex(0xFF982C));
    done->setIdentifier("AccountRecoverySuccessVC.finish");
    done->addTarget(self<AccountRecoverySuccessVC>(), &AccountRecoverySuccessVC::finish, ui::TouchUpInside);
    mainScroll->addSubview(done);
    auto hint = Kit::label({0, 15 + 400 + 30 + 40 + 10, W, 20}, 13, 0x999999);
    hint->setTextAlignment(ui::TextAlignment::Center);
    hint->setText("点击完成返回APP首页");
    mainScroll->addSubview(hint);
}

void AccountRecoverySuccessVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}

void AccountRecoverySuccessVC::finish() {
    // Popping to the root also removes the recycling form below this page, so its old choice
    // cannot be sent again from there.
    if (auto nav = navigationController()) nav->popToRoot(true);
}
