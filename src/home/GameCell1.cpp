/*
 * Stacks a full-width picture over a line with a small outlined tag and a text. The constructor
 * fixes the whole layout from the screen width, and setCellData changes only picture, texts and
 * colours.
 */
#include "home/GameCell1.h"

#include "data/GameModel.h"
#include "kit/Kit.h"
#include "platform/ui/Screen.h"
#include "shell/ToolClass.h"

std::shared_ptr<GameCell1> GameCell1::create(const std::string& reuseIdentifier) {
    return std::make_shared<GameCell1>(reuseIdentifier);
}

// The picture keeps a 750 to 240 shape, and the 40 below it holds the 20-point text line with 10
// above and 10 under it. A width of 750 gives 280.
double GameCell1::height() { return ui::Screen::width() * 240 / 750 + 40; }

GameCell1::GameCell1(const std::string& reuseIdentifier) : ui::TableViewCell(reuseIdentifier) {
    const double W = ui::Screen::width();
    contentView()->setBackgroundColor(ui::Color::white());
    auto box = std::make_shared<ui::View>(ui::Rect{0, 0, W, 140});
    contentView()->addSubview(box);

    bgImg = Kit::imageView({0, 0, W, W * 240 / 750});
    bgImg->setContentMode(ui::ContentMode::AspectFill);
    bgImg->setClipsToBounds(true);
    box->addSubview(bgImg);

    tipLab = Kit::label({20, bgImg->frame().maxY() + 10, 50, 20}, 10, 0xFF0000);
    tipLab->setTextAlignment(ui::TextAlignment::Center);
    tipLab->setCornerRadius(3);
    tipLab->setClipsToBounds(true);
    tipLab->setBorder(1, ToolClass::colorWithHex(0xFF0000));
    box->addSubview(tipLab);

    // Starts at 80, after the tag, and its width leaves 10 free on the right.
    desLab = Kit::label({tipLab->frame().maxX() + 10, bgImg->frame().maxY() + 10, W - 90, 20}, 13, 0x666666);
    box->addSubview(desLab);
}

void GameCell1::setCellData(const std::shared_ptr<GameModel>& model) {
    if (!model) return;
    bgImg->setImageURL(model->pic, "bt_place_horizon");
    tipLab->setText(model->title2);
    desLab->setText(model->title);
    // One colour serves text and outline. If it can't be read, the text turns black and the
    // outline clear, so no colour of the previous row stays.
    const auto colour = ToolClass::colorWithHexString(model->title2_color);
    tipLab->setTextColor(colour.value_or(ui::Color::black()));
    tipLab->setBorder(1, colour.value_or(ui::Color::clear()));
}
