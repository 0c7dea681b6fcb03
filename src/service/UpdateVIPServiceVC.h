#pragma once
// "升级VIP服务": the form through which a level-1 user upgrades to the one-to-one VIP service. It
// shows the user name, whether the real name is verified and the novice tasks are finished, and
// asks for the WeChat and QQ accounts; "提交保存" sends vip_kefu_apply once all four are there, tells
// the opener (saveClick) and pops.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "account/LoginVC.h"
#include "platform/foundation/Json.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "shell/BaseVC.h"

class UpdateVIPServiceVC : public BaseVC, public LoginVCDelegate {
public:
    UpdateVIPServiceVC() { setTitle("升级VIP服务"); }

    std::int32_t newTask = 0;
    std::int32_t realNameVerify = 0;
    // The two state rows act as links and never take the keyboard.
    std::shared_ptr<ui::TextField> taskText;
    std::shared_ptr<ui::TextField> birthText;
    std::shared_ptr<ui::TextField> wxText;
    std::shared_ptr<ui::TextField> qqText;
    std::shared_ptr<ui::ScrollView> mainScroll;
    std::function<void()> saveClick;
    void setSaveClick(std::function<void()> block) { saveClick = std::move(block); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void getNewTaskInfo();
    void getUserInfo();
    void saveInfo();
    void loginSuccess() override { getNewTaskInfo(); }

private:
    void initSubview();
    std::shared_ptr<ui::View> createView(const std::string& label, double y);
    void addArrow(const std::shared_ptr<ui::View>& row);
    void toRealName();
    void toNoviceTask();
    void taskReply(const Json& reply);
    void userReply(const Json& reply);
};
