/*
 * Draws a voucher row and passes a tap on its button to whoever set getVoucherClick. The
 * constructor lays out the fixed parts once; setCardModel() then fills in texts, widths and the
 * button's look each time the row is reused. The tap hands over the model held at that moment, so
 * a reused row claims the voucher it shows now.
 */
#include "welfare/MobVouchersCell.h"

#include <algorithm>

#include "data/CardModel.h"
#include "kit/Kit.h"
#include "platform/ui/Screen.h"
#include "shell/ToolClass.h"

namespace {

// A dot that leads a line of the card.
std::shared_ptr<ui::View> dot(double y) {
    // Six down and 8 high puts the dot's centre at y + 10, the middle of the 20-high line beside
    // it.
    auto d = Kit::line({15, y + 6, 8, 8}, 0x999999);
    d->setCornerRadius(4);
    return d;
}

}  // namespace

std::shared_ptr<MobVouchersCell> MobVouchersCell::create(const std::string& reuseIdentifier) {
    auto cell = std::make_shared<MobVouchersCell>(reuseIdentifier);
    std::weak_ptr<MobVouchersCell> weak = cell;
    // Attached once per cell, here and not in setCardModel(), where reuse would stack up a further
    // action each time.
    cell->getBtn->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto c = weak.lock()) c->getCard();
    });
    return cell;
}

MobVouchersCell::MobVouchersCell(const std::string& reuseIdentifier) : ui::TableViewCell(reuseIdentifier) {
    const double W = ui::Screen::width();
    setSelectionStyle(SelectionStyle::None);
    contentView()->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));

    // With 10 above it, the 110-high card leaves another 10 below in the list's 130-high rows.
    card = std::make_shared<ui::View>(ui::Rect{20, 10, W - 40, 110});
    card->setBackgroundColor(ui::Color::white());
    contentView()->addSubview(card);

    numLab = Kit::label({15, 15, 0, 20}, ui::Font::boldSystem(16), 0xED7772);
    card->addSubview(numLab);
    conditionLab = Kit::label({15, 15, 0, 20}, 13, 0x999999);
    conditionLab->setTextAlignment(ui::TextAlignment::Center);
    conditionLab->setBorder(1, ui::Color::fromHex(0xEEEEEE));
    card->addSubview(conditionLab);

    card->addSubview(Kit::line({15, 50, W - 70, 0.5}));
    card->addSubview(dot(58));
    desLab1 = Kit::label({28, 58, W - 140, 20}, 12, 0x999999);
    card->addSubview(desLab1);
    card->addSubview(dot(80));
    desLab2 = Kit::label({28, 80, W - 140, 20}, 12, 0x999999);
    card->addSubview(desLab2);

    // Left edge 75 in from the card's right edge, top 15 below the rule.
    getBtn = Kit::button({W - 40 - 75, 65, 60, 30}, "领取", 13, 0xFFFFFF, 0xF04319, 15);
    getBtn->setIdentifier("MobVouchersCell.get");
    card->addSubview(getBtn);
}

void MobVouchersCell::setCardModel(std::shared_ptr<CardModel> model) {
    cardModel = std::move(model);
    // A null model is kept but leaves the earlier texts on the row.
    if (!cardModel) return;
    const double W = ui::Screen::width();
    const std::string amount = "￥" + cardModel->amount;
    const double amountW = ToolClass::getSpaceLabelHeight(amount, numLab->font(), W - 110, 0, 0).width;
    numLab->setFrame({15, 15, amountW, 20});
    numLab->setText(amount);
    // For example, on a 375-wide screen an amount 40 wide puts the condition at 60, with 260 left.
    // A text 100 wide gets 120, one 300 wide gets the 260. The lower limit of 0 prevents a
    // negative width when the amount leaves no room.
    const double cdtW = ToolClass::getSpaceLabelHeight(cardModel->use_cdt, conditionLab->font(), W - 110, 0, 0).width;
    // 20 wider than its text, but ending 15 before the card's edge: a long condition is cut with "…".
    const double cdtX = 15 + amountW + 5;
    conditionLab->setFrame({cdtX, 15, std::max(0.0, std::min(cdtW + 20, W - 40 - 15 - cdtX)), 20});
    conditionLab->setText(cardModel->use_cdt);
    desLab1->setText(cardModel->range);
    desLab2->setText(cardModel->expiry);

    // Any other status leaves the button as the reused row had it.
    switch (cardModel->status) {
        case 1:
            getBtn->setTitle("领取");
            getBtn->setBackgroundColor(ui::Color::fromHex(0xED7772));
            break;
        case 10:
            getBtn->setTitle("已领取");
            getBtn->setBackgroundColor(ui::Color::fromHex(0xB1B2B3));
            break;
        case -1:
            getBtn->setTitle("已领完");
            getBtn->setBackgroundColor(ui::Color::fromHex(0xB1B2B3));
            break;
        // A new cell therefore keeps the constructor's "领取" on 0xF04319, not the 0xED7772 of
        // status 1.
        default:
            break;
    }
}

void MobVouchersCell::getCard() {
    if (getVoucherClick) getVoucherClick(cardModel);
}
