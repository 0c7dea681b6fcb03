#pragma once
// The trade tab's game filter: a catalogue search as the user types (15 a page) over the history
// of games chosen before, two a row, newest first. A choice goes to the top of the history, back to
// the opener through `chooseGameClick` (once) and the screen pops.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/GameModel.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "shell/BaseVC.h"

class PagedList;

class TradeSearchVC : public BaseVC, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    using ChooseGame = std::function<void(const std::string& gamename, const std::string& gameid)>;
    TradeSearchVC();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    ChooseGame chooseGameClick;
    void setChooseGameClick(ChooseGame f) { chooseGameClick = std::move(f); }

    void searchGame();        // page 1 of the field's text
    void searchClick();       // "搜索" and the return key
    void resetRecordView();   // the history from the database
    void recordClick(int index);
    void deleteClick(int index);

    int numberOfRows(ui::TableView& tv, int section) override;
    ui::TableViewCellPtr cellForRow(ui::TableView& tv, ui::IndexPath p) override;
    void didSelectRow(ui::TableView& tv, ui::IndexPath p) override;

    std::shared_ptr<ui::TextField> searchText;
    std::shared_ptr<ui::TableView> searchTable;
    std::vector<std::shared_ptr<GameModel>> searchAry;
    std::shared_ptr<ui::View> recordView;
    std::shared_ptr<ui::View> btnView;
    std::vector<Json> recordAry;  // {name, gameid}
    std::string gamename;

private:
    void initSubview();
    void choose(const std::string& name, const std::string& gameid);

    std::shared_ptr<ui::Button> searchBtn_;
    std::shared_ptr<PagedList> paging_;
    bool chosen_ = false;
};
