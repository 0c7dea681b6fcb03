#pragma once
// "提现": withdrawable gold moved to the bound bank card. The card comes first, then the balance;
// the amount (whole gold as typed, or the whole balance) shows what arrives after the 18 % fee; a
// confirmed withdrawal of at least 20 opens the summary page.
#include <memory>
#include <optional>
#include <string>

#include "account/LoginVC.h"
#include "platform/foundation/Json.h"
#include "platform/ui/TextField.h"
#include "points/BindBankCardVC.h"
#include "shell/BaseVC.h"

namespace ui {
class ImageView;
class Label;
class ScrollView;
}  // namespace ui

class TradeWithdrawVC : public BaseVC,
                        public BindBankCardVCDelegate,
                        public LoginVCDelegate,
                        public ui::TextFieldDelegate {
public:
    TradeWithdrawVC() { setTitle("提现"); }

    Json bankInfo;                              // the bound card once a reply showed one; never cleared
    std::optional<std::string> canWithdrawNum;  // the balance as text, none until it arrives
    std::shared_ptr<ui::TextField> numText;
    std::shared_ptr<ui::Label> numLab, expenseLab, bankLab;
    std::shared_ptr<ui::ImageView> arrImg;
    std::shared_ptr<ui::ScrollView> mainScroll;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // intergral_user_bank, then the balance after an "ok".
    void getBankCardInfo();
    void bankCardReply(const Json& reply);
    // user_ptb_balance.
    void getCanWithdrawGold();
    void balanceReply(const Json& reply);
    void textFieldDidChange();
    void withdrawAllGold();
    void to_bindBank();
    void containWithdraw();
    void bindBandCardSuccess() override;

    bool shouldChangeCharacters(ui::TextField& tf, ui::TextRange range, const std::string& replacement) override;

private:
    void initSubview();
    void addDownView();
    void showExpense();
    void withdraw(const std::string& amount);
    void withdrawReply(const Json& reply, const std::string& amount);

    bool withdrawing_ = false;  // a withdrawal is on its way
};
