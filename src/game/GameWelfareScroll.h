/*
 * Declares a scroll view that sits between its sections and the screen that owns it. It implements
 * the delegate interfaces of the charge, information, gift and recommendation sections, so their
 * taps and height changes come to it. What has to open another screen has a matching callback in a
 * delegate interface of its own, which takes the game, activity or gift concerned. A new game
 * comes in through the overridden setter.
 */
#pragma once
// The welfare tab of the discount and H5 detail screens: a block of one-line welfare rows (account
// recycling or a discount, the time-limited task, vouchers, the exclusive activities), then the
// introduction, the servers, the gifts, the guides and the recommended games.
#include <memory>
#include <string>
#include <vector>

#include "data/ActModel.h"
#include "data/GameModel.h"
#include "data/GiftModel.h"
#include "game/ChargeActView.h"
#include "game/GameInfoView.h"
#include "game/GameServerView.h"
#include "game/GiftView.h"
#include "game/RecoGameView.h"
#include "game/WelfareTabScroll.h"
#include "platform/ui/AttributedString.h"

// Every callback has an empty body, so an implementer overrides just those it needs. A callback
// left out is silently ignored, and marking the implementations with override lets the compiler
// catch a misspelt name.
class GameWelfareScrollDelegate {
public:
    virtual ~GameWelfareScrollDelegate() = default;
    virtual void gameWelfareScroll_toTask(std::shared_ptr<GameModel>) {}
    virtual void gameWelfareScroll_toIntroduceDiscount() {}
    virtual void gameWelfareScroll_toAccountRecovery(std::shared_ptr<GameModel>) {}
    virtual void gameWelfareScroll_toApplyPrize(std::shared_ptr<GameModel>) {}
    virtual void gameWelfareScroll_toActDetail(std::shared_ptr<ActModel>) {}
    virtual void gameWelfareScroll_toLogin() {}
    virtual void gameWelfareScroll_toBindMobile() {}
    virtual void gameWelfareScroll_toMyGift(std::shared_ptr<GameModel>) {}
    virtual void gameWelfareScroll_toGiftDetail(std::shared_ptr<GiftModel>) {}
    virtual void gameWelfareScroll_toGameDetail(std::shared_ptr<GameModel>) {}
    virtual void gameWelfareScroll_toGameVochers(std::shared_ptr<GameModel>) {}
};

class GameWelfareScroll : public WelfareTabScroll,
                          public ChargeActViewDelegate,
                          public GameInfoViewDelegate,
                          public GiftViewDelegate,
                          public RecoGameViewDelegate {
public:
    // The scroll has to be owned by a shared_ptr, because a section such as GiftView keeps its
    // delegate as a weak_ptr.
    static std::shared_ptr<GameWelfareScroll> create(ui::Rect frame);
    explicit GameWelfareScroll(ui::Rect frame) : WelfareTabScroll(frame) {}

    std::shared_ptr<ui::View> couponView;
    std::vector<std::shared_ptr<ActModel>> actAry;
    std::shared_ptr<GameInfoView> infoView;
    std::shared_ptr<GameServerView> serverView;
    std::shared_ptr<GiftView> giftView;
    std::shared_ptr<ChargeActView> glView;
    std::shared_ptr<RecoGameView> recoView;
    // Held weakly so that the owning screen and this view do not keep each other alive; lock it
    // before each use.
    std::weak_ptr<GameWelfareScrollDelegate> delegate;
    void setDelegate(std::weak_ptr<GameWelfareScrollDelegate> d) { delegate = std::move(d); }

    void setGameModel(std::shared_ptr<GameModel> model) override;

    // The limited-discount row's text with its two accent ranges.
    static ui::AttributedString limitedDiscountText(const GameModel& game);

    // Row taps.
    void toAccountRecovery();
    void toIntroduceDiscount();
    void toTask();
    void toGameVochers();
    void actClick(int tag);

    void chargeActView_showMore(double height, const std::string& name, ChargeActView& view) override;
    void chargeActView_to_actDetail(std::shared_ptr<ActModel> act, ChargeActView& view) override;
    void chargeActView_toH5ApplyPrize(ChargeActView& view) override;
    void gameInfoView_showMore(double height, const std::string& name) override;
    // Without override, since the base list has no delegate interface for the server section; the
    // compiler will not report a signature that drifts from its caller.
    void gameServerView_showMore(double height, const std::string& name);
    // The height is a signed change, not a total: with five packs GiftView sends 5 * 80 - 240 =
    // 160 on expanding and -160 on collapsing.
    void giftView_showMore(double height, const std::string& name) override;
    void giftView_toLogin() override;
    void giftView_toBindMobile() override;
    void giftView_toMyGift() override;
    void giftView_toGiftDetail(std::shared_ptr<GiftModel> gift) override;
    void recoGameView_to_gameDetial(std::shared_ptr<GameModel> game) override;

private:
    double buildCouponView();
};
