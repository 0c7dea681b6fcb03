#include "trade/TradeStateVC.h"

#include "kit/PagedList.h"
#include "net/ReplyCheck.h"
#include "net/TradeApi.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "trade/TradeCell.h"
#include "trade/TradeGoodsDetailVC.h"

TradeStateVC::TradeStateVC() { setTitle("成交动态"); }

void TradeStateVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    const double W = ui::Screen::width();
    auto self = this->self<TradeStateVC>();
    std::weak_ptr<TradeStateVC> weak = self;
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

    PagedList::Options o;
    o.end = PagedList::EndRule::NotAList;
    o.atEnd = PagedList::AtEnd::HideFooter;
    o.stop = PagedList::Stop::OnReply;
    o.quietRefusals = true;
    o.screen = weak;
    paging_ = PagedList::attach(
        tradeTable,
        {.request =
             [](int page, int count, const std::string& anchor, Success ok, Failure fail) {
                 TradeApi::getTradeGoodsList("trends", "", "", 0, anchor, page, count, std::move(ok), std::move(fail));
             },
         .rows =
             [weak](const Json& list, bool replace) {
                 auto s = weak.lock();
                 if (!s) return;
                 if (replace) s->goodsAry.clear();
                 for (const Json& item : list) s->goodsAry.push_back(GoodsModel::listingWithDict(item));
             },
         .count = [weak]() -> std::size_t {
             auto s = weak.lock();
             return s ? s->goodsAry.size() : 0;
         },
         .reply =
             [weak](const Json& reply, int) {
                 auto s = weak.lock();
                 if (!s || ReplyCheck::isOk(reply)) return;
                 ReplyCheck::showToast(ReplyCheck::msg(reply));
                 s->tradeTable->reloadData();
             },
         .ended = {},
         .received =
             [weak](int, const Json& data) {
                 auto s = weak.lock();
                 if (s && data.is_array()) s->tradeTable->setTableFooterView(nullptr);
             }},
        o);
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
    if (p.row >= static_cast<int>(goodsAry.size())) return;
    auto vc = std::make_shared<TradeGoodsDetailVC>();
    vc->setGid(goodsAry[p.row]->gid);
    vc->setGoods_pic(goodsAry[p.row]->goods_pic);
    if (auto nav = navigationController()) nav->push(vc, true);
    vc->setMoreGameGoodsClick([](const std::string&, const std::string&) {});
}
