/*
 * Turns a kind number into a detail controller that already has its game id, and can push it on
 * the caller's navigation container.
 */
#include "home/DetailScreen.h"

#include "game/GameDetailVC.h"
#include "game/H5GameDetailVC.h"
#include "game/MobGameDetailVC.h"
#include "platform/ui/NavigationController.h"

std::shared_ptr<ui::ViewController> DetailScreen::forKind(std::int32_t kind, const std::string& gameid) {
    switch (kind) {
        case 1: {
            auto vc = std::make_shared<GameDetailVC>();
            vc->setGameid(gameid);
            return vc;
        }
        case 2: {
            auto vc = std::make_shared<MobGameDetailVC>();
            vc->setGameid(gameid);
            return vc;
        }
        case 3: {
            auto vc = std::make_shared<H5GameDetailVC>();
            vc->setGameid(gameid);
            return vc;
        }
        default: return nullptr;
    }
}

bool DetailScreen::push(ui::ViewController& from, std::int32_t kind, const std::string& gameid) {
    auto vc = forKind(kind, gameid);
    auto nav = from.navigationController();
    // Both are checked before anything is pushed: kind 4 gives no controller, and a screen outside
    // a navigation container gives no nav. A controller already built is then just released.
    if (!vc || !nav) return false;
    nav->push(vc, true);
    return true;
}
