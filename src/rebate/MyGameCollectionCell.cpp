/*
 * Lays out a bordered card with an icon at the left and two lines of text beside it, then fills it
 * from a MoveGameModel each time the cell is given one.
 */
#include "rebate/MyGameCollectionCell.h"

#include "kit/Kit.h"
#include "rebate/MoveGameModel.h"
#include "shell/ToolClass.h"

MyGameCollectionCell::MyGameCollectionCell(ui::Rect frame) : ui::CollectionViewCell(frame) {
    const auto& c = contentView();
    c->setBackgroundColor(ui::Color::white());
    c->setCornerRadius(5);
    c->setClipsToBounds(true);
    c->setBorder(1, ui::Color::fromHex(0xCCCCCC));
    setIdentifier("MyGameCollectionCell");
    iconImg = Kit::imageView({10, 10, 55, 55}, "bt_place_head");
    c->addSubview(iconImg);
    nameLab = Kit::label({75, 14, 155, 20}, 14, 0x666666);
    c->addSubview(nameLab);
    timeLab = Kit::label({75, 42, 160, 16}, 11, 0x666666);
    c->addSubview(timeLab);
}

void MyGameCollectionCell::setMoveGameModel(std::shared_ptr<MoveGameModel> model) {
    moveGameModel = std::move(model);
    if (!moveGameModel) return;
    // Both branches set the picture, since a reused cell would otherwise keep the icon of the
    // application it showed before.
    if (!moveGameModel->gameicon.empty()) iconImg->setImageURL(moveGameModel->gameicon, "bt_place_head");
    else iconImg->setImageNamed("bt_place_head");
    nameLab->setText(moveGameModel->gamename);
    // No readable time: the caption alone.
    std::string when;
    // The text must be non-empty as well as convertible; if either test fails, the label is still
    // rewritten, so no earlier time stays behind.
    if (auto n = ModelRule::toInt32(Json(moveGameModel->endtime)); n && !moveGameModel->endtime.empty())
        when = ToolClass::getDateFromTimestamp(*n, "yyyy-MM-dd HH:mm");
    timeLab->setText("结束时间：" + when);
}
