#pragma once
// The gift section of the welfare tabs: the game's gift packs with their stock and one action each
// ("领取" claims in place, "淘号" asks for an issued code once the stock is gone, "查看" and packs
// not claimed in place open the gift detail screen), a contents pop-up per pack, and more than
// three packs behind "查看全部礼包". What needs a screen goes to the delegate, the welfare tab.
#include <memory>
#include <string>
#include <vector>

#include "data/GameModel.h"
#include "data/GiftModel.h"
#include "game/CheckAllBtn.h"
#include "platform/foundation/Json.h"
#include "platform/ui/View.h"
#include "welfare/GetSuccessView.h"

class GiftViewDelegate {
public:
    virtual ~GiftViewDelegate() = default;
    virtual void giftView_toLogin() {}
    virtual void giftView_toBindMobile() {}
    virtual void giftView_toMyGift() {}
    virtual void giftView_toGiftDetail(std::shared_ptr<GiftModel> gift) { (void)gift; }
    virtual void giftView_showMore(double height, const std::string& name) { (void)height; (void)name; }
};

class GiftView : public ui::View, public GetSuccessViewDelegate {
public:
    // -initWithFrame:gameModel:
    static std::shared_ptr<GiftView> create(ui::Rect frame, std::shared_ptr<GameModel> game);
    explicit GiftView(ui::Rect frame) : ui::View(frame) {}

    std::shared_ptr<GameModel> gameModel;
    std::vector<Json> giftAry;
    std::shared_ptr<ui::View> giftView;
    std::shared_ptr<CheckAllBtn> moreBtn;
    std::weak_ptr<GiftViewDelegate> delegate;
    void setDelegate(std::weak_ptr<GiftViewDelegate> d) { delegate = std::move(d); }

    // A row's action button (its index in the list).
    void lqClick(int index);
    // A row's "使用说明": the contents pop-up.
    void giftDetail(int index);
    void expandGift();
    // The header's "我的礼包", and the claim pop-up's.
    void getSuccessView_to_mygift() override;

private:
    void initSubview();
    void buildRows(std::size_t count);
    std::shared_ptr<ui::View> createView(int index, const GiftModel& gift);
    std::shared_ptr<GiftModel> giftAt(int index) const;
    void taoCard(const GiftModel& gift, std::weak_ptr<ui::View> host);
    void getCard(const GiftModel& gift, std::weak_ptr<ui::View> host);
};
