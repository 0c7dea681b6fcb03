#pragma once
// The shareable snapshot of a user's home: the home header as another user sees it, the user's
// journey as speech bubbles on a time line, and on "立即分享" the whole list with a QR footer drawn
// into one picture for the share panel. A successful WeChat share of it is reported to the server.
#include <memory>
#include <string>
#include <vector>

#include "account/LoginVC.h"
#include "community/UserHeaderView.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"
#include "shell/BaseVC.h"

class UserModel;

class ShareUserHomeVC : public BaseVC,
                        public ui::TableViewDataSource,
                        public ui::TableViewDelegate,
                        public UserHeaderViewDelegate,
                        public LoginVCDelegate {
public:
    ~ShareUserHomeVC() override;

    std::shared_ptr<UserModel> userModel;
    void setUserModel(std::shared_ptr<UserModel> model) { userModel = std::move(model); }

    // reg_info, user_level_info, medal_info, count_info of the reply, in that order.
    std::vector<std::string> dataAry;
    std::shared_ptr<ui::TableView> userTable;
    std::shared_ptr<UserHeaderView> headView;
    std::shared_ptr<ui::View> footView;  // on the table only while the picture is taken
    std::shared_ptr<ui::ImageView> qrImgView;
    std::shared_ptr<ui::ImageView> shareImg;
    std::shared_ptr<ui::Button> shareBtn;
    std::shared_ptr<ui::Button> closeBtn;
    ui::ImagePtr userImg;  // the last picture taken

    void viewDidLoad() override;

    void getShareInfo();
    void addHeadAndFootView(const Json& data);
    void shareUserHome();
    static ui::ImagePtr captureScrollView(ui::ScrollView& scrollView);
    static ui::ImagePtr logoQrCode(const std::string& text);
    void gameShareSuccess(const Json& info);

    void userHeaderView_bgHeight(double height) override;
    void loginSuccess() override;

    int numberOfRows(ui::TableView& tableView, int section) override;
    ui::TableViewCellPtr cellForRow(ui::TableView& tableView, ui::IndexPath indexPath) override;
    double heightForRow(ui::TableView& tableView, ui::IndexPath indexPath) override;
    void didSelectRow(ui::TableView& tableView, ui::IndexPath indexPath) override;

private:
    void initTable();
    void shareReply(const Json& reply);
};
