#pragma once
// "金币充值": six preset amounts or one of the user's own (whole yuan, 10 to 99999), WeChat (the
// companion app) or Alipay, and "确认支付", which asks the server for an order (`pay_order`) and
// hands it over. Paid, the balance is refreshed and the success pop-up offers the gold ledger.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/Json.h"
#include "platform/ui/TextField.h"
#include "shell/BaseVC.h"
#include "welfare/ChargeSuccView.h"

namespace ui {
class Button;
class ImageView;
class Label;
class ScrollView;
class View;
}  // namespace ui

class PlatGoldChargeVC : public BaseVC, public ui::TextFieldDelegate, public ChargeSuccViewDelegate {
public:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // 0 none, 1 WeChat (ordered as paytype 10), 2 Alipay (paytype 2).
    int payType = 0;
    // 0 nothing, 1 a preset, 2 the custom field.
    int chooseType = 0;
    std::string money;

    void btnClick(const std::shared_ptr<ui::Button>& btn);
    void btnClick1(const std::shared_ptr<ui::Button>& btn);
    void chargeNow();
    void setGold();
    void to_login();
    void chargeSuccView_to_detail(int type) override;

    bool textFieldShouldBeginEditing(ui::TextField& tf) override;
    bool shouldChangeCharacters(ui::TextField& tf, ui::TextRange range, const std::string& replacement) override;
    void textFieldDidEndEditing(ui::TextField& tf) override;

    // The whole yuan an amount text stands for: digits only, else 0.
    static std::int64_t yuanOf(const std::string& text);

private:
    void initSubview();
    void addChargeView();
    void setGoldLabel();
    std::shared_ptr<ui::Button> createBtn(const std::string& title, int index, double width);
    std::shared_ptr<ui::Button> createBtn1(const std::string& title, const std::string& image, int tag, double width);
    void order(int paytype, const std::string& amount);
    void paid(const std::string& amount);
    void setPaying(bool paying);

    std::shared_ptr<ui::ScrollView> mainScroll;
    std::shared_ptr<ui::View> chargeView;
    std::shared_ptr<ui::TextField> zdyText;
    std::shared_ptr<ui::Label> goldLab;
    std::shared_ptr<ui::ImageView> img2;
    std::shared_ptr<ui::Button> payBtn_;
};
