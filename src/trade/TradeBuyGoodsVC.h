#pragma once
// "购买商品": one listing paid for by Alipay or WeChat pay (the companion app). "确认支付" asks the
// server for an order (`trade_goods_order`) and hands it over; paid, the opener hears `buySuccess`
// and the success page follows; not paid, "支付失败" and the order is cancelled
// (`trade_pay_cancel`). The screen runs no timer: the order's lifetime is the server's.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "account/LoginVC.h"
#include "data/GoodsModel.h"
#include "platform/foundation/Json.h"
#include "shell/BaseVC.h"

namespace ui {
class Button;
class ImageView;
class Label;
class ScrollView;
}  // namespace ui

class TradeBuyGoodsVC : public BaseVC, public LoginVCDelegate {
public:
    TradeBuyGoodsVC() { setTitle("购买商品"); }

    std::shared_ptr<GoodsModel> goodsModel;
    std::string pic;
    std::int32_t is_showAlert = 0;  // 1: the buyer's rules over the screen when it is built
    std::function<void()> buySuccess;
    std::int32_t pay_type = 1;  // 1 Alipay, 4 WeChat pay
    std::string out_trade_no;   // the latest order's number, "" until one arrives

    void setGoodsModel(std::shared_ptr<GoodsModel> g) { goodsModel = std::move(g); }
    void setPic(const std::string& p) { pic = p; }
    void setIs_showAlert(std::int32_t v) { is_showAlert = v; }
    void setBuySuccess(std::function<void()> f) { buySuccess = std::move(f); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void to_zfb();
    void to_wx();
    void pay();
    void cancelPay();
    void loginSuccess() override;

    std::shared_ptr<ui::ScrollView> mainScroll;
    std::shared_ptr<ui::ImageView> gameImg, tickImg;
    std::shared_ptr<ui::Label> titleLab, nameLab, numLab, payNumLab;
    std::shared_ptr<ui::Button> zfbBtn, wxBtn, payBtn;

private:
    void initSubview();
    void addDownView();
    std::shared_ptr<ui::Button> createBtn(const std::string& title, const std::string& image, double y);
    void markChosen(const std::shared_ptr<ui::Button>& row);
    void alipay();
    void weixinPay();
    // The order reply of either road; the order's `data` when it may be handed over.
    const Json* ordered(const Json& reply, bool alipayRoad);
    void paid();
    void failed();
    void setOrdering(bool ordering);

    bool cancelAfterLogin_ = false;  // a cancel was refused for an expired login
};
