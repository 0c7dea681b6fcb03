/*
 * Builds one fixed 50-point row of the points record and fills it from an OrderModel. The
 * constructor lays the labels out once from the screen width. setOrderModel then rewrites every
 * label each time the row is reused, splitting the timestamp into date and time and taking the
 * points colour from isSpent.
 */
#include "rebate/MovePointDetailCell.h"

#include <charconv>

#include "data/ModelRule.h"
#include "data/OrderModel.h"
#include "kit/Kit.h"
#include "platform/ui/Screen.h"
#include "shell/ToolClass.h"

namespace {
std::shared_ptr<ui::Label> column(ui::Rect frame, int lines) {
    auto lab = Kit::label(frame, ui::Screen::width() * 13 / 375, 0x666666);
    lab->setTextAlignment(ui::TextAlignment::Center);
    lab->setNumberOfLines(lines);
    if (lines != 1) lab->setLineBreakMode(ui::LineBreakMode::CharWrap);
    return lab;
}
}  // namespace

// from_chars accepts a minus but no leading plus or blanks, so those are skipped first. Text
// without a number leaves value at 0 and counts as not spent; "-5 points" reads as -5 and is
// spent.
bool MovePointDetailCell::isSpent(const std::string& points) {
    std::size_t i = points.find_first_not_of(" \t");
    if (i == std::string::npos) return false;
    if (points[i] == '+') ++i;
    double value = 0;
    std::from_chars(points.data() + i, points.data() + points.size(), value);
    return value < 0;
}

MovePointDetailCell::MovePointDetailCell(const std::string& reuseIdentifier) : ui::TableViewCell(reuseIdentifier) {
    const double W = ui::Screen::width();
    const double q = W / 4;
    const auto& c = contentView();
    dateLab = column({0, 8, q, 17}, 1);
    timeLab = column({0, 25, q, 17}, 1);
    pointLab = column({q, 0, q, 50}, 2);
    balanceLab = column({2 * q, 0, q, 50}, 2);
    // The 15 points taken off the last column are the strip the arrow stands in.
    gameLab = column({3 * q, 0, q - 15, 50}, 1);
    for (auto& l : {dateLab, timeLab, pointLab, balanceLab, gameLab}) c->addSubview(l);
    arrowImg = Kit::imageView({W - 15, 20, 10, 10}, "bt_right");
    c->addSubview(arrowImg);
}

void MovePointDetailCell::setOrderModel(std::shared_ptr<OrderModel> model) {
    orderModel = std::move(model);
    if (!orderModel) return;
    const OrderModel& m = *orderModel;
    std::string date, time;
    // A missing or unreadable stamp leaves both texts empty, which also wipes what a reused cell
    // showed before. Otherwise the cut falls at the space: ten characters of date, then the time.
    if (auto t = ModelRule::toInt32(Json(m.add_time)); t && !m.add_time.empty()) {
        const std::string when = ToolClass::getDateFromTimestamp(*t, "yyyy-MM-dd HH:mm:ss");
        const auto space = when.find(' ');
        date = when.substr(0, space);
        if (space != std::string::npos) time = when.substr(space + 1);
    }
    dateLab->setText(date);
    timeLab->setText(time);
    pointLab->setText(m.points);
    pointLab->setTextColor(ui::Color::fromHex(isSpent(m.points) ? 0xFF0000 : 0x009BF8));
    balanceLab->setText(m.balance);
    gameLab->setText(m.gamename);
}
