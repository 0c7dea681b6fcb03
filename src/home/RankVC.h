#pragma once
// "排行榜": three ranking boards side by side, BT, discount and H5, each the server's top 30 of its
// kind in one request: places 1 to 3 on the podium, 4 to 30 as rows. A board is asked for when it
// is chosen without rows, or pulled down.
#include <cstdint>
#include <memory>
#include <vector>

#include "home/RankView.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "shell/BaseVC.h"

class GameModel;
class TabStrip;

class RankVC : public BaseVC,
               public ui::TableViewDataSource,
               public ui::TableViewDelegate,
               public RankViewDelegate {
public:
    RankVC() { setTitle("排行榜"); }

    std::int32_t showType = 0;  // the board selected, 1 to 3; 0 before any
    std::shared_ptr<ui::ScrollView> mainScroll;
    std::shared_ptr<ui::TableView> gameTable, zkGameTable, h5GameTable;
    std::vector<std::shared_ptr<GameModel>> gameAry1, headAry1, gameAry2, headAry2, gameAry3, headAry3;
    std::shared_ptr<ui::View> btnView;
    std::shared_ptr<ui::Button> btBtn, cpsBtn, h5Btn;
    std::shared_ptr<ui::View> lineView;
    double btnw = 0, btnh = 0;
    std::shared_ptr<RankView> rankView1, rankView2, rankView3;

    // The board to open with: 0 or 1 BT, 2 discount, 3 H5; any other value none.
    std::int32_t gameType = 0;
    void setGameType(std::int32_t t) { gameType = t; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void getGameList();  // the board of showType
    void to_bt();
    void to_discountGame();
    void to_h5Game();
    void to_search();
    void to_detail(std::shared_ptr<GameModel> model) override;

    int numberOfRows(ui::TableView& tv, int section) override;
    ui::TableViewCellPtr cellForRow(ui::TableView& tv, ui::IndexPath indexPath) override;
    void didSelectRow(ui::TableView& tv, ui::IndexPath indexPath) override;

private:
    void initSubview();
    void selectBoard(int kind);
    void requestBoard(int kind);
    void fillBoard(int kind, const Json& reply);
    int boardOf(const ui::TableView& tv) const;
    std::vector<std::shared_ptr<GameModel>>& rows(int kind);
    std::vector<std::shared_ptr<GameModel>>& heads(int kind);
    std::shared_ptr<ui::TableView> table(int kind) const;
    std::shared_ptr<RankView> podium(int kind) const;

    std::shared_ptr<TabStrip> strip_;
    int generation_[4] = {0, 0, 0, 0};  // per board: a pull-down drops the replies asked before it
};
