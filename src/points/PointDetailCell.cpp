/*
 * Places three labels once, in the constructor, and refills them for each record in setPointModel,
 * so a reused cell needs only that call.
 */
#include "points/PointDetailCell.h"

#include "kit/Kit.h"
#include "platform/ui/Screen.h"
#include "points/PointModel.h"
#include "shell/ToolClass.h"

std::shared_ptr<PointDetailCell> PointDetailCell::create(const std::string& reuseIdentifier) {
    return std::make_shared<PointDetailCell>(reuseIdentifier);
}

PointDetailCell::PointDetailCell(const std::string& reuseIdentifier) : ui::TableViewCell(reuseIdentifier) {
    const double W = ui::Screen::width();
    setSelectionStyle(SelectionStyle::None);
    contentView()->setBackgroundColor(ui::Color::white());
    // The left column ends at W - 95, where the amount begins, so a long title cannot run under
    // it; the amount ends at W - 15.
    titleLab = Kit::label({15, 18, W - 110, 20}, 15, 0x666666);
    contentView()->addSubview(titleLab);
    timeLab = Kit::label({15, 48, W - 110, 15}, 12, 0x999999);
    contentView()->addSubview(timeLab);
    pointLab = Kit::label({W - 95, 28, 80, 20}, 15, 0x009BF8, true);
    pointLab->setTextAlignment(ui::TextAlignment::Right);
    contentView()->addSubview(pointLab);
}

void PointDetailCell::setPointModel(const PointModel& model) {
    titleLab->setText(model.type_name);
    timeLab->setText(ToolClass::getDateFromTimestamp(model.add_time, "yyyy/MM/dd HH:mm:ss"));
    // to_string brings its own minus sign, so only the plus is added: -20 shows as "-20", 5 as
    // "+5" and 0 as "+0".
    const bool spent = model.amount < 0;
    pointLab->setText((spent ? "" : "+") + std::to_string(model.amount));
    pointLab->setTextColor(ui::Color::fromHex(spent ? 0x666666 : 0x009BF8));
}
