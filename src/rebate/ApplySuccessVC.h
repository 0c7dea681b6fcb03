#pragma once
// "申请详情": one BT rebate application as the server has it: a coloured header for its state, a card
// with what the user submitted, and what the state allows (customer service, withdrawing a waiting
// application with a reason, applying again after a failure or a withdrawal). The system bar is
// hidden; a translucent bar over the header fades in as the page scrolls.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "account/LoginVC.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "shell/BaseVC.h"
#include "shell/NavView.h"

class ApplyModel;
class CancelApplyView;

class ApplySuccessVC : public BaseVC, public ui::ScrollViewDelegate, public LoginVCDelegate {
public:
    ApplySuccessVC() { setTitle("申请详情"); }

    std::string aid;           // sent as apply_id
    std::int32_t comeType = 0;  // 0 from the records list, 1 right after submitting
    std::function<void()> cancelApplyClick;
    void setAid(const std::string& a) { aid = a; }
    void setComeType(std::int32_t t) { comeType = t; }
    void setCancelApplyClick(std::function<void()> f) { cancelApplyClick = std::move(f); }

    std::shared_ptr<ApplyModel> applyModel;  // the loaded record
    std::int32_t showType = 0;               // 1 to 5 from the record's status
    std::shared_ptr<ui::ScrollView> mainScroll;
    std::shared_ptr<NavView> navView;
    std::shared_ptr<ui::Button> questionBtn;
    std::shared_ptr<CancelApplyView> cancelView;  // the open withdrawal sheet

    // The display state of a status: 10 -> 1, 1 -> 2, 2 -> 3, -2 -> 4, any other -> 5.
    static std::int32_t showTypeFor(std::int32_t status);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void back() override;

    void getDetail();
    // What the loaded detail and the withdrawal reasons do to the screen, whatever their shape.
    void detailReply(const Json& reply);
    void reasonsReply(const Json& reply);
    void loginSuccess() override;
    void cancelApply();
    void cancelApply1(const std::optional<std::string>& rmk_id);
    void to_reApply();
    void to_question();
    void to_service();

    void scrollViewDidScroll(ui::ScrollView& sv) override;

private:
    void initSubview();
    // Builds the page from the loaded record: header, card, bottom actions.
    void showRecord();
    double addHeader();
    double initSubview1(double top);
    double addDownView(double top);
    void colourBar(bool dark);

    bool revoking_ = false;
};
