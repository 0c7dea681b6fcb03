/*
 * Lists one game's goods in a table that loads by pull-up and shares its scrolling with a host
 * page. tableRefresh asks the paging helper for page 1; its callbacks send the request, store the
 * rows and the time anchor, and pass each page to received, which picks the footer. The host must
 * set gameid before the first refresh. vcCanScroll decides whether the list may leave its top, and
 * the list gives the scroll back by clearing it and posting leaveTop.
 */
#include "trade/TradeTableView.h"

#include "kit/Kit.h"
#include "kit/PagedList.h"
#include "net/ReplyCheck.h"
#include "net/TradeApi.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/LoadMoreFooter.h"
#include "platform/ui/Screen.h"
#include "trade/TradeCell.h"

namespace {
// Used both as the size asked for and as the test for a full page in received, so the two can't
// drift apart.
constexpr int kPageCount = 10;

std::shared_ptr<ui::View> emptyFooter() {
    const double W = ui::Screen::width();
    // Keeps the picture's 750 by 271 shape: a width of 375 gives 135.5, and the footer adds 20
    // above it.
    const double picH = W * 271 / 750;
    auto v = std::make_shared<ui::View>(ui::Rect{0, 0, W, picH + 20});
    v->setIdentifier("TradeTableView.none");
    v->addSubview(Kit::imageView({0, 20, W, picH}, "zrv_tra_none"));
    return v;
}

std::shared_ptr<ui::View> endFooter() {
    const double W = ui::Screen::width();
    auto v = std::make_shared<ui::View>(ui::Rect{0, 0, W, 100});
    v->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    v->setIdentifier("TradeTableView.end");
    auto lab = Kit::label({(W - 100) / 2, 50, 100, 30}, 12, 0x999999);
    lab->setTextAlignment(ui::TextAlignment::Center);
    lab->setText("我是有底线的");
    v->addSubview(lab);
    // The side pictures touch the label's edges. At y 62 and 6 high they centre on 65, the middle
    // of the 30-high label at 50.
    v->addSubview(Kit::imageView({lab->frame().minX() - 30, 62, 30, 6}, "zrv_h5_left"));
    v->addSubview(Kit::imageView({lab->frame().maxX(), 62, 30, 6}, "zrv_h5_right"));
    return v;
}
}  // namespace

std::shared_ptr<TradeTableView> TradeTableView::create(ui::Rect frame) {
    auto v = std::make_shared<TradeTableView>(frame);
    // A separate step after make_shared because initSubview calls shared_from_this, which doesn't
    // work inside the constructor.
    v->initSubview();
    return v;
}

void TradeTableView::initSubview() {
    setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    const ui::Rect f = frame();
    tradeTable = ui::TableView::create({0, 0, f.width(), f.height() - 40}, ui::TableView::Style::Plain);
    tradeTable->setBackgroundColor(ui::Color::clear());
    tradeTable->setSeparatorInset({0, 20, 0, 20});
    tradeTable->setSeparatorColor(ui::Color::fromHex(0xEEEEEE));
    tradeTable->setRowHeight(TradeCell::rowHeight);
    tradeTable->setEstimatedRowHeight(0);
    tradeTable->setShowsVerticalScrollIndicator(false);
    tradeTable->setAlwaysBounceVertical(true);
    tradeTable->setIdentifier("TradeTableView.table");
    auto self = std::static_pointer_cast<TradeTableView>(shared_from_this());
    tradeTable->setDataSource(self);
    tradeTable->setDelegate(self);
    tradeTable->registerCell(TradeCell::reuseId, [] { return std::make_shared<TradeCell>(TradeCell::reuseId); });
    addSubview(tradeTable);
    footView1 = emptyFooter();
    footView2 = endFooter();

    // The view owns paging_, so strong references in its callbacks would form a cycle and keep the
    // view alive for good.
    std::weak_ptr<TradeTableView> weak = self;
    PagedList::Options o;
    o.pagecount = kPageCount;
    o.end = PagedList::EndRule::ShortPage;
    o.atEnd = PagedList::AtEnd::HideFooter;
    o.pullDown = false;
    paging_ = PagedList::attach(
        tradeTable,
        {.request =
             [weak](int page, int count, const std::string&, Success ok, Failure fail) {
                 auto s = weak.lock();
                 if (!s) return;
                 TradeApi::getTradeGoodsList("normal", s->gameid, "", 0, s->getTime_, page, count, std::move(ok),
                                             std::move(fail));
             },
         .rows =
             [weak](const Json& list, bool replace) {
                 auto s = weak.lock();
                 if (!s) return;
                 // Old rows are dropped only here, when the new list has come, so they stay
                 // readable while a refresh is under way.
                 if (replace) s->goodsAry.clear();
                 // One listing per dictionary: anything else would be a blank row.
                 for (const Json& item : list)
                     if (item.is_object()) s->goodsAry.push_back(GoodsModel::listingWithDict(item));
             },
         .count = [weak]() -> std::size_t {
             auto s = weak.lock();
             return s ? s->goodsAry.size() : 0;
         },
         .reply =
             [weak](const Json& reply, int) {
                 auto s = weak.lock();
                 // Only a good reply with an array moves the anchor, so the message of a failed
                 // reply is not sent back as a time.
                 if (!s || !ReplyCheck::isOk(reply) || !foundation::member(reply, "data").is_array()) return;
                 s->getTime_ = ReplyCheck::msg(reply);
             },
         .ended = {},
         .received =
             [weak](int page, const Json& data) {
                 if (auto s = weak.lock()) s->received(page, data);
             }},
        o);
}

void TradeTableView::tableRefresh() { paging_->refresh(); }

void TradeTableView::received(int page, const Json& data) {
    // Ten or more entries count as a full page and leave no footer. Seven entries, an empty array,
    // or a later page without a list get the end footer; only page 1 without an array gets the
    // empty picture.
    const bool full = data.is_array() && data.size() >= kPageCount;
    if (full) {
        tradeTable->setTableFooterView(nullptr);
    } else if (!data.is_array() && page == 1) {
        tradeTable->setTableFooterView(footView1);
        tradeTable->setBackgroundColor(ui::Color::white());
    } else {
        tradeTable->setTableFooterView(footView2);
        // Undoes the white background that the empty picture set on an earlier load.
        tradeTable->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    }
}

void TradeTableView::setVcCanScroll(bool can) {
    // Set before the offset, so a scroll callback caused by the reset already finds the list
    // locked.
    vcCanScroll = can;
    if (!can) tradeTable->setContentOffset({0, 0}, false);
}

int TradeTableView::numberOfRows(ui::TableView&, int) { return static_cast<int>(goodsAry.size()); }

ui::TableViewCellPtr TradeTableView::cellForRow(ui::TableView& tv, ui::IndexPath p) {
    auto cell = tv.dequeueReusableCell<TradeCell>(TradeCell::reuseId);
    if (p.row < static_cast<int>(goodsAry.size())) cell->setGoodsModel(goodsAry[p.row]);
    return cell;
}

void TradeTableView::didSelectRow(ui::TableView& tv, ui::IndexPath p) {
    tv.deselectRow(p, true);
    if (p.row >= static_cast<int>(goodsAry.size())) return;
    if (auto d = delegate.lock()) d->tradeTableView_toDetail(goodsAry[p.row]);
}

void TradeTableView::scrollViewDidScroll(ui::ScrollView& sv) {
    // While locked, any movement is put back to 0, so the test below holds as well and leaveTop is
    // posted again. Observers must cope with repeats.
    if (!vcCanScroll) sv.setContentOffset({0, 0}, false);
    if (sv.contentOffset().y <= 0) {
        // An unlocked list pulled to, say, -8 ends its turn here: it locks itself, snaps to 0 and
        // stays locked until the host calls setVcCanScroll(true).
        vcCanScroll = false;
        sv.setContentOffset({0, 0}, false);
        foundation::NotificationCenter::defaultCenter().post("leaveTop");
    }
}
