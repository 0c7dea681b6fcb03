/*
 * Sits between the welfare sections and the detail screen. Sections that report back call the
 * overrides here: height changes are settled inside the tab, while navigation goes on to
 * BTWelfareScrollDelegate. Build the view with create(), then give it a delegate and a game; the
 * sections exist only after setGameModel.
 */
#pragma once
// The welfare tab of a BT game's detail screen: eight sections stacked in one scroll view (welfare
// text, charge rebate, activities, introduction, servers, gifts, guides, recommended games); absent
// texts and empty activity or guide lists take no room.
#include <memory>
#include <string>

#include "data/ActModel.h"
#include "data/GiftModel.h"
#include "game/ChargeActView.h"
#include "game/GameInfoView.h"
#include "game/GameServerView.h"
#include "game/GiftView.h"
#include "game/RebateView.h"
#include "game/RecoGameView.h"
#include "game/WelfareTabScroll.h"
#include "game/WelfareView.h"

// What the screen must do for the tab: open another page or the login, with the record to show
// passed along where there is one. All the calls are pure virtual, so an implementer has to supply
// each.
class BTWelfareScrollDelegate {
public:
    virtual ~BTWelfareScrollDelegate() = default;
    virtual void btWelfareScroll_toApplyRebate() = 0;
    virtual void btWelfareScroll_toActDetail(std::shared_ptr<ActModel> act) = 0;
    virtual void btWelfareScroll_toLogin() = 0;
    virtual void btWelfareScroll_toBindMobile() = 0;
    virtual void btWelfareScroll_toMyGift() = 0;
    virtual void btWelfareScroll_toGiftDetail(std::shared_ptr<GiftModel> gift) = 0;
    virtual void btWelfareScroll_toGameDetail(std::shared_ptr<GameModel> game) = 0;
};

class BTWelfareScroll : public WelfareTabScroll,
                        public WelfareViewDelegate,
                        public RebateViewDelegate,
                        public ChargeActViewDelegate,
                        public GameInfoViewDelegate,
                        public GiftViewDelegate,
                        public RecoGameViewDelegate {
public:
    // Runs initScroll as well, which the constructor does not, so build the view through this.
    static std::shared_ptr<BTWelfareScroll> create(ui::Rect frame);
    explicit BTWelfareScroll(ui::Rect frame) : WelfareTabScroll(frame) {}

    // The sections are null until setGameModel and are replaced by new views at each call, so
    // don't keep copies of these pointers across it.
    std::shared_ptr<WelfareView> welfareView;
    std::shared_ptr<RebateView> rebateView;
    std::shared_ptr<ChargeActView> actView;
    std::shared_ptr<GameInfoView> infoView;
    std::shared_ptr<GameServerView> serverView;
    std::shared_ptr<GiftView> giftView;
    std::shared_ptr<ChargeActView> glView;
    std::shared_ptr<RecoGameView> recoView;
    // Weak, so the screen can own this view without a reference cycle.
    std::weak_ptr<BTWelfareScrollDelegate> delegate;
    void setDelegate(std::weak_ptr<BTWelfareScrollDelegate> d) { delegate = std::move(d); }

    // Accepts null, shown as an empty game. Sections that were expanded are back at their starting
    // heights afterwards.
    void setGameModel(std::shared_ptr<GameModel> model) override;
    // NO also brings the inner view back to its top.
    void setVcCanScroll(bool can) override;

    void showMoreWelfare(double height, const std::string& name) override;
    void showMoreRebate(double height, const std::string& name) override;
    void rebateView_toApply() override;
    void chargeActView_showMore(double height, const std::string& name, ChargeActView& view) override;
    void chargeActView_to_actDetail(std::shared_ptr<ActModel> act, ChargeActView& view) override;
    void gameInfoView_showMore(double height, const std::string& name) override;
    void gameServerView_showMore(double height, const std::string& name);
    void giftView_showMore(double height, const std::string& name) override;
    void giftView_toLogin() override;
    void giftView_toBindMobile() override;
    void giftView_toMyGift() override;
    void giftView_toGiftDetail(std::shared_ptr<GiftModel> gift) override;
    void recoGameView_to_gameDetial(std::shared_ptr<GameModel> game) override;
};
