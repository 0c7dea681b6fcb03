/*
 * Shows one day of the sign-in row as a column of date, state and reward. The constructor creates
 * all the views once, and setTaskModel then picks which of the overlapping ones are visible from
 * the day's is_today and is_sign.
 */
#include "points/SignCollectionCell.h"

#include "kit/Kit.h"
#include "platform/ui/Screen.h"

// Five cells share what is left after 110 for margins and gaps: 53 each on a width of 375.
double SignCollectionCell::cellWidth() { return (ui::Screen::width() - 110) / 5; }

std::shared_ptr<SignCollectionCell> SignCollectionCell::create() { return std::make_shared<SignCollectionCell>(); }

SignCollectionCell::SignCollectionCell() : ui::CollectionViewCell(ui::Rect{0, 0, cellWidth(), 95}) {
    const double w = cellWidth(), mid = w / 2;
    timeLab = Kit::label({0, 0, w, 20}, 12, 0xFFFFFF);
    timeLab->setTextAlignment(ui::TextAlignment::Center);
    contentView()->addSubview(timeLab);
    // The stamp lies behind the state label's place.
    stampImg = Kit::imageView({mid - 20, 20, 40, 40}, "zrv_task_yq");
    stampImg->setHidden(true);
    contentView()->addSubview(stampImg);
    stateLab = Kit::label({mid - 20, 30, 40, 20}, 12, 0xFFFFFF);
    stateLab->setText("未签");
    stateLab->setTextAlignment(ui::TextAlignment::Center);
    stateLab->setCornerRadius(10);
    stateLab->setClipsToBounds(true);
    stateLab->setBackgroundColor(ui::Color::fromHex(0xB0CAFF));
    stateLab->setBorder(1, ui::Color::fromHex(0xB0CAFF));
    contentView()->addSubview(stateLab);
    pointLab = Kit::label({0, 60, w, 25}, 14, 0xFFFFFF);
    pointLab->setTextAlignment(ui::TextAlignment::Center);
    contentView()->addSubview(pointLab);
    // Takes the same band as the points label, from y 60 to 85, so one of the two has to be
    // hidden.
    goldImg = Kit::imageView({mid - 12.5, 60, 25, 25}, "zrv_task_gold1");
    goldImg->setHidden(true);
    contentView()->addSubview(goldImg);
}

void SignCollectionCell::setTaskModel(std::shared_ptr<TaskModel> model) {
    taskModel = std::move(model);
    // A null model leaves the previous day's look in place.
    if (!taskModel) return;
    const TaskModel& day = *taskModel;
    const ui::Color white = ui::Color::white(), yellow = ui::Color::fromHex(0xFFE400);
    const ui::Color pale = ui::Color::fromHex(0xB0CAFF);
    timeLab->setText(day.day_time);
    // Each path through these helpers sets the visibility of all four overlapping views, so
    // nothing from an earlier model shows through when the cell is given another one.
    auto stamped = [&] {
        stampImg->setHidden(false);
        stateLab->setHidden(true);
        pointLab->setHidden(false);
        pointLab->setText("+" + std::to_string(day.intergral));
        pointLab->setTextColor(yellow);
        goldImg->setHidden(true);
    };
    // Covers only the upper half; the caller still has to settle the points label and the coin.
    auto state = [&](const std::string& text, const ui::Color& ground, const ui::Color& border, const ui::Color& ink) {
        stampImg->setHidden(true);
        stateLab->setHidden(false);
        stateLab->setText(text);
        stateLab->setBackgroundColor(ground);
        stateLab->setBorder(1, border);
        stateLab->setTextColor(ink);
    };
    auto gold = [&](const std::string& picture) {
        pointLab->setHidden(true);
        goldImg->setHidden(false);
        goldImg->setImageNamed(picture);
    };
    if (day.is_today == 0) {
        timeLab->setTextColor(white);
        if (day.is_sign == 1) return stamped();
        state("未签", pale, pale, white);
        pointLab->setHidden(false);
        // An unsigned day that isn't today shows a zero reward; day.intergral is used only for
        // signed days.
        pointLab->setText("+0");
        pointLab->setTextColor(white);
        goldImg->setHidden(true);
    } else if (day.is_today == 1) {
        timeLab->setTextColor(yellow);
        if (day.is_sign == 1) return stamped();
        state("待签", yellow, yellow, ui::Color::fromHex(0x7B9EE6));
        gold("zrv_task_gold1");
    } else {
        // Reached by any is_today other than 0 and 1; is_sign isn't consulted here, so such a day
        // is never stamped.
        timeLab->setTextColor(white);
        state("待签", pale, white, white);
        gold("zrv_task_gold2");
    }
}
