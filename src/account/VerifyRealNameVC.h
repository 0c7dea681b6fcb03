#pragma once
// "实名认证": the entry form while the real name or the ID number is missing, else the verified
// view. Stored values are shown only masked and cannot be edited.
#include <functional>
#include <memory>
#include <string>

#include "account/LoginVC.h"
#include "shell/BaseVC.h"

namespace ui {
class TextField;
class View;
}  // namespace ui

class VerifyRealNameVC : public BaseVC, public LoginVCDelegate {
public:
    VerifyRealNameVC() { setTitle("实名认证"); }
    std::function<void()> bindSuccessClick;
    void setBindSuccessClick(std::function<void()> block) { bindSuccessClick = std::move(block); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void getUserInfo();
    // What the read's reply builds (any reply is taken; the fuzz target feeds them).
    void userInfoReply(const Json& reply);
    void submit();
    void loginSuccess() override { getUserInfo(); }

private:
    void initSubview1();
    void initSubview2();
    // The white card with the two rows; returns its bottom.
    double buildCard(double top);
    void clearViews();

    std::string name;
    std::string idstr;
    std::shared_ptr<ui::TextField> nameText_;
    std::shared_ptr<ui::TextField> idText_;
    std::shared_ptr<ui::View> content_;
};
