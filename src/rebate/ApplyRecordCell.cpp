/*
 * Lays out one row of the application list and fills it from a record. The constructor computes
 * the frames once from the screen width, while setCellData runs again when a row is reused, so
 * whatever differs between records has to be written there. The state's text and colour are static
 * functions of the status alone.
 */
#include "rebate/ApplyRecordCell.h"

#include "kit/Kit.h"
#include "platform/ui/Screen.h"
#include "rebate/ApplyModel.h"

ApplyRecordCell::ApplyRecordCell(const std::string& reuseIdentifier) : ui::TableViewCell(reuseIdentifier) {
    const double W = ui::Screen::width();
    setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    auto content = contentView();
    content->setBackgroundColor(ui::Color::white());
    headImg = Kit::imageView({15, 15, 70, 70}, "", 12);
    content->addSubview(headImg);
    const double x = 15 + 70 + 9;
    const double textW = W - x - 15 - 18 - 70;
    nameLab = Kit::label({x, 23, textW, 16}, 16, 0x666666);
    content->addSubview(nameLab);
    timeLab = Kit::label({x, 23 + 16 + 15, textW, 12}, 12, 0x999999);
    content->addSubview(timeLab);
    // This line starts at y 72, below the state label and the arrow, so it may run to the right
    // margin: at width 375 it gets 266 points where the two labels above get 178.
    numLab = Kit::label({x, 23 + 16 + 15 + 12 + 6, W - x - 15, 12}, 12, 0x999999);
    content->addSubview(numLab);
    stateLab = Kit::label({W - 15 - 18 - 5 - 70, 30, 70, 16}, 12, 0x999999);
    stateLab->setTextAlignment(ui::TextAlignment::Right);
    stateLab->setIdentifier("ApplyRecordCell.state");
    content->addSubview(stateLab);
    content->addSubview(Kit::imageView({W - 15 - 18, 29, 18, 18}, "bt_right"));
    // 99.5 plus 0.5 ends at 100, the height the list gives its rows; change both together.
    content->addSubview(Kit::line({0, 99.5, W, 0.5}));
}

std::string ApplyRecordCell::stateText(std::int32_t status) {
    switch (status) {
    case 1: return "等待受理";
    case 2: return "受理中";
    case 10: return "已发放";
    case -1: return "已撤回";
    default: return "申请失败";
    }
}

std::uint32_t ApplyRecordCell::stateColour(std::int32_t status) { return status == 2 ? 0x009BF8 : 0x999999; }

void ApplyRecordCell::setCellData(std::shared_ptr<ApplyModel> model) {
    applyModel = std::move(model);
    if (!applyModel) return;
    headImg->setImageURL(applyModel->gameicon, "bt_place_head");
    nameLab->setText(applyModel->gamename);
    timeLab->setText("充值时间：" + applyModel->day_time);
    // A usable_total of "100" and an xh_showname of "A1" read "申请金额：100元（A1）".
    numLab->setText("申请金额：" + applyModel->usable_total + "元（" + applyModel->xh_showname + "）");
    // Back to grey first, so a reused row never keeps the blue of state 2.
    stateLab->setTextColor(ui::Color::fromHex(0x999999));
    stateLab->setText(stateText(applyModel->status));
    stateLab->setTextColor(ui::Color::fromHex(stateColour(applyModel->status)));
}
