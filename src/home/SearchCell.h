#pragma once
// A game found by a search: its name, a coloured tag of its kind ("BT手游", "折扣手游", "手机游戏",
// "H5游戏") and a tip on the right (its discount or "可回收"). Shared by the game search and the trade
// search, so it knows nothing of either.
#include <memory>
#include <string>

#include "data/GameModel.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class SearchCell : public ui::TableViewCell {
public:
    static std::shared_ptr<SearchCell> create(const std::string& reuseIdentifier);
    explicit SearchCell(const std::string& reuseIdentifier);

    std::shared_ptr<ui::Label> nameLab;
    std::shared_ptr<ui::Label> typeLab;
    std::shared_ptr<ui::Label> tipLab;
    std::shared_ptr<GameModel> gameModel;

    void setGameModel(std::shared_ptr<GameModel> model);

    // The kind tag's text and colour, and the tip, of a game.
    static std::string kindText(const GameModel& game);
    static std::uint32_t kindColour(const GameModel& game);
    static std::string tipText(const GameModel& game);
};
