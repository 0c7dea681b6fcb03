/*
 * Lays out the icon, badge and labels once in the constructor; setGameModel then rebinds them to a
 * game and leaves the badge to WelfareCollectCell's shared drawing.
 */
#include "home/H5RecoCell.h"

#include "data/DiscountMark.h"
#include "data/GameModel.h"
#include "home/WelfareCollectCell.h"
#include "kit/Kit.h"
#include "shell/ToolClass.h"

std::shared_ptr<H5RecoCell> H5RecoCell::create() { return std::make_shared<H5RecoCell>(); }

H5RecoCell::H5RecoCell() : ui::CollectionViewCell({0, 0, 90, 140}) {
    auto content = contentView();
    headImg = Kit::imageView({12.5, 10, 65, 65}, "bt_place_head");
    headImg->setCornerRadius(15);
    headImg->setClipsToBounds(true);
    content->addSubview(headImg);

    // The badge starts at (10, 8), 2.5 left of and 2 above the icon's corner at (12.5, 10). It
    // hangs on the content view and not on headImg, which clips and would cut that overhang; being
    // added after the icon, it also lies on top.
    bgImg = Kit::imageView({10, 8, 43, 24}, "zrv_mob_bg");
    discountLab = Kit::label({0, 0, 40, 18}, 13, 0xFFFFFF);
    discountLab->setTextAlignment(ui::TextAlignment::Center);
    bgImg->addSubview(discountLab);
    content->addSubview(bgImg);

    nameLab = Kit::label({5, 85, 80, 12}, 13, 0x666666);
    nameLab->setTextAlignment(ui::TextAlignment::Center);
    content->addSubview(nameLab);
    genreLab = Kit::label({5, 102, 80, 10}, 10, 0x999999);
    genreLab->setTextAlignment(ui::TextAlignment::Center);
    content->addSubview(genreLab);

    playLab = Kit::label({15, 119, 60, 20}, 13, 0xFFFFFF);
    playLab->setText("开始玩");
    playLab->setTextAlignment(ui::TextAlignment::Center);
    playLab->setBackgroundColor(ToolClass::colorWithHex(0xAA7FFF));
    playLab->setCornerRadius(10);
    playLab->setClipsToBounds(true);
    content->addSubview(playLab);
}

void H5RecoCell::setGameModel(const std::shared_ptr<GameModel>& model) {
    gameModel = model;
    // A null model replaces the stored one, but nothing is redrawn, so the former game's texts
    // remain.
    if (!model) return;
    headImg->setImageURL(model->gameicon, "bt_place_head");
    nameLab->setText(model->gamename);
    genreLab->setText(model->genre_name_str);
    // The hiding flag is read as a number here ("1.0" hides too).
    const bool hidden = foundation::toInt(Json(model->hide_discount_label)) == 1;
    WelfareCollectCell::showMark(*bgImg, *discountLab, DiscountMark::make(hidden, model->dis_discount, model->discount));
}
