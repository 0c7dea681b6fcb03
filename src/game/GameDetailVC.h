#pragma once
// The detail screen of a BT game: the discount screen's design on a grey page, a header 30 points
// taller (so the page pins at 300), collecting only for a signed-in user, refusals of the share
// shown, and recommended games of its own kind.
#include "game/BTWelfareScroll.h"
#include "game/MobGameDetailVC.h"

class GameDetailVC : public MobGameDetailVC, public BTWelfareScrollDelegate {
public:
    void btWelfareScroll_toApplyRebate() override;
    void btWelfareScroll_toActDetail(std::shared_ptr<ActModel> act) override;
    void btWelfareScroll_toLogin() override;
    void btWelfareScroll_toBindMobile() override;
    void btWelfareScroll_toMyGift() override;
    void btWelfareScroll_toGiftDetail(std::shared_ptr<GiftModel> gift) override;
    void btWelfareScroll_toGameDetail(std::shared_ptr<GameModel> game) override;

protected:
    double headExtra() const override { return 30; }
    std::uint32_t pageGround() const override { return 0xF2F2F2; }
    bool collectNeedsUser() const override { return true; }
    bool toastsShareRefusal() const override { return true; }
    bool logsReloadFailure() const override { return false; }
    bool logsPackageUrl() const override { return true; }
    std::shared_ptr<ui::ViewController> detailFor(const GameModel& game) const override;
    std::shared_ptr<WelfareTabScroll> makeWelfareTab(ui::Rect frame) override;
};
