#pragma once
// The detail screen of an H5 game: the discount screen without its download machinery. "开始玩"
// collects the game quietly and opens the player at once; the top bar has no download manager.
#include "game/MobGameDetailVC.h"

class H5GameDetailVC : public MobGameDetailVC {
public:
    void downGame() override;

protected:
    bool toastsShareRefusal() const override { return true; }
    bool showsDownloadManager() const override { return false; }
    bool logsCollectReply() const override { return true; }
    std::shared_ptr<ui::ViewController> detailFor(const GameModel& game) const override;
    void addMiddleButton(ui::View& bar) override;
};
