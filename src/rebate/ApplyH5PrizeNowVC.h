#pragma once
// "奖励申请": the form with which a user claims the prize of one discount or H5 game for one charge
// day. It shows what the list's row fixes (game, account, day, claimable amount), asks for the game
// server, the role name, the role id where the game wants one and a remark, offers earlier servers
// and roles through the history picker, and sends the application unchecked: the server decides.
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

class CaptionedRow;

class ApplyH5PrizeNowVC : public BaseVC,
                          public HistoryViewDelegate,
                          public TrumpetViewDelegate,
                          public ui::TextViewDelegate {
public:
    ApplyH5PrizeNowVC() { setTitle("奖励申请"); }

    Json gameDic;                // the list's row: the game's keys and the day's
    std::int32_t game_type = 0;  // 2 discount, 3 H5
    void setGameDic(Json d) { gameDic = std::move(d); }
    void setGame_type(std::int32_t t) { game_type = t; }

    std::shared_ptr<ui::ScrollView> mainScroll;
    std::shared_ptr<ui::TextField> gameText;
    std::shared_ptr<ui::TextField> accText;
    std::shared_ptr<ui::TextField> timeText;
    std::shared_ptr<ui::TextField> numText;
    std::shared_ptr<ui::Label> numLab;
    std::shared_ptr<ui::TextField> serverText;
    std::shared_ptr<ui::TextField> nameText;
    std::shared_ptr<ui::TextField> idText;  // none when the game asks for no role id
    std::shared_ptr<ui::TextView> remarkView;
    std::shared_ptr<PlaceholderLabel> placeLab;
    std::shared_ptr<ui::View> downView;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void submitApply();
    void to_history();
    void clearNum();
    void getTrumpet() {}

    void chooseHistoryAcc(const Json& entry) override;
    void chooseTrumpet(const Json& entry) override;
    void textViewDidChange(ui::TextView& tv) override;

private:
    void initSubview();
    // One captioned row of the form, 40 high across the width less 10 at each side.
    std::shared_ptr<CaptionedRow> createView(double y, const std::string& caption, const std::string& placeholder,
                                             double fieldEnd = 5);
    std::string row(const char* key) const;
    bool submitting_ = false;
};
