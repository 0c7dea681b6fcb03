#pragma once
// The listings on sale of one game, as the trade tab of the game detail screens: ten a page by
// pull-up (no pull-down), a tapped row handed to the host, and the nested scroll with the host page
// (`vcCanScroll` while the host's tabs are pinned; `leaveTop` when the list gives the drag back).
#include <memory>
#include <string>
#include <vector>

#include "data/GoodsModel.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"

class PagedList;

class TradeTableViewDelegate {
public:
    virtual ~TradeTableViewDelegate() = default;
    virtual void tradeTableView_toDetail(std::shared_ptr<GoodsModel> goods) = 0;
};

class TradeTableView : public ui::View, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    // Builds the view; loads nothing until the host calls tableRefresh.
    static std::shared_ptr<TradeTableView> create(ui::Rect frame);
    explicit TradeTableView(ui::Rect frame) : ui::View(frame) {}

    std::shared_ptr<ui::TableView> tradeTable;
    std::vector<std::shared_ptr<GoodsModel>> goodsAry;
    std::string gameid;
    bool vcCanScroll = false;
    std::weak_ptr<TradeTableViewDelegate> delegate;

    void setDelegate(std::weak_ptr<TradeTableViewDelegate> d) { delegate = std::move(d); }
    void setGameid(const std::string& id) { gameid = id; }
    // Page 1 again; the time anchor stays as the last list reply left it.
    void tableRefresh();
    // false also puts the list back to its top.
    void setVcCanScroll(bool can);

    std::shared_ptr<ui::View> footView1;  // the empty picture
    std::shared_ptr<ui::View> footView2;  // "我是有底线的"

    int numberOfRows(ui::TableView& tv, int section) override;
    ui::TableViewCellPtr cellForRow(ui::TableView& tv, ui::IndexPath p) override;
    void didSelectRow(ui::TableView& tv, ui::IndexPath p) override;
    void scrollViewDidScroll(ui::ScrollView& sv) override;

private:
    void initSubview();
    void received(int page, const Json& data);

    std::shared_ptr<PagedList> paging_;
    std::string getTime_ = "0";
};
