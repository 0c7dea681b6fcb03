/*
 * Draws one game row: the constructor places the views, setGameModel fills them and showChosen
 * sets the ground colour.
 */
#include "trade/TradeChooseGameCell.h"

#include "data/GameModel.h"
#include "kit/Kit.h"
#include "platform/ui/Screen.h"

namespace {
// Used to centre the views: the 40-point icon sits at (60 - 40) / 2 = 10. The table's heightForRow
// returns its own 60, which has to match.
constexpr double kRowHeight = 60;
}

TradeChooseGameCell::TradeChooseGameCell(const std::string& reuseIdentifier) : ui::TableViewCell(reuseIdentifier) {
    setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    const double W = ui::Screen::width();
    auto content = contentView();
    content->setBackgroundColor(ui::Color::white());
    iconImg = Kit::imageView({15, (kRowHeight - 40) / 2, 40, 40}, "", 12);
    content->addSubview(iconImg);
    nameLab = Kit::label({65, 0, W - 65 - 40, kRowHeight}, 15, 0x333333);
    content->addSubview(nameLab);
    content->addSubview(Kit::imageView({W - 15 - 8, (kRowHeight - 14) / 2, 8, 14}, "bt_right"));
}

void TradeChooseGameCell::setGameModel(std::shared_ptr<GameModel> model) {
    gameModel = std::move(model);
    if (!gameModel) return;
    iconImg->setImageURL(gameModel->gameicon, "bt_place_head");
    nameLab->setText(gameModel->gamename);
}

// Has to be called with false too, since a reused row may still be grey.
void TradeChooseGameCell::showChosen(bool chosen) {
    contentView()->setBackgroundColor(chosen ? ui::Color::fromHex(0xF2F2F2) : ui::Color::white());
}
