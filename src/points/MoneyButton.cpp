/*
 * Builds an amount option from two stacked, centred labels and recolours them together with the
 * border when the choice changes. create() calls setChosen() last because that touches both labels
 * and gives the border its first colour.
 */
#include "points/MoneyButton.h"

#include "kit/Kit.h"

std::shared_ptr<MoneyButton> MoneyButton::create(ui::Rect frame) {
    auto b = std::make_shared<MoneyButton>(frame);
    const double w = frame.width();
    b->setBackgroundColor(ui::Color::white());
    b->setCornerRadius(5);
    b->numLab = Kit::label({0, 15, w, 20}, 17, 0x333333);
    b->numLab->setTextAlignment(ui::TextAlignment::Center);
    b->addSubview(b->numLab);
    b->pointLab = Kit::label({0, 35, w, 20}, 12, 0x999999);
    b->pointLab->setTextAlignment(ui::TextAlignment::Center);
    b->addSubview(b->pointLab);
    b->setChosen(false);
    return b;
}

// Changes this option alone; whoever holds the grid must unmark the one chosen before.
void MoneyButton::setChosen(bool chosen) {
    chosen_ = chosen;
    numLab->setTextColor(ui::Color::fromHex(chosen ? 0xFF982C : 0x333333));
    pointLab->setTextColor(ui::Color::fromHex(chosen ? 0xFF982C : 0x999999));
    setBorder(1, ui::Color::fromHex(chosen ? 0xFF982C : 0xEEEEEE));
}
