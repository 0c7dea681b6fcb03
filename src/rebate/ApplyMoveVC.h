#pragma once
// The transfer application form of one reward tier: what the tier gives, how it is delivered, its
// requirement and the rules, then the role that receives it (a sub-account chosen in the picker, the
// server, the role name and id). The server judges every value. A success tells every transfer home
// and returns past the game's detail.
#include <memory>
#include <string>

#include "platform/foundation/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "rebate/MoveGameSubAccountViewDelegate.h"
#include "shell/BaseVC.h"

class MoveGameSubAccountView;

class ApplyMoveVC : public BaseVC, public MoveGameSubAccountViewDelegate {
public:
    std::string index_id;  // the tier, sent as id
    void setIndex_id(const std::string& id) { index_id = id; }

    Json subAccountAry;  // null until loaded, and when the reply's list is null
    std::string xh_uid;  // the chosen sub-account's uid

    std::shared_ptr<ui::Label> titleLab;
    std::shared_ptr<ui::ScrollView> mainScroll;
    std::shared_ptr<ui::TextField> accountTF;
    std::shared_ptr<ui::TextField> subAccountTF;
    std::shared_ptr<ui::TextField> serverTF;
    std::shared_ptr<ui::TextField> roleNameTF;
    std::shared_ptr<ui::TextField> roleIdTF;
    std::shared_ptr<ui::Button> submitBtn;
    std::shared_ptr<MoveGameSubAccountView> subAccountView;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void getApplyInfo();
    void initSubview(const Json& reward_provide, const Json& info);
    void moreNum();
    void chooseSubAccount(const Json& subAccount) override;
    void submitInfo();
    void to_service();
    void infoReply(const Json& reply);    // apply_transfer_reward
    void submitReply(const Json& reply);  // apply_transfer_do

    bool isSubmitting() const { return submitting_; }

private:
    std::shared_ptr<ui::View> createView(ui::Rect frame, const std::string& title);

    bool submitting_ = false;
};
