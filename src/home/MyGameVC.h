#pragma once
// "我的游戏": the games the signed-in user collected, the first page of the user centre. Paged from the
// server; a row opens the game; holding a row for a second offers to take it out of the collection.
#include <memory>
#include <string>
#include <vector>

#include "account/LoginVC.h"
#include "platform/ui/TableView.h"
#include "shell/BaseVC.h"

class GameModel;
class PagedList;

class MyGameVC : public BaseVC, public LoginVCDelegate, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    MyGameVC() { setTitle("我的游戏"); }

    std::vector<std::shared_ptr<GameModel>> gameAry;
    int page = 1;                           // the page asked for last
    std::shared_ptr<ui::TableView> gameTable;  // its host sets the frame
    std::shared_ptr<ui::View> footView;        // the empty picture after the last game was removed

    void viewDidLoad() override;
    void getMyGameList();
    void loginSuccess() override;
    void cellLongPress(ui::GestureRecognizer& press);

    int numberOfRows(ui::TableView& tv, int section) override;
    ui::TableViewCellPtr cellForRow(ui::TableView& tv, ui::IndexPath indexPath) override;
    void didSelectRow(ui::TableView& tv, ui::IndexPath indexPath) override;

    std::shared_ptr<PagedList> paging() const { return paging_; }

private:
    void initSubview();
    void cancelCollect(const std::string& gameid);
    void showEmpty();

    std::shared_ptr<PagedList> paging_;
};
