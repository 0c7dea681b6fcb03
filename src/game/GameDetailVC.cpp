/*
 * Connects the welfare tab of this screen to the handlers the class inherits: most
 * btWelfareScroll_ calls pass straight on to the gameWelfareScroll_ handler of the same purpose,
 * so a change there reaches this tab too.
 */
#include "game/GameDetailVC.h"

#include "data/TempData.h"

std::shared_ptr<ui::ViewController> GameDetailVC::detailFor(const GameModel& game) const {
    // Null for a game of another type, so a caller has to test the result.
    if (game.game_type != 1) return nullptr;
    auto vc = std::make_shared<GameDetailVC>();
    vc->setGameid(game.gameid);
    return vc;
}

std::shared_ptr<WelfareTabScroll> GameDetailVC::makeWelfareTab(ui::Rect frame) {
    auto tab = BTWelfareScroll::create(frame);
    tab->setDelegate(self<GameDetailVC>());
    return tab;
}

// ---- what the welfare tab asks for ----

void GameDetailVC::btWelfareScroll_toApplyRebate() {
    // Without user data the call ends at the login; nothing here resumes the rebate screen
    // afterwards.
    if (!TempData::getuserdata()) return to_login();
    push(std::make_shared<ChooseApplyGameTypeVC>());
}
void GameDetailVC::btWelfareScroll_toActDetail(std::shared_ptr<ActModel> act) { gameWelfareScroll_toActDetail(std::move(act)); }
void GameDetailVC::btWelfareScroll_toLogin() { to_login(); }
void GameDetailVC::btWelfareScroll_toBindMobile() { gameWelfareScroll_toBindMobile(); }
void GameDetailVC::btWelfareScroll_toMyGift() { gameWelfareScroll_toMyGift(gameModel); }
void GameDetailVC::btWelfareScroll_toGiftDetail(std::shared_ptr<GiftModel> gift) {
    gameWelfareScroll_toGiftDetail(std::move(gift));
}
void GameDetailVC::btWelfareScroll_toGameDetail(std::shared_ptr<GameModel> game) {
    gameWelfareScroll_toGameDetail(std::move(game));
}
