/*
 * Shows recycle records page by page under a fixed row of headings. PagedList asks for the pages
 * and hands their rows back through the host callbacks; orderAry keeps them, and the table methods
 * read from there. initSubview has to run before the first refresh, because it creates paging_.
 */
#include "trade/AccountRecoveryRecordVC.h"

#include "data/OrderModel.h"
#include "kit/Kit.h"
#include "net/ServerController.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "trade/AccountRecoveryRecordCell.h"

namespace {
// Used for the heading row and again for the table's top edge, so the two stay joined.
constexpr double kHeaderHeight = 50;
}

void AccountRecoveryRecordVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    orderAry.clear();
    initSubview();
    paging_->refresh();
}

void AccountRecoveryRecordVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}

std::shared_ptr<ui::View> AccountRecoveryRecordVC::createView(const std::string& s1, const std::string& s2,
                                                              const std::string& s3, const std::string& s4) {
    const double W = ui::Screen::width();
    auto header = Kit::line({0, navHeight, W, kHeaderHeight}, 0xFFFFFF);
    const std::string titles[] = {s1, s2, s3, s4};
    // Each heading takes a quarter of the width, the same split as the cells, so headings and
    // values line up. On a screen 360 wide they start at 0, 90, 180 and 270.
    for (int i = 0; i < 4; ++i) {
        auto lab = Kit::label({W / 4 * i, 0, W / 4, kHeaderHeight}, 14, 0x666666);
        lab->setText(titles[i]);
        lab->setTextAlignment(ui::TextAlignment::Center);
        header->addSubview(lab);
    }
    header->addSubview(Kit::line({0, 0, W, 0.5}));
    header->addSubview(Kit::line({0, kHeaderHeight - 0.5, W, 0.5}));
    return header;
}

void AccountRecoveryRecordVC::initSubview() {
    const double W = ui::Screen::width(), H = ui::Screen::height();
    czView = createView("时间", "金额", "回收到", "游戏");
    view()->addSubview(czView);

    const double top = navHeight + kHeaderHeight;
    orderTable = ui::TableView::create({0, top, W, H - top});
    orderTable->setIdentifier("AccountRecoveryRecordVC.table");
    orderTable->setSeparatorColor(ui::Color::clear());
    auto footer = Kit::label({0, 0, W, 50}, 13, 0x999999);
    footer->setBackgroundColor(ui::Color::white());
    footer->setTextAlignment(ui::TextAlignment::Center);
    footer->setText("只保留近期30日内的货币明细哦~");
    orderTable->setTableFooterView(footer);
    orderTable->setDataSource(self<AccountRecoveryRecordVC>());
    orderTable->setDelegate(self<AccountRecoveryRecordVC>());
    view()->addSubview(orderTable);

    // The screen owns the paging object, which keeps these callbacks. They therefore hold the
    // screen weakly, or neither would be freed.
    std::weak_ptr<AccountRecoveryRecordVC> weak = self<AccountRecoveryRecordVC>();
    PagedList::Options o;
    o.end = PagedList::EndRule::NotAList;
    o.stop = PagedList::Stop::AtOnce;
    o.atEnd = PagedList::AtEnd::NoMoreData;
    o.emptyPicture = "bt_none2";
    o.emptyPlace = PagedList::Place::OverList;
    o.pictureTop = 50;
    o.screen = weak;
    // A failed page is not asked again: the next pull asks the one after it.
    o.failedPage = PagedList::FailedPage::Skipped;
    o.reply.toastNoLogin = true;
    o.reply.asDelegate = false;
    PagedList::Host host;
    // The list's own success and failure handlers go straight to the request, so PagedList sees
    // both outcomes itself. The text argument is not used here.
    host.request = [](int page, int count, const std::string&, Success ok, Failure fail) {
        ServerController::getUserRecoveryRecord(page, count, ok, fail);
    };
    host.rows = [weak](const Json& list, bool replace) {
        auto s = weak.lock();
        if (!s) return;
        // A replacing page drops the old rows first, and other pages are added at the end. In the
        // loop below, o is a record and not the paging options.
        if (replace) s->orderAry.clear();
        for (auto& o : OrderModel::recordsOf(list, true)) s->orderAry.push_back(std::move(o));
    };
    host.count = [weak] {
        auto s = weak.lock();
        // A screen that is already gone counts as having no rows.
        return s ? s->orderAry.size() : std::size_t{0};
    };
    paging_ = PagedList::attach(orderTable, host, o);
}

int AccountRecoveryRecordVC::numberOfRows(ui::TableView&, int) { return static_cast<int>(orderAry.size()); }

ui::TableViewCellPtr AccountRecoveryRecordVC::cellForRow(ui::TableView& tv, ui::IndexPath path) {
    auto cell = tv.dequeueReusableCell<AccountRecoveryRecordCell>("AccountRecoveryRecordCell");
    if (!cell) cell = std::make_shared<AccountRecoveryRecordCell>("AccountRecoveryRecordCell");
    const auto row = static_cast<std::size_t>(path.row);
    // A row past the end still gets a cell, because the table needs one, but its texts are left
    // alone.
    if (row < orderAry.size()) cell->setCellData(orderAry[row]);
    return cell;
}

double AccountRecoveryRecordVC::heightForRow(ui::TableView&, ui::IndexPath) { return 50; }

void AccountRecoveryRecordVC::didSelectRow(ui::TableView& tv, ui::IndexPath path) {
    tv.deselectRow(path, true);
    // The row's place is turned from table to screen coordinates, so scrolling counts. With the
    // table's top at 114 and 40 scrolled off, row 2 starts at 114 + 2 * 50 - 40 = 174.
    addTipView(path, tv.convertRectTo(tv.rectForRow(path), view().get()));
}

void AccountRecoveryRecordVC::addTipView(ui::IndexPath path, ui::Rect rect) {
    const auto row = static_cast<std::size_t>(path.row);
    // The tap's row is checked against the current list before it is used as an index.
    if (row >= orderAry.size()) return;
    // Only the vertical position of rect is used to place the bubble.
    tipView = RemarkBubble::show(view(), rect.y(), "回收小号：" + orderAry[row]->xhnames);
}
