/*
 * Shows recent deals in a table that is filled page by page. viewDidLoad builds the table, binds
 * it and goodsAry to the shared paging helper and asks for the first page; after that the rows are
 * read from goodsAry by index, and a tap pushes the detail screen for that entry.
 */
#include "trade/TradeStateVC.h"

#include "kit/PagedList.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "trade/GoodsListPaging.h"
#include "trade/TradeCell.h"
#include "trade/TradeGoodsDetailVC.h"

TradeStateVC::TradeStateVC() { setTitle("成交动态"); }

void TradeStateVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    const double W = ui::Screen::width();
    auto self = this->self<TradeStateVC>();
    tradeTable = ui::TableView::create({0, navHeight, W, view()->frame().height() - navHeight});
    tradeTable->setBackgroundColor(ui::Color::white());
    tradeTable->setRowHeight(TradeCell::rowHeight);
    tradeTable->setSeparatorColor(ui::Color::fromHex(0xEEEEEE));
    tradeTable->setSeparatorInset({0, 15, 0, 0});
    tradeTable->setIdentifier("TradeStateVC.table");
    tradeTable->registerCell(TradeCell::reuseId, [] { return std::make_shared<TradeCell>(TradeCell::reuseId); });
    tradeTable->setDataSource(self);
    tradeTable->setDelegate(self);
    view()->addSubview(tradeTable);

    // The table must exist before this call. The query is fixed to "trends" with no game and no
    // order, so nothing on this screen can change what is listed.
    paging_ = GoodsListPaging::attach(self, tradeTable, {self, &goodsAry},
                                      [] { return GoodsListPaging::Query{"trends", "", ""}; });
    paging_->refresh();
}

int TradeStateVC::numberOfRows(ui::TableView&, int) { return static_cast<int>(goodsAry.size()); }

ui::TableViewCellPtr TradeStateVC::cellForRow(ui::TableView& tv, ui::IndexPath p) {
    auto cell = tv.dequeueReusableCell<TradeCell>(TradeCell::reuseId);
    if (p.row < static_cast<int>(goodsAry.size())) cell->setGoodsModel(goodsAry[p.row]);
    return cell;
}

void TradeStateVC::didSelectRow(ui::TableView& tv, ui::IndexPath p) {
    tv.deselectRow(p, true);
    // A refresh may have shortened goodsAry since the row was drawn; such a tap is dropped.
    if (p.row >= static_cast<int>(goodsAry.size())) return;
    auto vc = std::make_shared<TradeGoodsDetailVC>();
    vc->setGid(goodsAry[p.row]->gid);
    vc->setGoods_pic(goodsAry[p.row]->goods_pic);
    if (auto nav = navigationController()) nav->push(vc, true);
    // The callback is set but does nothing here; TradeVC uses the same hook to filter its list by
    // game.
    vc->setMoreGameGoodsClick([](const std::string&, const std::string&) {});
}
