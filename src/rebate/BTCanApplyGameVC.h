#pragma once
// "BT返利申请": every BT game, sub-account and recharge day whose rebate can be applied for now, each
// with its time left; three shortcuts (picture lesson, common questions, records) and an empty state
// that explains why nothing may be listed. A row opens the application form. The list is asked at
// load, on a pull-down, after a sign-in and after a successful application; a row whose time runs
// out asks once more.
#include <memory>
#include <vector>

#include "account/LoginVC.h"
#include "platform/ui/TableView.h"
#include "shell/BaseVC.h"

class ApplyModel;
class CountdownTicker;

class BTCanApplyGameVC : public BaseVC,
                         public ui::TableViewDataSource,
                         public ui::TableViewDelegate,
                         public LoginVCDelegate {
public:
    BTCanApplyGameVC() { setTitle("BT返利申请"); }
    ~BTCanApplyGameVC() override;

    std::shared_ptr<ui::TableView> gameTable;
    std::vector<std::shared_ptr<ApplyModel>> gameAry;
    std::shared_ptr<ui::View> noGameView;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void getGame();
    void loginSuccess() override;
    void applyRebateSuccess();
    void btnClick(int tag);

    int numberOfRows(ui::TableView& tv, int section) override;
    ui::TableViewCellPtr cellForRow(ui::TableView& tv, ui::IndexPath path) override;
    double heightForRow(ui::TableView& tv, ui::IndexPath path) override;
    void didSelectRow(ui::TableView& tv, ui::IndexPath path) override;

private:
    void initSubview();
    void addNoGameView();
    std::shared_ptr<ui::Button> createBtn(const std::string& caption, const std::string& image);
    void listReply(const Json& reply);

    std::shared_ptr<CountdownTicker> ticker_;
};
