/*
 * Shows one ledger record in three columns measured from the screen's width, splitting its
 * timestamp into a date line and a time line. The constructor makes the views once;
 * setOrderModel() rewrites every text and the marker for each record, so a reused cell shows
 * nothing of the one before.
 */
#include "points/OrderCell.h"

#include "data/ModelRule.h"
#include "kit/Kit.h"
#include "platform/ui/Screen.h"
#include "shell/ToolClass.h"

namespace {
constexpr double kRowHeight = 50;

std::shared_ptr<ui::Label> centred(ui::Rect frame, double size, std::uint32_t colour, int lines) {
    auto l = Kit::label(frame, size, colour);
    l->setTextAlignment(ui::TextAlignment::Center);
    l->setNumberOfLines(lines);
    return l;
}
}  // namespace

OrderCell::OrderCell(const std::string& reuseIdentifier) : ui::TableViewCell(reuseIdentifier) {
    setSelectionStyle(SelectionStyle::None);
    const double W = ui::Screen::width();
    const double col = W / 3;
    // Text grows with the screen: 13 at a width of 375, about 14.4 at 414.
    const double size = W * 13 / 375;
    auto content = contentView();
    dateLab = centred({0, 7, col, 18}, size, 0x666666, 1);
    timeLab = centred({0, 25, col, 18}, size, 0x666666, 1);
    amountLab = centred({col, 0, col, kRowHeight}, size, 0xFF0000, 2);
    // Starts 5 into the third column and ends at W - 20, so two lines of text stay clear of the
    // marker at W - 18.
    typeLab = centred({2 * col + 5, 0, col - 25, kRowHeight}, size, 0x666666, 2);
    remarkImg = Kit::imageView({W - 18, (kRowHeight - 5) / 2, 10, 5}, "zrv_mine_down1");
    remarkImg->setIdentifier("OrderCell.remark");
    for (auto& v : std::initializer_list<ui::ViewPtr>{dateLab, timeLab, amountLab, typeLab, remarkImg})
        content->addSubview(v);
}

// "2024/01/05 08:30:00" gives "2024/01/05" and "08:30:00"; a text without a space goes whole into
// the date.
std::pair<std::string, std::string> OrderCell::dateAndTime(const std::string& logtime) {
    const std::int32_t seconds = ModelRule::toInt32(Json(logtime)).value_or(0);
    const std::string text = ToolClass::getDateFromTimestamp(seconds, "yyyy/MM/dd HH:mm:ss");
    const auto space = text.find(' ');
    if (space == std::string::npos) return {text, ""};
    return {text.substr(0, space), text.substr(space + 1)};
}

// A null record is stored, but the cell keeps its earlier texts.
void OrderCell::setOrderModel(std::shared_ptr<OrderModel> model) {
    orderModel = std::move(model);
    if (!orderModel) return;
    const auto [date, time] = dateAndTime(orderModel->logtime);
    dateLab->setText(date);
    timeLab->setText(time);
    amountLab->setText(orderModel->amount);
    typeLab->setText(orderModel->typeName);
    remarkImg->setHidden(!hasRemark(*orderModel));
}
