/*
 * Builds the white card once in the constructor, and setCellData then only swaps icon and name as
 * the cell is reused.
 */
#include "home/H5PlayedGameCell.h"

#include "data/GameModel.h"
#include "kit/Kit.h"

std::shared_ptr<H5PlayedGameCell> H5PlayedGameCell::create() { return std::make_shared<H5PlayedGameCell>(); }

H5PlayedGameCell::H5PlayedGameCell() : ui::CollectionViewCell({0, 0, 73, 92}) {
    auto content = contentView();
    shadowView = std::make_shared<ui::View>(ui::Rect{0, 0, 73, 88});
    shadowView->setBackgroundColor(ui::Color::white());
    shadowView->setCornerRadius(10);
    shadowView->setShadow({ui::Color::black(), {0, 0.5}, 0.1, 3});
    content->addSubview(shadowView);

    // The shadow sits on a view of its own because this card clips its content, and a clipping
    // view would cut off a shadow drawn outside its edge.
    backView = std::make_shared<ui::View>(ui::Rect{0, 1, 73, 88});
    backView->setBackgroundColor(ui::Color::white());
    backView->setCornerRadius(5);
    backView->setClipsToBounds(true);
    content->addSubview(backView);

    headImg = Kit::imageView({14, 13, 45, 45}, "bt_place_head");
    headImg->setCornerRadius(15);
    headImg->setClipsToBounds(true);
    backView->addSubview(headImg);
    nameLab = Kit::label({1, 64, 71, 10}, 10, 0x666666);
    nameLab->setTextAlignment(ui::TextAlignment::Center);
    backView->addSubview(nameLab);
}

void H5PlayedGameCell::setCellData(const std::shared_ptr<GameModel>& model) {
    gameModel = model;
    // A null model is stored, but the last icon and name stay on the card.
    if (!model) return;
    headImg->setImageURL(model->gameicon, "bt_place_head");
    nameLab->setText(model->gamename);
}
