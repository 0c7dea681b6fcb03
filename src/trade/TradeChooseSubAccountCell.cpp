/*
 * Lays out one sub-account row and fills it from a model. The constructor builds the views once,
 * and setAccountModel and showTicked then change only their content. A reused row needs both
 * calls, because it still carries the texts and the tick of the row it showed before.
 */
#include "trade/TradeChooseSubAccountCell.h"

#include <cstdio>

#include "kit/Kit.h"
#include "platform/ui/Screen.h"
#include "trade/AccountModel.h"

namespace {
// Has to match the height the table's delegate returns, 50, or the centred content sits off the
// middle.
constexpr double kRowHeight = 50;
}

TradeChooseSubAccountCell::TradeChooseSubAccountCell(const std::string& reuseIdentifier)
    : ui::TableViewCell(reuseIdentifier) {
    setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    // The table starts 15 from the screen's left edge.
    const double W = ui::Screen::width() - 15;
    auto content = contentView();
    content->setBackgroundColor(ui::Color::white());
    tickImg = Kit::imageView({0, (kRowHeight - 20) / 2, 20, 20}, "zrv_tra_untick");
    tickImg->setIdentifier("TradeChooseSubAccountCell.tick");
    content->addSubview(tickImg);
    nameLab = Kit::label({30, 0, W / 2 - 30, kRowHeight}, 14, 0x666666);
    content->addSubview(nameLab);
    // On a 375 wide screen W is 360: the name spans 30 to 180 and this label 180 to 345, leaving
    // 15 free at the right.
    numLab = Kit::label({W / 2, 0, W / 2 - 15, kRowHeight}, 14, 0x999999);
    numLab->setTextAlignment(ui::TextAlignment::Right);
    content->addSubview(numLab);
}

void TradeChooseSubAccountCell::setAccountModel(std::shared_ptr<AccountModel> model) {
    accountModel = std::move(model);
    // With a null model the labels keep their earlier texts.
    if (!accountModel) return;
    nameLab->setText(accountModel->xh_showname);
    char buf[64];
    std::snprintf(buf, sizeof buf, "累充%.2f元", static_cast<double>(accountModel->total));
    numLab->setText(buf);
}

void TradeChooseSubAccountCell::showTicked(bool on) {
    ticked = on;
    tickImg->setImageNamed(on ? "zrv_mob_tick2" : "zrv_tra_untick");
    contentView()->setBackgroundColor(on ? ui::Color::fromHex(0xFFF8F1) : ui::Color::white());
}
