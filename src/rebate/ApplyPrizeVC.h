#pragma once
// "BT返利申请": the form with which a user applies for the rebate of one BT game, sub-account and
// recharge day. It shows what the server knows of the recharge, asks for the game server, the role
// name, the role id when the game wants one, the prop reward (written on its own page) and a remark,
// and sends the application; earlier servers and roles come from the history picker. Applying
// again (verifyInfo 1) starts from the earlier application's texts.
#include <cstdint>
#include <memory>
#include <string>

#include "kit/PlaceholderLabel.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "rebate/HistoryViewDelegate.h"
#include "rebate/TrumpetViewDelegate.h"
#include "shell/BaseVC.h"

class ApplyModel;

class ApplyPrizeVC : public BaseVC,
                     public HistoryViewDelegate,
                     public TrumpetViewDelegate,
                     public ui::TextViewDelegate {
public:
    ApplyPrizeVC() { setTitle("BT返利申请"); }

    std::shared_ptr<ApplyModel> applyModel;
    std::string apply_id;  // "0" for a new application (set when the opener set nothing)
    std::int32_t verifyInfo = 0;
    void setApplyModel(std::shared_ptr<ApplyModel> m) { applyModel = std::move(m); }
    void setApply_id(const std::string& id) { apply_id = id; }
    void setVerifyInfo(std::int32_t v) { verifyInfo = v; }

    std::shared_ptr<ui::ScrollView> mainScroll;
    std::shared_ptr<ui::TextField> gameText;
    std::shared_ptr<ui::TextField> accText;
    std::shared_ptr<ui::TextField> timeText;
    std::shared_ptr<ui::TextField> numText;
    std::shared_ptr<ui::Label> numLab;
    std::shared_ptr<ui::TextField> serverText;
    std::shared_ptr<ui::TextField> nameText;
    std::shared_ptr<ui::TextField> idText;  // none when the game asks for no role id
    std::shared_ptr<ui::TextField> propText;
    std::shared_ptr<ui::TextView> remarkView;
    std::shared_ptr<PlaceholderLabel> placeLab;

    // Typing limits in UTF-16 units; texts set from the history or the earlier application are not cut.
    static constexpr std::size_t serverLimit = 10;
    static constexpr std::size_t nameLimit = 10;
    static constexpr std::size_t idLimit = 50;
    static constexpr std::size_t remarkLimit = 50;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void submitApply();
    void to_history();
    // What a history reply of any shape does: the picker over the container, or a toast.
    void historyReply(const Json& reply);
    void to_lesson();
    void clearNum();
    void getTrumpet() {}
    // The prop field: opens the prop page instead of a keyboard.
    void to_prop();

    void chooseHistoryAcc(const Json& entry) override;
    void chooseTrumpet(const Json& entry) override;
    void textViewDidChange(ui::TextView& tv) override;

private:
    void initSubview();
    bool submitting_ = false;
};
