/*
 * Fills a fixed 90 x 140 card from a game. The views are created once, and setCellData()
 * overwrites the picture, the texts and the badge's visibility together, so the card can pass to
 * another game without leftovers.
 */
#include "home/WillPlayGameCell.h"

#include "data/GameModel.h"
#include "kit/Kit.h"
#include "shell/ToolClass.h"

std::shared_ptr<WillPlayGameCell> WillPlayGameCell::create() { return std::make_shared<WillPlayGameCell>(); }

WillPlayGameCell::WillPlayGameCell() : ui::CollectionViewCell({0, 0, 90, 140}) {
    auto content = contentView();
    headImg = Kit::imageView({12.5, 10, 65, 65}, "", 15);
    headImg->setImageNamed("bt_place_head");
    content->addSubview(headImg);
    // Placed inside the icon, so the 50 is measured from the icon's top; the text in turn sits
    // inside the badge, and hiding vipImg hides both.
    vipImg = Kit::imageView({0, 50, 65, 17});
    vipImg->setImageNamed("zrv_home_vipbg");
    vipLab = Kit::label({0, 0, 65, 17}, 10, 0xFFFFFF);
    vipLab->setTextAlignment(ui::TextAlignment::Center);
    vipImg->addSubview(vipLab);
    headImg->addSubview(vipImg);

    nameLab = Kit::label({5, 85, 80, 12}, 13, 0x666666);
    nameLab->setTextAlignment(ui::TextAlignment::Center);
    nameLab->setText("游戏名称");
    content->addSubview(nameLab);
    genreLab = Kit::label({5, 102, 80, 10}, 10, 0x999999);
    genreLab->setTextAlignment(ui::TextAlignment::Center);
    content->addSubview(genreLab);
    welfareLab = Kit::label({10, 119, 70, 18}, 10, 0xFFFFFF);
    welfareLab->setTextAlignment(ui::TextAlignment::Center);
    welfareLab->setBackgroundColor(ToolClass::colorWithHex(0xFF982C));
    welfareLab->setCornerRadius(9);
    welfareLab->setClipsToBounds(true);
    content->addSubview(welfareLab);
}

void WillPlayGameCell::setCellData(const std::shared_ptr<GameModel>& model) {
    // Without a model the card keeps its placeholders or the previous game.
    if (!model) return;
    headImg->setImageURL(model->gameicon, "bt_place_head");
    vipLab->setText(model->game_vip);
    // Set for each game in both directions, so that the badge returns when a game with a VIP text
    // follows one without.
    vipImg->setHidden(model->game_vip.empty());
    nameLab->setText(model->gamename);
    genreLab->setText(model->genre_name_str);
    welfareLab->setText(model->label);
}
