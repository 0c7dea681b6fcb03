/*
 * Lays out one activity row and fills it from a model; publishLine needs no cell, so other code
 * can format a publish time the same way.
 */
#include "welfare/ActCell.h"

#include "data/ActModel.h"
#include "kit/Kit.h"
#include "platform/ui/Screen.h"
#include "shell/ToolClass.h"

std::string ActCell::publishLine(const std::string& fabutime) {
    return "发布时间：" + ToolClass::getDateFromTimestamp(static_cast<std::int32_t>(foundation::toInt(Json(fabutime))),
                                                        "yyyy-MM-dd");
}

ActCell::ActCell(const std::string& reuseIdentifier) : ui::TableViewCell(reuseIdentifier) {
    const double W = ui::Screen::width();
    auto content = contentView();
    content->setBackgroundColor(ui::Color::white());
    // 185 is also the height ActVC gives these rows, so the lines of neighbouring rows join into
    // one unbroken line.
    content->addSubview(Kit::line({15, 0, 1, 185}, 0xFF982C));
    content->addSubview(Kit::imageView({9, 18, 14, 14}, "bt_mine_arr_up"));
    // The font grows with the screen: 13 at a width of 375, about 14.4 at 414.
    timeLab = Kit::label({25, 15, W - 40, 20}, 13 * W / 375, 0x999999);
    content->addSubview(timeLab);
    picImg = Kit::imageView({25, 45, W - 40, 130});
    picImg->setContentMode(ui::ContentMode::ScaleToFill);
    content->addSubview(picImg);
}

void ActCell::setCellData(const std::shared_ptr<ActModel>& model) {
    if (!model) return;
    timeLab->setText(publishLine(model->fabutime));
    picImg->setImageURL(model->pic, "bt_place_horizon");
}
