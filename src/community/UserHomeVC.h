#pragma once
// A user's home page: the header, three ranking rows and the footer "我的游戏人生". One instance is
// the root of the "我的" tab and always shows the signed-in user (mode 0); community screens push
// others, for the signed-in user (mode 1) or anyone else (mode 2). It reloads on every appearance.
#include <cstdint>
#include <memory>
#include <vector>

#include "account/LoginVC.h"
#include "community/UserFooterView.h"
#include "community/UserHeaderView.h"
#include "platform/foundation/Json.h"
#include "platform/ui/TableView.h"
#include "shell/BaseVC.h"

class UserModel;

class UserHomeVC : public BaseVC,
                   public ui::TableViewDataSource,
                   public ui::TableViewDelegate,
                   public UserHeaderViewDelegate,
                   public UserFooterViewDelegate,
                   public LoginVCDelegate {
public:
    // 0 the tab root, 1 the signed-in user's page pushed, 2 another user's page.
    std::int32_t otherUser = 0;
    std::int32_t uid = 0;  // the shown user; 0 on the tab root
    void setOtherUser(std::int32_t v) { otherUser = v; }
    void setUid(std::int32_t v) { uid = v; }

    // The page's user from the last home reply; never the session user.
    std::shared_ptr<UserModel> userModel;
    // Set whenever this screen presents the login screen: the tab root then goes to "首页".
    bool jumpToHome = false;
    std::shared_ptr<ui::TableView> userTable;
    std::shared_ptr<UserHeaderView> headView;
    std::shared_ptr<UserFooterView> footView;
    Json dict1, dict2, dict3;
    std::vector<Json> dataAry;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    int numberOfRows(ui::TableView& tv, int section) override;
    ui::TableViewCellPtr cellForRow(ui::TableView& tv, ui::IndexPath path) override;
    void didSelectRow(ui::TableView& tv, ui::IndexPath path) override;

    void userHeaderView_bgHeight(double height) override;
    void userHeaderView_toMine() override;
    void userHeaderView_toShop() override;
    void userHeaderView_toTask() override;
    void userHeaderView_btnClick(std::int32_t index) override;
    void userFooterView_btnClick(std::int32_t index) override;
    void loginSuccess() override;

private:
    void getUserData();
    void getOtherUserData();
    void showReply(const Json& reply);
    void setViewData();
    void buildRows();
    void presentLogin();
    // Clears jumpToHome and goes to "首页" once nothing is presented over the tab bar.
    void switchToHome();
    void switchWhenNothingPresented();
    void push(const std::shared_ptr<ui::ViewController>& vc);
};
