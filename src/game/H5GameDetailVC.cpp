/*
 * Replaces the download button with one that opens the game in the web player inside its own
 * navigation controller, after checking for a game and a logged-in user.
 */
#include "game/H5GameDetailVC.h"

#include "data/TempData.h"
#include "kit/Kit.h"
#include "platform/ui/Screen.h"
#include "shell/BaseNavVC.h"

void H5GameDetailVC::addMiddleButton(ui::View& bar) {
    downBtn = Kit::button({65, 12, ui::Screen::width() - 130, 40}, "开始玩", 18, 0xFFFFFF, 0xFF982C, 22);
    downBtn->setIdentifier("MobGameDetailVC.down");
    std::weak_ptr<H5GameDetailVC> weak = self<H5GameDetailVC>();
    downBtn->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->downGame();
    });
    bar.addSubview(downBtn);
}

void H5GameDetailVC::downGame() {
    if (!gameModel) return;
    if (!TempData::getuserdata()) return to_login();
    collectGame(1);  // playing adds the game to the collection; the reply is not awaited
    auto player = std::make_shared<H5PlayyingVC>();
    player->setGameUrl(gameModel->game_download);
    present(std::make_shared<BaseNavVC>(player), true, {});
}

std::shared_ptr<ui::ViewController> H5GameDetailVC::detailFor(const GameModel& game) const {
    // Types other than 3 get null here, so this class supplies a detail screen for H5 games alone.
    if (game.game_type != 3) return nullptr;
    auto vc = std::make_shared<H5GameDetailVC>();
    vc->setGameid(game.gameid);
    return vc;
}
