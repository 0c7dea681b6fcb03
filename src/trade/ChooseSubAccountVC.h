#pragma once
// "选择小号": the signed-in user's sub-accounts in one game, any number of which can be ticked for
// recycling; those charged nothing are listed but cannot be ticked. "确定" hands the choice back in
// the order it was made and pops; back hands back nothing.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "account/LoginVC.h"
#include "platform/foundation/Json.h"
#include "platform/ui/TableView.h"
#include "shell/BaseVC.h"

class RecoveryModel;

class ChooseSubAccountVC : public BaseVC,
                           public ui::TableViewDataSource,
                           public ui::TableViewDelegate,
                           public LoginVCDelegate {
public:
    using Choice = std::vector<std::shared_ptr<RecoveryModel>>;

    ChooseSubAccountVC() { setTitle("选择小号"); }

    std::string gameid;
    Choice getAccAry;  // the previous choice: its sub-accounts come back ticked
    std::function<void(const Choice&)> containClick;
    void setGameid(const std::string& id) { gameid = id; }
    void setGetAccAry(Choice previous) { getAccAry = std::move(previous); }
    void setContainClick(std::function<void(const Choice&)> click) { containClick = std::move(click); }

    Choice accAry;
    Choice chosedAry;
    std::shared_ptr<ui::TableView> accTable;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    // boutique_xh_list of the game.
    void getSubAccount();
    void subAccountReply(const Json& reply);
    void containChoose();
    void loginSuccess() override;

    int numberOfRows(ui::TableView& tv, int section) override;
    ui::TableViewCellPtr cellForRow(ui::TableView& tv, ui::IndexPath path) override;
    double heightForRow(ui::TableView& tv, ui::IndexPath path) override;
    void didSelectRow(ui::TableView& tv, ui::IndexPath path) override;

private:
    void initSubview();
};
