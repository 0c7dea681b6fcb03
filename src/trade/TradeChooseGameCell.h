#pragma once
// A game row of "选择游戏": the icon, the name and the arrow; the chosen game's row is grey.
#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class GameModel;

class TradeChooseGameCell : public ui::TableViewCell {
public:
    explicit TradeChooseGameCell(const std::string& reuseIdentifier);

    std::shared_ptr<GameModel> gameModel;
    std::shared_ptr<ui::ImageView> iconImg;
    std::shared_ptr<ui::Label> nameLab;

    void setGameModel(std::shared_ptr<GameModel> model);
    void showChosen(bool chosen);
};
