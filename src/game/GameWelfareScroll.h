#pragma once
// The welfare tab of the detail screens, least form: the game's description in an inner scroll view
// that keeps the nested-scroll rule (locked at its top until the page pins; dragged back to its top
// it locks itself and posts leaveTop).
#include <memory>
#include <string>

#include "data/ActModel.h"
#include "data/GameModel.h"
#include "data/GiftModel.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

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

class GameWelfareScroll : public ui::View, public ui::ScrollViewDelegate {
public:
    static std::shared_ptr<GameWelfareScroll> create(ui::Rect frame);
    explicit GameWelfareScroll(ui::Rect frame) : ui::View(frame) {}

    std::weak_ptr<GameWelfareScrollDelegate> delegate;
    std::shared_ptr<GameModel> gameModel;
    std::shared_ptr<ui::ScrollView> mainScroll;
    bool vcCanScroll = false;

    void setDelegate(std::weak_ptr<GameWelfareScrollDelegate> d) { delegate = std::move(d); }
    void setGameModel(std::shared_ptr<GameModel> model);
    void setVcCanScroll(bool can);
    // Resizes the tab and its inner scroll view.
    void setPageSize(ui::Size size);

    void scrollViewDidScroll(ui::ScrollView& sv) override;

private:
    std::shared_ptr<ui::Label> des_;
};
