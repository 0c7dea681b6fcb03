/*
 * Builds a fixed-size game card and fills it from one model. The constructor lays out all the
 * views, both badges included, and setGameModel then shows at most one badge, chosen by the game
 * type. Cards can be reused, so each bind also hides the badge that the previous game may have
 * left.
 */
#include "home/OuterGameCell.h"

#include "data/DiscountMark.h"
#include "data/GameModel.h"
#include "kit/Kit.h"
#include "platform/ui/Utf16.h"
#include "shell/ToolClass.h"

std::shared_ptr<OuterGameCell> OuterGameCell::create() { return std::make_shared<OuterGameCell>(); }

OuterGameCell::OuterGameCell() : ui::CollectionViewCell({0, 0, 100, 152}) {
    auto content = contentView();
    // The shadow has a view of its own because the card clips its content, and clipping would cut
    // off a shadow cast by the card itself.
    auto shadow = std::make_shared<ui::View>(ui::Rect{0, 0, 100, 149});
    shadow->setBackgroundColor(ui::Color::white());
    shadow->setCornerRadius(10);
    shadow->setShadow({ToolClass::colorWithHex(0x000000), {0, 0.5}, 0.1, 3});
    content->addSubview(shadow);

    auto card = std::make_shared<ui::View>(ui::Rect{0, 1, 100, 149});
    card->setBackgroundColor(ui::Color::white());
    card->setCornerRadius(5);
    card->setClipsToBounds(true);
    card->setBorder(1, ToolClass::colorWithHex(0xEEEEEE));
    content->addSubview(card);

    // Centred in the card: (100 - 65) / 2 = 17.5.
    headImg = Kit::imageView({17.5, 10, 65, 65}, "", 15);
    headImg->setImageNamed("bt_place_head");
    card->addSubview(headImg);
    vipImg = Kit::imageView({0, 50, 65, 17});
    vipImg->setImageNamed("zrv_home_vipbg");
    vipLab = Kit::label({0, 0, 65, 17}, 10, 0xFFFFFF);
    vipLab->setTextAlignment(ui::TextAlignment::Center);
    vipLab->setText("vip");
    vipImg->addSubview(vipLab);
    headImg->addSubview(vipImg);

    // Each label is placed from the bottom of the one above: the icon ends at 75, the name runs
    // from 85 to 97, the genre from 102 to 112 and the button from 119 to 139, inside the card's
    // 149.
    nameLab = Kit::label({5, headImg->frame().maxY() + 10, 90, 12}, 13, 0x666666);
    nameLab->setTextAlignment(ui::TextAlignment::Center);
    nameLab->setText("游戏名称");
    card->addSubview(nameLab);
    genreLab = Kit::label({0, nameLab->frame().maxY() + 5, 100, 10}, 10, 0x999999);
    genreLab->setTextAlignment(ui::TextAlignment::Center);
    card->addSubview(genreLab);
    welfareLab = Kit::label({20, genreLab->frame().maxY() + 7, 60, 20}, 13, 0xFFFFFF);
    welfareLab->setTextAlignment(ui::TextAlignment::Center);
    welfareLab->setBackgroundColor(ToolClass::colorWithHex(0xFF982C));
    welfareLab->setCornerRadius(9);
    welfareLab->setClipsToBounds(true);
    card->addSubview(welfareLab);

    discountImg = Kit::imageView({14, 8, 43, 24});
    discountImg->setImageNamed("zrv_mob_bg");
    discountLab = Kit::label({0, 0, 40, 18}, 13, 0xFFFFFF);
    discountLab->setTextAlignment(ui::TextAlignment::Center);
    discountImg->addSubview(discountLab);
    // Added to the content after the card, so it lies over the card and is not clipped by it.
    content->addSubview(discountImg);
}

void OuterGameCell::setGameModel(const std::shared_ptr<GameModel>& model) {
    gameModel = model;
    // With no model the pointer is cleared, but the views keep showing the previous game.
    if (!model) return;
    headImg->setImageURL(model->gameicon, "bt_place_head");
    nameLab->setText(model->gamename);
    genreLab->setText(model->genre_name_str);

    // Type 1 shows the VIP band, if it has a text; every other type shows the discount badge, if
    // there is a mark.
    if (model->game_type == 1) {
        discountImg->setHidden(true);
        vipLab->setText(model->game_vip);
        vipImg->setHidden(model->game_vip.empty());
    } else {
        vipImg->setHidden(true);
        const auto mark = DiscountMark::forGame(*model);
        discountImg->setHidden(!mark);
        if (mark) {
            discountImg->setImageNamed(mark->background);
            // Only the last unit gets the 10-point font. The length is in UTF-16 units, so "4.5折"
            // counts 4 and the range starts at 3.
            discountLab->setAttributedText(
                ToolClass::labelFont(mark->text, ui::Font::system(10), 1, ui::Utf16::length(mark->text) - 1));
        }
    }
    welfareLab->setText(model->game_type == 3 ? "开始玩" : "下载");
}
