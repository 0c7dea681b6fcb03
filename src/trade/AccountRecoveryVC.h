#pragma once
// "账号回收": sub-accounts of one game handed back to the platform. The user picks sub-accounts (the
// chooser), sees their charge total and the proceeds at the game's ratio, takes the proceeds as
// gold or as a withdrawal to the bound bank card, and confirms in a popup; a success opens the
// result page. The bar button "回收记录" opens the records.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kit/Money.h"
#include "platform/foundation/Json.h"
#include "points/BindBankCardVC.h"
#include "shell/BaseVC.h"

namespace ui {
class Button;
class ImageView;
class Label;
class ScrollView;
class View;
}  // namespace ui
class ContainAccountReoveryView;
class RecoveryModel;

class AccountRecoveryVC : public BaseVC, public BindBankCardVCDelegate {
public:
    AccountRecoveryVC() { setTitle("账号回收"); }

    // Set by the opener.
    std::string gameid;
    std::string gamename;
    std::int32_t recycle_discount = 0;  // percent
    void setGameid(const std::string& id) { gameid = id; }
    void setGamename(const std::string& n) { gamename = n; }
    void setRecycle_discount(std::int32_t d) { recycle_discount = d; }

    std::string xh_username;  // chosen user names joined with ","
    std::int32_t type = 2;    // 2 gold, 1 withdrawal to the bank card
    Money chargeNum;
    Money canGetNum;
    std::vector<std::shared_ptr<RecoveryModel>> chosedAry;
    std::shared_ptr<ContainAccountReoveryView> cView;

    std::shared_ptr<ui::ScrollView> mainScroll;
    std::shared_ptr<ui::Label> subAccountLab, chargeLab, getGoldLab, lab3, lab4, bankLab;
    std::shared_ptr<ui::Button> goldBtn, withdrawBtn, bindBankBtn;
    std::shared_ptr<ui::ImageView> tickImg;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void to_recoveryRecord();
    void to_chooseSubAccount();
    // What the chooser hands back.
    void chose(const std::vector<std::shared_ptr<RecoveryModel>>& choice);
    void to_gold();
    void to_withdraw();
    void to_bindBank();
    void containRecovery();
    // intergral_user_bank; its reply looks at `type` when it arrives.
    void getBankCardInfo();
    void bankCardReply(const Json& reply);
    void bindBandCardSuccess() override;
    // boutique_xh_recycle of the current choice.
    void recycle();
    void recycleReply(const Json& reply);

    // Whether the game's charges are counted only from 8 April (game ids up to 6000).
    bool chargeNoted() const;

private:
    void initSubview();
    void addScrollView();
    std::shared_ptr<ui::Label> createView(double y, const std::string& caption, const std::string& content);
    void showCharge();
    void choosePayout(bool gold);
    // A withdrawal goes out only at its minimum and to a card on show; says why not otherwise.
    bool withdrawalAllowed() const;

    bool cardShown_ = false;  // the payee line shows a bound card
    bool recycling_ = false;  // a recycle request is on its way
};
