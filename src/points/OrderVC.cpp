/*
 * Shows a paged ledger steered by two switches, currency and direction. typeClick(), to_in() and
 * to_out() change the state, update the image or heading, and call getOrder(), which refreshes the
 * paging object. Its request callback reads dataType and inOrOut afresh for each page, its rows
 * callback fills orderAry, and the table draws from that vector. initSubview() must run before
 * getOrder(), since it creates the paging object.
 */
#include "points/OrderVC.h"

#include "kit/Kit.h"
#include "kit/PagedList.h"
#include "kit/RemarkBubble.h"
#include "kit/TabStrip.h"
#include "net/ReplyCheck.h"
#include "net/UserApi.h"
#include "platform/foundation/Log.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "points/OrderCell.h"

namespace {
constexpr double kStripHeight = 50;
constexpr double kHeaderHeight = 50;
constexpr double kRowHeight = 50;

std::shared_ptr<ui::Label> centred(ui::Rect frame, double size, std::uint32_t colour, const std::string& text) {
    auto l = Kit::label(frame, size, colour);
    l->setTextAlignment(ui::TextAlignment::Center);
    l->setText(text);
    return l;
}
}  // namespace

// The button's tap action waits for initSubview(), because a constructor cannot yet give out a
// weak pointer to the screen.
OrderVC::OrderVC() {
    setTitle("货币明细");
    // The bar shows its item from the push on; the image follows the currency once loaded.
    typeBtn = std::make_shared<ui::Button>(ui::Rect{0, 0, 65, 20});
    typeBtn->setIdentifier("OrderVC.currency");
    navigationItem().setRightItem(ui::BarButtonItem::withView(typeBtn));
}

void OrderVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    orderAry.clear();
    // Matches the look initSubview() gives the tabs: "收入" in the accent colour with the underline
    // below it.
    inOrOut = "income";
    showCurrency();
    addOwnBackButton();
    initSubview();
    getOrder();
}

// The currency button sits in the bar, so the bar is brought back on each appearance.
void OrderVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}

// Any value but 0 counts as points. Call this after changing goldOrPoint and before a request, or
// the request still asks for the other currency.
void OrderVC::showCurrency() {
    dataType = goldOrPoint != 0 ? "intergral" : "gold";
    typeBtn->setBackgroundImageNamed(goldOrPoint != 0 ? "zrv_mine_jfdetail" : "zrv_mine_jbdetail");
}

// The middle heading follows the tab, never the currency: "金币" over income, "积分" over expenses.
void OrderVC::showHeading() {
    // The label does not exist until initSubview() has made it.
    if (middleLab) middleLab->setText(inOrOut.empty() ? "积分" : "金币");
}

void OrderVC::initSubview() {
    const double W = ui::Screen::width();
    const double H = view()->frame().height();
    // The screen owns the buttons, the strip and the paging object, and their callbacks lead back
    // to it; weak pointers keep that from becoming a cycle.
    std::weak_ptr<OrderVC> weak = self<OrderVC>();
    typeBtn->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->typeClick();
    });

    // y runs down the screen as parts are added. With a navHeight of 64 the strip starts at 64,
    // the header at 114 and the table at 164, which takes the height that is left.
    double y = navHeight;
    auto strip = std::make_shared<ui::View>(ui::Rect{0, y, W, kStripHeight});
    strip->setBackgroundColor(ui::Color::white());
    view()->addSubview(strip);
    inBtn = Kit::button({0, 0, W / 2, kStripHeight}, "收入", 16, 0xFF982C);
    inBtn->setIdentifier("OrderVC.in");
    outBtn = Kit::button({W / 2, 0, W / 2, kStripHeight}, "支出", 16, 0x666666);
    outBtn->setIdentifier("OrderVC.out");
    strip->addSubview(inBtn);
    strip->addSubview(outBtn);
    // Centred under the first tab: at W = 375 a tab is 187.5 wide, so the line runs from 68.75 to
    // 118.75.
    lineView = Kit::line({(W / 2 - 50) / 2, kStripHeight - 2, 50, 2}, 0xFF982C);
    lineView->setIdentifier("OrderVC.underline");
    strip->addSubview(lineView);
    TabStrip::Options o;
    o.glide = 0.15;
    // The index follows the order of the buttons in the list: 0 is income, 1 expenses.
    strip_ = TabStrip::attach({inBtn, outBtn}, lineView, nullptr, o, [weak](int index, bool) {
        auto s = weak.lock();
        if (!s) return;
        if (index == 0) {
            s->to_in();
        } else {
            s->to_out();
        }
    });
    y += kStripHeight;

    auto header = std::make_shared<ui::View>(ui::Rect{0, y, W, kHeaderHeight});
    header->setBackgroundColor(ui::Color::white());
    header->addSubview(centred({0, 0, W / 3, kHeaderHeight}, 14, 0x666666, "时间"));
    middleLab = centred({W / 3, 0, W / 3, kHeaderHeight}, 14, 0x666666, "");
    middleLab->setIdentifier("OrderVC.middle");
    header->addSubview(middleLab);
    header->addSubview(centred({2 * W / 3, 0, W / 3, kHeaderHeight}, 14, 0x666666, "备注"));
    header->addSubview(Kit::line({0, 0, W, 0.5}));
    header->addSubview(Kit::line({0, kHeaderHeight - 0.5, W, 0.5}));
    view()->addSubview(header);
    showHeading();
    y += kHeaderHeight;

    tableView = ui::TableView::create({0, y, W, H - y});
    tableView->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    tableView->setRowHeight(kRowHeight);
    tableView->setIdentifier("OrderVC.table");
    auto footer = std::make_shared<ui::View>(ui::Rect{0, 0, W, 50});
    footer->setBackgroundColor(ui::Color::white());
    footer->addSubview(centred({0, 0, W, 50}, 13, 0x999999, "为您保留近期6个月记录哦~"));
    tableView->setTableFooterView(footer);
    // The variable is already in scope in its own initialiser and hides the method of that name,
    // hence the this->.
    auto self = this->self<OrderVC>();
    tableView->setDataSource(self);
    tableView->setDelegate(self);
    view()->addSubview(tableView);

    // Height keeps a 750 by 271 shape, 135.5 at W = 375. It is a sibling of the table, not a
    // child, so it can show while the table is hidden.
    noneImg = Kit::imageView({0, y + 50, W, W * 271 / 750}, "bt_none2");
    noneImg->setIdentifier("OrderVC.none");
    noneImg->setHidden(true);
    view()->addSubview(noneImg);

    PagedList::Options p;
    p.pagecount = 10;
    p.end = PagedList::EndRule::NotAList;
    p.atEnd = PagedList::AtEnd::HideFooter;
    p.stop = PagedList::Stop::AtOnce;
    p.screen = weak;
    p.reply.toastNoLogin = true;
    paging_ = PagedList::attach(
        tableView,
        {.request =
             [weak](int page, int count, const std::string&, Success ok, Failure fail) {
                 auto s = weak.lock();
                 if (!s) return;
                 // Copied before ok is moved away below. Each request overwrites it, so
                 // orderReply() reaches the latest one only.
                 s->newest_ = ok;
                 UserApi::getPointAndGoldDetailList(s->dataType, s->inOrOut, page, count, std::move(ok),
                                                    std::move(fail));
             },
         .rows =
             [weak](const Json& list, bool replace) {
                 auto s = weak.lock();
                 if (!s) return;
                 // Replacing drops the old records first; otherwise the new ones are appended.
                 // Items that are not objects are skipped, so a page may add fewer records than it
                 // carried.
                 if (replace) s->orderAry.clear();
                 for (const Json& item : list)
                     if (item.is_object()) s->orderAry.push_back(OrderModel::modelWithDict(item));
             },
         .count = [weak]() -> std::size_t {
             auto s = weak.lock();
             return s ? s->orderAry.size() : 0;
         },
         .reply =
             [weak](const Json& reply, int page) {
                 auto s = weak.lock();
                 // A refused first page empties the list too.
                 if (!s || page != 1 || ReplyCheck::isOk(reply)) return;
                 // The reload follows the clear at once, so that the table's row count agrees with
                 // the vector again. A refusal of a later page leaves the records in place.
                 s->orderAry.clear();
                 s->tableView->reloadData();
             },
         .ended = {},
         .received =
             [weak](int page, const Json& data) {
                 if (auto s = weak.lock()) s->received(page, data);
             }},
        p);
}

// ---- loading

void OrderVC::getOrder() { paging_->refresh(); }

// Does nothing before the first request has gone out.
void OrderVC::orderReply(const Json& reply) {
    if (newest_) newest_(reply);
}

// Any array shows the table, even an empty one. Without an array, page 1 puts the picture in its
// place, while page 3, say, changes nothing, so the records already listed stay visible.
void OrderVC::received(int page, const Json& data) {
    if (data.is_array()) {
        noneImg->setHidden(true);
        tableView->setHidden(false);
    } else if (page == 1) {
        tableView->setHidden(true);
        noneImg->setHidden(false);
    }
}

// Starts again from page 1, since the list may have been refused before the user signed in.
void OrderVC::loginSuccess() { getOrder(); }

// ---- switches

void OrderVC::typeClick() {
    // 0 becomes 1 and anything else becomes 0. The direction is left alone, so the user stays on
    // the same tab.
    goldOrPoint = goldOrPoint != 0 ? 0 : 1;
    showCurrency();
    getOrder();
}

// inOrOut is set first because both the heading and the request read it.
void OrderVC::to_in() {
    inOrOut = "income";
    showHeading();
    getOrder();
}

void OrderVC::to_out() {
    // The empty text is itself the value for expenses: it is sent as it stands, and showHeading()
    // tests for it.
    inOrOut = "";
    showHeading();
    getOrder();
}

// ---- the list

int OrderVC::numberOfRows(ui::TableView&, int) { return static_cast<int>(orderAry.size()); }

// A row beyond the vector still gets a cell, just not a new record. The cast turns a negative row
// into a huge number, so the same test catches it.
ui::TableViewCellPtr OrderVC::cellForRow(ui::TableView& tv, ui::IndexPath path) {
    auto cell = tv.dequeueReusableCell<OrderCell>(OrderCell::reuseId);
    if (!cell) cell = std::make_shared<OrderCell>(OrderCell::reuseId);
    if (static_cast<std::size_t>(path.row) < orderAry.size()) cell->setOrderModel(orderAry[static_cast<std::size_t>(path.row)]);
    return cell;
}

void OrderVC::didSelectRow(ui::TableView& tv, ui::IndexPath path) {
    tv.deselectRow(path, true);
    if (static_cast<std::size_t>(path.row) >= orderAry.size()) return;
    const auto& record = orderAry[static_cast<std::size_t>(path.row)];
    if (!OrderCell::hasRemark(*record)) return;
    // The bubble is placed in the screen's view, so the row's rectangle is converted from the
    // table's scrolled coordinates to that view's.
    addTipView(record->remark, tv.convertRectTo(tv.rectForRow(path), view().get()));
}

// Only the top edge of rect is used. The font follows the same 13 at 375 scale as the rows, and
// bubble_ is weak, so this screen does not keep the bubble alive.
void OrderVC::addTipView(const std::string& remark, ui::Rect rect) {
    const double W = ui::Screen::width();
    bubble_ = RemarkBubble::show(view(), rect.minY(), remark, {.fontSize = W * 13 / 375, .pointerRight = 50});
}

// Once the bubble is gone the weak pointer is empty and the call has no effect.
void OrderVC::maskClick() {
    if (auto b = bubble_.lock()) b->dismiss();
}
