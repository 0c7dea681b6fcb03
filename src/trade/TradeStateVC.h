#pragma once
// "成交动态": the newest deals, ten a page from a time anchor; a row opens its listing (no "更多").
#include <memory>
#include <vector>

#include "data/GoodsModel.h"
#include "platform/ui/TableView.h"
#include "shell/BaseVC.h"

class PagedList;

class TradeStateVC : public BaseVC, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    TradeStateVC();
    void viewDidLoad() override;

    std::vector<std::shared_ptr<GoodsModel>> goodsAry;
    std::shared_ptr<ui::TableView> tradeTable;

    int numberOfRows(ui::TableView& tv, int section) override;
    ui::TableViewCellPtr cellForRow(ui::TableView& tv, ui::IndexPath p) override;
    void didSelectRow(ui::TableView& tv, ui::IndexPath p) override;

private:
    std::shared_ptr<PagedList> paging_;
};
