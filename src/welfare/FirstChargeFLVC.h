#pragma once
// "首充福利专区": the games whose first charge the platform pays (`gamelist_v3` without BT games),
// ten a page, pulled down for page 1 and up for the next ("没有更多了" at the end). A row opens its
// game's detail screen.
#include <memory>
#include <vector>

#include "platform/foundation/Json.h"
#include "platform/ui/TableView.h"
#include "shell/BaseVC.h"

class GameModel;
class PagedList;

class FirstChargeFLVC : public BaseVC, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    FirstChargeFLVC() { setTitle("首充福利专区"); }

    std::shared_ptr<ui::TableView> gameTable;
    std::vector<std::shared_ptr<GameModel>> gameAry;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    int numberOfRows(ui::TableView& tv, int section) override;
    ui::TableViewCellPtr cellForRow(ui::TableView& tv, ui::IndexPath path) override;
    void didSelectRow(ui::TableView& tv, ui::IndexPath path) override;

private:
    void addRows(const Json& list, bool replace);
    std::shared_ptr<PagedList> paging_;
};
