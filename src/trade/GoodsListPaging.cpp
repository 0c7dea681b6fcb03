/*
 * Connects a goods table to PagedList: requests go to TradeApi, list items become GoodsModel rows
 * in the shared vector, and refusals are shown as a toast. The callbacks hold screen, table and
 * rows weakly, so the caller has to keep the rows vector alive; once it is gone, pages are dropped
 * and the count is 0. Of `own`, only reply, ended and received are used, the first and last after
 * this code's own handling.
 */
#include "trade/GoodsListPaging.h"

#include "net/ReplyCheck.h"
#include "net/TradeApi.h"

std::shared_ptr<PagedList> GoodsListPaging::attach(const std::shared_ptr<ui::ViewController>& screen,
                                                   const std::shared_ptr<ui::TableView>& table,
                                                   std::shared_ptr<std::vector<std::shared_ptr<GoodsModel>>> rows,
                                                   std::function<Query()> query, PagedList::Host own) {
    // The screen owns the paging; weak links keep it from owning itself.
    std::weak_ptr<ui::ViewController> weakScreen = screen;
    std::weak_ptr<ui::TableView> weakTable = table;
    std::weak_ptr<std::vector<std::shared_ptr<GoodsModel>>> weakRows = rows;

    PagedList::Options o;
    o.end = PagedList::EndRule::NotAList;
    o.atEnd = PagedList::AtEnd::HideFooter;
    o.stop = PagedList::Stop::OnReply;
    o.quietRefusals = true;
    // A failed page is not asked again: the next pull asks the one after it.
    o.failedPage = PagedList::FailedPage::Skipped;
    o.screen = weakScreen;
    return PagedList::attach(
        table,
        {.request =
             [weakScreen, query = std::move(query)](int page, int count, const std::string& anchor, Success ok,
                                                    Failure fail) {
                 // With the screen gone no request is sent, and neither ok nor fail is called.
                 if (!weakScreen.lock()) return;
                 // Evaluated for each request, so a changed scene, game or order applies from the
                 // next page asked for, without attaching again.
                 const Query q = query();
                 TradeApi::getTradeGoodsList(q.scene, q.gameid, q.orderBy, 0, anchor, page, count, std::move(ok),
                                             std::move(fail));
             },
         .rows =
             [weakRows](const Json& list, bool replace) {
                 auto goods = weakRows.lock();
                 if (!goods) return;
                 // A replacing page empties the vector in place, so everyone sharing it sees the
                 // new rows; other pages are appended.
                 if (replace) goods->clear();
                 // One listing per dictionary: anything else would be a blank row.
                 for (const Json& item : list)
                     if (item.is_object()) goods->push_back(GoodsModel::listingWithDict(item));
             },
         .count = [weakRows]() -> std::size_t {
             auto goods = weakRows.lock();
             return goods ? goods->size() : 0;
         },
         .reply =
             [weakTable, ownReply = std::move(own.reply)](const Json& reply, int page) {
                 auto t = weakTable.lock();
                 if (!t) return;
                 // A refusal shows its message and reloads the table, yet still reaches the
                 // caller's reply hook, which therefore has to check the reply itself.
                 if (!ReplyCheck::isOk(reply)) {
                     ReplyCheck::showToast(ReplyCheck::msg(reply));
                     t->reloadData();
                 }
                 if (ownReply) ownReply(reply, page);
             },
         .ended = std::move(own.ended),
         .received =
             [weakTable, ownReceived = std::move(own.received)](int page, const Json& data) {
                 auto t = weakTable.lock();
                 if (!t) return;
                 // A page that carries a list removes the table's footer view; data of another
                 // kind leaves it in place.
                 if (data.is_array()) t->setTableFooterView(nullptr);
                 if (ownReceived) ownReceived(page, data);
             }},
        o);
}
