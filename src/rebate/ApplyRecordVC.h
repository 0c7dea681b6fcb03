#pragma once
// "BT返利申请记录": the signed-in user's BT rebate applications in one reply, each opening its status
// screen; a link to customer service and the common questions. Refusals stay silent, except an
// expired login, which opens the login screen.
#include <memory>
#include <vector>

#include "account/LoginVC.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"
#include "shell/BaseVC.h"

class ApplyModel;

class ApplyRecordVC : public BaseVC, public ui::TableViewDataSource, public ui::TableViewDelegate, public LoginVCDelegate {
public:
    ApplyRecordVC() { setTitle("BT返利申请记录"); }

    std::vector<std::shared_ptr<ApplyModel>> applyAry;
    std::shared_ptr<ui::TableView> recordTable;
    std::shared_ptr<ui::ImageView> noneImg;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void getDetail();
    void loginSuccess() override;
    void to_service();
    void to_question();

    int numberOfRows(ui::TableView& tv, int section) override;
    ui::TableViewCellPtr cellForRow(ui::TableView& tv, ui::IndexPath path) override;
    double heightForRow(ui::TableView& tv, ui::IndexPath path) override;
    void didSelectRow(ui::TableView& tv, ui::IndexPath path) override;

private:
    void initSubview();
    void listReply(const Json& reply);
};
