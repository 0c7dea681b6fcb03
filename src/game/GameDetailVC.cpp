#include "game/GameDetailVC.h"

std::shared_ptr<ui::ViewController> GameDetailVC::detailFor(const GameModel& game) const {
    if (game.game_type != 1) return nullptr;
    auto vc = std::make_shared<GameDetailVC>();
    vc->setGameid(game.gameid);
    return vc;
}
