/*
 * Builds the labels and the arrow of a record row once, in the constructor. setCellData then only
 * replaces texts, so a reused cell can take another record at once.
 */
#include "trade/AccountRecoveryRecordCell.h"

#include "data/OrderModel.h"
#include "kit/Kit.h"
#include "platform/ui/Screen.h"
#include "shell/ToolClass.h"

namespace {
// The list's heightForRow returns the same 50, and the two must change together.
constexpr double kRowHeight = 50;
}

AccountRecoveryRecordCell::AccountRecoveryRecordCell(const std::string& reuseIdentifier)
    : ui::TableViewCell(reuseIdentifier) {
    const double W = ui::Screen::width(), q = W / 4;
    auto content = contentView();
    auto centred = [&](ui::Rect frame, std::uint32_t colour) {
        auto l = Kit::label(frame, 13, colour);
        l->setTextAlignment(ui::TextAlignment::Center);
        content->addSubview(l);
        return l;
    };
    dateLabel = centred({0, 5, q, kRowHeight / 2 - 5}, 0x666666);
    timeLabel = centred({0, kRowHeight / 2, q, kRowHeight / 2 - 5}, 0x666666);
    numLabel = centred({q, 0, q, kRowHeight}, 0x009BF8);
    yeLabel = centred({2 * q, 0, q, kRowHeight}, 0x666666);
    // Ends 5 before the arrow (15 from the edge, 10 wide), so a long name wraps or is cut before it.
    wayLabel = centred({3 * q, 0, q - 30, kRowHeight}, 0x666666);
    wayLabel->setNumberOfLines(0);
    downImg = Kit::imageView({W - 15 - 10, (kRowHeight - 10) / 2, 10, 10}, "bt_down");
    content->addSubview(downImg);
}

void AccountRecoveryRecordCell::setCellData(const std::shared_ptr<OrderModel>& model) {
    if (!model) return;
    const std::string when = ToolClass::getDateFromTimestamp(model->apply_time, "yyyy/MM/dd HH:mm:ss");
    const auto blank = when.find(' ');
    // Without a blank, find gives npos: the whole text goes to the date and the time stays empty.
    dateLabel->setText(when.substr(0, blank));
    timeLabel->setText(blank == std::string::npos ? "" : when.substr(blank + 1));
    numLabel->setText(model->recycle_amount);
    // Only type 1 reads as a withdrawal; other values show as gold.
    yeLabel->setText(model->type == 1 ? "提现" : "金币");
    wayLabel->setText(model->gamename);
}
