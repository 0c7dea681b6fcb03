/*
 * Draws one reward tier as a card that is taller when the tier has a requirement. The constructor
 * creates the views once, and setMoveGameModel resizes, refills and recolours them for each tier.
 * The row height from heightFor and the card height rest on the same test of ex_more and have to
 * change together.
 */
#include "rebate/ApplyMoveGameCell.h"

#include "kit/Kit.h"
#include "platform/ui/Screen.h"
#include "rebate/MoveGameModel.h"

// Both heights leave 30 around the card, 5 above and 25 below: 105 for a card of 75 and 125 for
// one of 95.
double ApplyMoveGameCell::heightFor(const MoveGameModel& tier) { return tier.ex_more.empty() ? 105 : 125; }

ApplyMoveGameCell::ApplyMoveGameCell(const std::string& reuseIdentifier) : ui::TableViewCell(reuseIdentifier) {
    setSelectionStyle(SelectionStyle::None);
    const double W = ui::Screen::width();
    const auto& c = contentView();
    card = std::make_shared<ui::View>(ui::Rect{10, 5, W - 20, 75});
    card->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    card->setCornerRadius(5);
    card->setBorder(1, ui::Color::fromHex(0xCCCCCC));
    c->addSubview(card);
    costLab = Kit::label({15, 10, W - 110, 20}, 14, 0x333333, true);
    card->addSubview(costLab);
    rewardLab = Kit::label({15, 35, W - 110, 18}, 13, 0x999999);
    card->addSubview(rewardLab);
    needLab = Kit::label({15, 58, W - 110, 18}, 13, 0x999999);
    card->addSubview(needLab);
    applyLab = Kit::label({W - 20 - 15 - 55, 25, 55, 25}, 14, 0xFF982C);
    applyLab->setText("申请");
    applyLab->setTextAlignment(ui::TextAlignment::Center);
    applyLab->setCornerRadius(12.5);
    applyLab->setClipsToBounds(true);
    card->addSubview(applyLab);
}

void ApplyMoveGameCell::setMoveGameModel(std::shared_ptr<MoveGameModel> model) {
    moveGameModel = std::move(model);
    // A null model is stored, but the labels keep what they last showed.
    if (!moveGameModel) return;
    const MoveGameModel& m = *moveGameModel;
    const double W = ui::Screen::width();
    const bool needs = !m.ex_more.empty();
    const double cardH = needs ? 95 : 75;
    card->setFrame({10, 5, W - 20, cardH});
    costLab->setText(m.c2_more.empty() ? "消耗点数：" + m.c1 : "消耗点数：" + m.c1 + "    " + m.c2_more);
    rewardLab->setText("奖励：" + m.reward_content);
    needLab->setHidden(!needs);
    needLab->setText(needs ? "要求：" + m.ex_more : std::string());
    // Centres the pill in the card: (75 - 25) / 2 = 25 without a requirement, (95 - 25) / 2 = 35
    // with one.
    applyLab->setFrame({W - 20 - 15 - 55, (cardH - 25) / 2, 55, 25});
    // Both branches set background, border and text colour, because a reused cell may come from a
    // tier in the other state.
    if (m.rewark_able == 1) {
        applyLab->setBackgroundColor(ui::Color::white());
        applyLab->setBorder(1, ui::Color::fromHex(0xFF982C));
        applyLab->setTextColor(ui::Color::fromHex(0xFF982C));
    } else {
        applyLab->setBackgroundColor(ui::Color::fromHex(0xCCCCCC));
        applyLab->setBorder(1, ui::Color::fromHex(0xCCCCCC));
        applyLab->setTextColor(ui::Color::white());
    }
}
