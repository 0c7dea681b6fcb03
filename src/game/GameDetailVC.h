#pragma once
// The detail screen of a BT game: the discount screen's design on a grey page, a header 30 points
// taller (so the page pins at 300), collecting only for a signed-in user, refusals of the share
// shown, and recommended games of its own kind.
#include "game/MobGameDetailVC.h"

class GameDetailVC : public MobGameDetailVC {
protected:
    double headExtra() const override { return 30; }
    std::uint32_t pageGround() const override { return 0xF2F2F2; }
    bool collectNeedsUser() const override { return true; }
    bool toastsShareRefusal() const override { return true; }
    bool logsReloadFailure() const override { return false; }
    bool logsPackageUrl() const override { return true; }
    std::shared_ptr<ui::ViewController> detailFor(const GameModel& game) const override;
};
