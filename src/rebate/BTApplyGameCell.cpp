/*
 * Builds the row's views once in the constructor, at fixed offsets for a 100 high row;
 * setApplyModel then refills them each time the cell is used for a record. The texts are set there
 * directly, while the time left is written by the callback bound to the ticker. That binding takes
 * countDown as it is at that moment, so setCountDown has to come first.
 */
#include "rebate/BTApplyGameCell.h"

#include "kit/CountdownTicker.h"
#include "kit/Kit.h"
#include "platform/ui/Screen.h"
#include "rebate/ApplyModel.h"
#include "shell/ToolClass.h"

BTApplyGameCell::BTApplyGameCell(const std::string& reuseIdentifier) : ui::TableViewCell(reuseIdentifier) {
    const double W = ui::Screen::width();
    setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    auto content = contentView();
    content->setBackgroundColor(ui::Color::clear());
    headImg = Kit::imageView({15, 15, 70, 70}, "", 12);
    content->addSubview(headImg);
    const double x = 15 + 70 + 9;
    // Leaves 5 before the badge: on a 375 wide screen the texts run from 94 to 305, the badge
    // starts at 310 and limitLab at 305.
    const double textW = W - x - 15 - 50 - 5;
    nameLab = Kit::label({x, 23, textW, 16}, 16, 0x666666);
    content->addSubview(nameLab);
    timeLab = Kit::label({x, 23 + 16 + 15, textW, 12}, 12, 0x999999);
    content->addSubview(timeLab);
    // Ends where the time-left column begins; a long sub-account name is cut with "…" there.
    numLab = Kit::label({x, 23 + 16 + 15 + 12 + 6, textW, 12}, 12, 0x999999);
    content->addSubview(numLab);

    auto badge = Kit::label({W - 15 - 50, 15, 50, 50}, 13, 0xFF982C, true);
    badge->setText("申请");
    badge->setTextAlignment(ui::TextAlignment::Center);
    badge->setBackgroundColor(ui::Color::white());
    badge->setCornerRadius(25);
    badge->setBorder(1, ui::Color::fromHex(0xFF982C));
    content->addSubview(badge);
    // Centred under the badge: both have their middle 40 from the right edge.
    limitLab = Kit::label({W - 15 - 55, 15 + 50 + 9, 60, 11}, 12, 0x999999);
    limitLab->setTextAlignment(ui::TextAlignment::Center);
    limitLab->setIdentifier("BTApplyGameCell.limit");
    content->addSubview(limitLab);
    content->addSubview(Kit::line({0, 99.5, W, 0.5}));
}

std::string BTApplyGameCell::timeFormatted(int seconds) { return CountdownTicker::daysOrClock(seconds); }

ui::AttributedString BTApplyGameCell::amountLine(const std::string& usableTotal, const std::string& showName) {
    const std::string text = "可充值金额：" + usableTotal + "元 （" + showName + "）";
    // The red range starts after the 6 units of "可充值金额：" and runs one past the amount to take in
    // "元", so for "100" it is 4 units from position 6. The amount's length is counted in UTF-16
    // units.
    return ToolClass::labelColor(text, ui::Color::fromHex(0xFF0000), ui::utf16Length(usableTotal) + 1, 6);
}

void BTApplyGameCell::setApplyModel(std::shared_ptr<ApplyModel> model, const std::shared_ptr<CountdownTicker>& ticker,
                                    const std::string& key) {
    applyModel = std::move(model);
    if (!applyModel) return;
    headImg->setImageURL(applyModel->gameicon, "bt_place_head");
    nameLab->setText(applyModel->gamename);
    timeLab->setText("充值时间：" + applyModel->day_time);
    numLab->setAttributedText(amountLine(applyModel->usable_total, applyModel->xh_showname));
    if (!ticker) return;
    std::weak_ptr<BTApplyGameCell> weak = std::static_pointer_cast<BTApplyGameCell>(sharedView());
    ticker->bind(
        sharedView(), key, applyModel->rest_time,
        [weak](int left) {
            auto s = weak.lock();
            if (!s) return;
            // Below one second the label is hidden and keeps its last text.
            s->limitLab->setHidden(left < 1);
            if (left >= 1) s->limitLab->setText(timeFormatted(left));
        },
        countDown);
}
