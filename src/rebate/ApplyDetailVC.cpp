/*
 * Overrides the two hooks of the base detail page: the set of texts and the colour it is drawn
 * with, and the two centred lines that tell the user why an application was returned.
 */
#include "rebate/ApplyDetailVC.h"

#include "kit/Kit.h"
#include "platform/ui/Screen.h"
#include "rebate/ApplyModel.h"

const H5ApplyDetailVC::Look& ApplyDetailVC::look() const {
    // Static, so the reference handed back stays valid after the call returns.
    static const Look rebate{false,
                             "bt_mine_tip",
                             0x936FE4,
                             "返利发放：晚9点前提交的返利均在一个工作日内安排发放（部分游戏节假周末申请延至工作日发放）",
                             "返利形式：游戏内发放（邮件领取/直接到角色上）；激活码形式发放（注意查看APP信息）",
                             "此笔返利没有到OR返利有疑问？"};
    return rebate;
}

void ApplyDetailVC::returnedBar() {
    const double SW = ui::Screen::width();
    auto first = Kit::label({0, 15, SW, 20}, 13, 0x999999);
    first->setTextAlignment(ui::TextAlignment::Center);
    first->setText("此笔返利已打回");
    downView->addSubview(first);
    auto reason = Kit::label({0, 35, SW, 20}, 13, 0x999999);
    reason->setTextAlignment(ui::TextAlignment::Center);
    reason->setText("打回原因：" + applyModel->dahuishuoming);
    reason->setIdentifier("H5ApplyDetailVC.returned");
    downView->addSubview(reason);
}
