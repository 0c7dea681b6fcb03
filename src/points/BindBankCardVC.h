#pragma once
// "我的银行卡": the one screen that binds a bank card to the account, for every screen that pays out
// to it (points withdrawal, gold withdrawal, recycling to a bank account). The bank comes from the
// server's list through the chooser; branch, card number twice and real name are typed; the mobile
// is confirmed with an SMS code. An accepted card tells the opener and pops the screen.
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"
#include "points/ChooseBankView.h"
#include "shell/BaseVC.h"

namespace ui {
class Button;
class Label;
class ScrollView;
class TextField;
}  // namespace ui
class CodeCountdown;

class BindBankCardVCDelegate {
public:
    virtual ~BindBankCardVCDelegate() = default;
    // The server accepted the card; called before the screen pops.
    virtual void bindBandCardSuccess() = 0;
};

class BindBankCardVC : public BaseVC, public ChooseBankViewDelegate {
public:
    std::weak_ptr<BindBankCardVCDelegate> delegate;
    void setDelegate(std::weak_ptr<BindBankCardVCDelegate> d) { delegate = std::move(d); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // intergral_bank_data: the banks the chooser offers.
    void getBankData();
    void bankDataReply(const Json& reply);
    // The bank field: the chooser when there are banks, else the list is asked again.
    void chooseBankClick();
    void chooseBank(const Json& bank) override;
    // get_code to the bound mobile, or to the typed one.
    void getCode();
    // "确认绑定": intergral_add_bank once both card numbers agree.
    void containBindBankCard();
    void bindReply(const Json& reply);

    std::vector<Json> bankAry;
    std::shared_ptr<ui::ScrollView> mainScroll;
    std::shared_ptr<ui::TextField> bankTypeText;
    std::shared_ptr<ui::TextField> bankNameText;
    std::shared_ptr<ui::Label> tipLab;
    std::shared_ptr<ui::TextField> cardNumText;
    std::shared_ptr<ui::TextField> cardNumText1;
    std::shared_ptr<ui::TextField> nameText;
    std::shared_ptr<ui::TextField> mobileText;
    std::shared_ptr<ui::TextField> codeText;
    std::shared_ptr<ui::Button> codeBtn;

private:
    void initSubview();
    std::shared_ptr<ui::TextField> addRow(double y, const std::string& caption, const std::string& placeholder,
                                          const std::string& identifier, bool numbers);
    // The bound mobile of the session user, empty when none.
    static std::string boundMobile();

    std::shared_ptr<CodeCountdown> countdown_;
    std::shared_ptr<ChooseBankView> chooser_;
};
