/*
 * Declares the screen together with the inputs it needs and the state it works on. The caller sets
 * the game's fields, an optional preset choice and the callback before the view loads, because
 * loading reads them at once. From then on chosedAccount is the single source for the ticks and
 * the button.
 */
#pragma once
// "选择小号" when selling: the signed-in user's sub-accounts of one game, one of which is ticked;
// the button hands the ticked one back and closes the screen. A preset choice comes ticked.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "account/LoginVC.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "shell/BaseVC.h"

class AccountModel;

class TradeChooseSubAccountVC : public BaseVC,
                                public ui::TableViewDataSource,
                                public ui::TableViewDelegate,
                                public LoginVCDelegate {
public:
    TradeChooseSubAccountVC() { setTitle("选择小号"); }

    // Sent with the list request; gamename and gameicon are only displayed, and later changes to
    // those two do not reach the views already built.
    std::string gameid;
    std::string gamename;
    std::string gameicon;
    // Null means that nothing is ticked and the button stays off.
    std::shared_ptr<AccountModel> chosedAccount;
    // Optional: it is tested before the call, and it receives a non-null account.
    std::function<void(std::shared_ptr<AccountModel>)> chooseSubAccountClikc;
    void setGameid(const std::string& v) { gameid = v; }
    void setGamename(const std::string& v) { gamename = v; }
    void setGameicon(const std::string& v) { gameicon = v; }
    void setChosedAccount(std::shared_ptr<AccountModel> a) { chosedAccount = std::move(a); }
    void setChooseSubAccountClikc(std::function<void(std::shared_ptr<AccountModel>)> f) {
        chooseSubAccountClikc = std::move(f);
    }

    // A table row's index is the index in this vector, in the order of the reply.
    std::vector<std::shared_ptr<AccountModel>> accAry;
    std::shared_ptr<ui::TableView> accTable;
    std::shared_ptr<ui::Button> sureBtn;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void getSubAccountList();
    void subAccountReply(const Json& reply);
    void containSellAccount();
    void loginSuccess() override;

    int numberOfRows(ui::TableView& tv, int section) override;
    ui::TableViewCellPtr cellForRow(ui::TableView& tv, ui::IndexPath path) override;
    double heightForRow(ui::TableView& tv, ui::IndexPath path) override;
    void didSelectRow(ui::TableView& tv, ui::IndexPath path) override;

private:
    void initSubview();
    bool isChosen(const AccountModel& m) const;
    void updateButton();
};
