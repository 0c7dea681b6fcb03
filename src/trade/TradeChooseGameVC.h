/*
 * Declares a screen that is data source and delegate of its own table and delegate of the login
 * screen. The preset game and sub-account and the callback come in through setters. The list, the
 * table and the chosen pair live side by side in the one object, so the table callbacks and the
 * reply handler work on the same state.
 */
#pragma once
// "选择游戏": the games the signed-in user charged in and can sell from. A tap opens that game's
// sub-accounts; confirming one there hands game and sub-account back together and closes both
// screens.
#include <functional>
#include <memory>
#include <vector>

#include "account/LoginVC.h"
#include "platform/foundation/Json.h"
#include "platform/ui/TableView.h"
#include "shell/BaseVC.h"

// Forward declarations suffice while the header names these models only inside shared_ptr and
// function signatures; code that reads their fields needs the full headers.
class AccountModel;
class GameModel;

class TradeChooseGameVC : public BaseVC,
                          public ui::TableViewDataSource,
                          public ui::TableViewDelegate,
                          public LoginVCDelegate {
public:
    TradeChooseGameVC() { setTitle("选择游戏"); }

    std::shared_ptr<GameModel> chosedGame;
    std::shared_ptr<AccountModel> chosedAccount;
    // Empty until setGameClick is called; calling an empty std::function throws, so test it first.
    std::function<void(std::shared_ptr<GameModel>, std::shared_ptr<AccountModel>)> gameClick;
    void setChosedGame(std::shared_ptr<GameModel> g) { chosedGame = std::move(g); }
    void setChosedAccount(std::shared_ptr<AccountModel> a) { chosedAccount = std::move(a); }
    void setGameClick(std::function<void(std::shared_ptr<GameModel>, std::shared_ptr<AccountModel>)> f) {
        gameClick = std::move(f);
    }

    std::vector<std::shared_ptr<GameModel>> gameAry;
    std::shared_ptr<ui::TableView> gameTable;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void getGameList();
    void gameListReply(const Json& reply);
    void showTip();
    void loginSuccess() override;

    int numberOfRows(ui::TableView& tv, int section) override;
    ui::TableViewCellPtr cellForRow(ui::TableView& tv, ui::IndexPath path) override;
    double heightForRow(ui::TableView& tv, ui::IndexPath path) override;
    void didSelectRow(ui::TableView& tv, ui::IndexPath path) override;

private:
    void initSubview();
    void chose(std::shared_ptr<GameModel> game, std::shared_ptr<AccountModel> account);
};
