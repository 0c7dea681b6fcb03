#pragma once
// "我的优惠券", the coupon page of the user centre: the unused, used and expired coupons
// (coupon_record, ten a page) under four top buttons, the fourth of which opens the exchange-code
// page ("兑换礼券"). A row shows how its coupon is used and leads to the coupon's game.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "account/LoginVC.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "shell/BaseVC.h"
#include "welfare/MobUseActionView.h"

class CardModel;
class PagedList;

class MobCouponVC : public BaseVC,
                    public LoginVCDelegate,
                    public MobUseActionViewDelegate,
                    public ui::TableViewDataSource,
                    public ui::TableViewDelegate {
public:
    MobCouponVC() { setTitle("我的优惠券"); }

    // The container re-frames it (below the 65-high header).
    std::shared_ptr<ui::TableView> couponTable;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void getCoupon();
    void btnClick(ui::Button& sender);
    void exchageCard();
    void containExchage();
    void loginSuccess() override;
    void to_game(std::shared_ptr<CardModel> model) override;
    void to_useAction(std::shared_ptr<CardModel> model);

    int numberOfRows(ui::TableView& tv, int section) override;
    ui::TableViewCellPtr cellForRow(ui::TableView& tv, ui::IndexPath path) override;
    void didSelectRow(ui::TableView& tv, ui::IndexPath path) override;

    // What the chosen list is: "unused", "used" or "expired"; 1, 2 or 3.
    const std::string& listType() const { return list_type; }
    std::int32_t chosen() const { return showType; }

private:
    void initSubview();
    void addExchangeView();
    void showBindGate();
    void received(int page, const Json& data);
    std::shared_ptr<ui::Button> createBtn(const std::string& title);
    void setChosen(ui::Button& btn, bool chosen);

    std::vector<std::shared_ptr<CardModel>> couponAry;
    std::string list_type = "unused";
    std::int32_t showType = 1;
    double btnW = 0;
    std::shared_ptr<ui::Button> unusedBtn, usedBtn, expiryBtn, exchangeBtn;
    std::shared_ptr<ui::ImageView> noneImg;
    std::shared_ptr<ui::View> exchangeView;
    std::shared_ptr<ui::TextField> codeText;
    std::shared_ptr<PagedList> paging_;
};
