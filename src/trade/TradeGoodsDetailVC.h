#pragma once
// "商品详情": one listing with its game, state and times, sub-account, price, texts, second password
// and screenshots, up to three other listings of its game, and the bottom bar with the state and
// what the viewer may do (the seller changes, reprices or takes it off; a buyer buys or learns how
// to use a bought role).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "account/LoginVC.h"
#include "data/GoodsModel.h"
#include "kit/KeyboardAvoidanceOff.h"
#include "platform/foundation/Json.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PhotoBrowser.h"
#include "platform/ui/TableView.h"
#include "shell/BaseVC.h"

class TradeGoodsDetailVC : public BaseVC,
                           public LoginVCDelegate,
                           public ui::TableViewDataSource,
                           public ui::TableViewDelegate,
                           public ui::PhotoBrowserDelegate {
public:
    using MoreGameGoods = std::function<void(const std::string& gamename, const std::string& gameid)>;
    TradeGoodsDetailVC();

    std::int32_t gid = 0;
    std::string goods_pic;
    std::int32_t moreFlag = 0;
    MoreGameGoods moreGameGoodsClick;
    void setGid(std::int32_t g) { gid = g; }
    void setGoods_pic(const std::string& p) { goods_pic = p; }
    void setMoreFlag(std::int32_t f) { moreFlag = f; }
    void setMoreGameGoodsClick(MoreGameGoods f) { moreGameGoodsClick = std::move(f); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void getGoodsDetail();
    void getGoodsList();
    void addHeadView();
    void addDownView();
    void to_gameDetail();
    void moreGameGoods();
    void tapHandle(int index);
    void loginSuccess() override;

    // The bar's actions.
    void btnClick(int tag);
    void stateClick();
    void to_description();
    void to_modifyGoodsInfo();
    void modifyPrice();
    void offShelfGoods();
    void to_buy();
    void buyAccountRightNow();
    void to_login();

    // The time line, the second-password line and the bar's state text of a listing.
    static std::string timeLine(const GoodsModel& g);
    static std::string passwordLine(const GoodsModel& g);  // empty: no line
    struct Bar {
        std::string state;        // empty: none
        bool closedText = false;  // the red "该游戏暂不支持账号交易"
        bool underlined = false;  // the refused state, a link to the rules
        std::vector<int> buttons; // tags, left to right
        std::string wide;         // "确认购买" or "角色已出售"; empty: none
    };
    static Bar barFor(const GoodsModel& g);
    // The take-off question: the short title for a pending listing, else the warning about the wait;
    // "下架" runs `off`, "暂不下架" only closes.
    static std::shared_ptr<ui::AlertController> offShelfAlert(std::int32_t status, std::function<void()> off);

    int numberOfRows(ui::TableView& tv, int section) override;
    ui::TableViewCellPtr cellForRow(ui::TableView& tv, ui::IndexPath p) override;
    void didSelectRow(ui::TableView& tv, ui::IndexPath p) override;
    ui::ImagePtr placeholderImageForIndex(ui::PhotoBrowser& b, int index) override;

    std::shared_ptr<GoodsModel> goodsModel;
    std::vector<Json> goodsAry;
    std::shared_ptr<ui::TableView> tradeTable;
    std::shared_ptr<ui::View> headView;
    std::shared_ptr<ui::Label> priceLab;
    std::shared_ptr<ui::View> imgView;
    std::vector<std::shared_ptr<ImageModel>> picAry;
    std::shared_ptr<ui::View> downView;

private:
    void buildPictures(double top);
    void refused(const Json& reply);
    void showPrice(const std::string& price);

    KeyboardAvoidanceOff avoidance_;
};
