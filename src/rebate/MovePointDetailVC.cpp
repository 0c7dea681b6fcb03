/*
 * Shows the points record as a table under a fixed column header. viewDidLoad builds the table and
 * attaches a PagedList, which asks the server for pages and hands the rows back through closures
 * that fill pointAry. The table's data source reads the same pointAry, so the pager's count and
 * the rows shown come from one list. A first-page load starts at the end of viewDidLoad and again
 * after a sign-in. A tap either opens the application behind the row or shows its remark.
 */
#include "rebate/MovePointDetailVC.h"

#include "data/OrderModel.h"
#include "data/TempData.h"
#include "data/UserModel.h"
#include "kit/Kit.h"
#include "kit/PagedList.h"
#include "kit/RemarkBubble.h"
#include "net/ServerController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "rebate/MovePointDetailCell.h"
#include "rebate/ApplyMoveSuccessVC.h"

void MovePointDetailVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    const double W = ui::Screen::width();
    const double H = ui::Screen::height();
    pointAry.clear();
    view()->addSubview(createView("时间", "收/支", "余额", "详情"));

    // The table starts below the 40-point column header that createView places at navHeight, and
    // takes the rest of the screen.
    const double top = navHeight + 40;
    pointTable = ui::TableView::create({0, top, W, H - top});
    pointTable->setIdentifier("MovePointDetailVC.table");
    pointTable->setRowHeight(50);
    pointTable->setSeparatorColor(ui::Color::fromHex(0xEEEEEE));
    pointTable->setSeparatorInset({0, 15, 0, 0});
    pointTable->setTableFooterView(Kit::line({0, 0, W, 0}, 0xFFFFFF));
    pointTable->setDataSource(self<MovePointDetailVC>());
    pointTable->setDelegate(self<MovePointDetailVC>());
    view()->addSubview(pointTable);

    // The screen owns the pager through paging_, so the closures hold the screen weakly; a strong
    // pointer here would let the two keep each other alive. A reply that comes after the screen is
    // gone is dropped.
    std::weak_ptr<MovePointDetailVC> weak = self<MovePointDetailVC>();
    PagedList::Options o;
    o.end = PagedList::EndRule::Never;
    o.stop = PagedList::Stop::OnReply;
    o.emptyPicture = "bt_none2";
    o.emptyPlace = PagedList::Place::OverList;
    o.pictureTop = 50;
    o.screen = weak;
    o.reply.toastNoLogin = true;
    paging_ = PagedList::attach(pointTable,
                                {.request =
                                     [](int page, int count, const std::string&, Success ok, Failure fail) {
                                         // The user is read at each request, not once at attach,
                                         // so a reload after a sign-in sends the new username and
                                         // token. Without a user both go as nullopt.
                                         auto user = TempData::getuserdata();
                                         ServerController::moveGamePointRecord(
                                             user ? OptText(user->username) : std::nullopt,
                                             user ? OptText(user->token) : std::nullopt, page, count, ok, fail);
                                     },
                                 .rows =
                                     [weak](const Json& list, bool replace) {
                                         auto s = weak.lock();
                                         if (!s) return;
                                         // A first page replaces the list and later pages are
                                         // added to its end. With ten rows loaded, the next page's
                                         // first record becomes row 10.
                                         if (replace) s->pointAry.clear();
                                         for (const Json& row : list) s->pointAry.push_back(OrderModel::modelWithDict(row));
                                     },
                                 .count = [weak] { auto s = weak.lock(); return s ? s->pointAry.size() : 0; }},
                                o);
    // Must stay after the attach above, because the load goes through paging_.
    getPointDetail1();
}

void MovePointDetailVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}

// The column header: four equal columns between two hairlines.
std::shared_ptr<ui::View> MovePointDetailVC::createView(const std::string& s1, const std::string& s2,
                                                        const std::string& s3, const std::string& s4) {
    // Uses the same quarter-width columns as MovePointDetailCell, so the titles stand over their
    // values; on a 375-point screen they start at 0, 93.75, 187.5 and 281.25. Changing the columns
    // in one place means changing them in the other.
    const double W = ui::Screen::width();
    auto header = Kit::line({0, navHeight, W, 40}, 0xF2F2F2);
    const std::string titles[] = {s1, s2, s3, s4};
    for (int i = 0; i < 4; ++i) {
        auto lab = Kit::label({W / 4 * i, 0, W / 4, 40}, 14, 0x666666);
        lab->setText(titles[i]);
        lab->setTextAlignment(ui::TextAlignment::Center);
        header->addSubview(lab);
    }
    header->addSubview(Kit::line({0, 0, W, 0.5}));
    header->addSubview(Kit::line({0, 39.5, W, 0.5}));
    return header;
}

// The three loads below need paging_, which viewDidLoad sets; page() can be asked earlier and then
// gives 0.
void MovePointDetailVC::getPointDetail1() { paging_->refresh(); }
void MovePointDetailVC::getPointDetail() { paging_->loadMore(); }
void MovePointDetailVC::loginSuccess() { getPointDetail1(); }
int MovePointDetailVC::page() const { return paging_ ? paging_->page() : 0; }

// ---- rows

int MovePointDetailVC::numberOfRows(ui::TableView&, int) { return static_cast<int>(pointAry.size()); }

ui::TableViewCellPtr MovePointDetailVC::cellForRow(ui::TableView& tv, ui::IndexPath path) {
    auto cell = tv.dequeueReusableCell<MovePointDetailCell>("MovePointDetailCell");
    if (!cell) cell = std::make_shared<MovePointDetailCell>("MovePointDetailCell");
    const auto row = static_cast<std::size_t>(path.row);
    // The index is checked against the list, so a row beyond its end gives a cell without new
    // content instead of a read past the vector.
    if (row < pointAry.size()) cell->setOrderModel(pointAry[row]);
    return cell;
}

// Type 2 is tested first, so such a row opens its application by apply_id even when it also has a
// remark. Any other row needs a remark to react beyond losing its highlight.
void MovePointDetailVC::didSelectRow(ui::TableView& tv, ui::IndexPath path) {
    tv.deselectRow(path, true);
    const auto row = static_cast<std::size_t>(path.row);
    if (row >= pointAry.size()) return;
    const auto& record = pointAry[row];
    if (record->type == 2) {
        auto result = std::make_shared<ApplyMoveSuccessVC>();
        result->setIndex_id(record->apply_id);
        if (auto nav = navigationController()) nav->push(result, true);
        return;
    }
    if (record->remark.empty()) return;
    const ui::Rect r = tv.rectForRow(path);
    // The row's top is in the table's coordinates and the bubble is placed in the screen's view,
    // so it is converted. Row 3 starts at 150 in the table; with the table scrolled by 100 it is
    // 50 below the table's top edge.
    addTipView(record->remark, tv.convertPointTo({0, r.y()}, view().get()).y);
}

void MovePointDetailVC::addTipView(const std::string& remark, double rowTop) {
    RemarkBubble::Options o;
    // The same scaling as the row labels: 13 at a width of 375, about 14.4 at 414.
    o.fontSize = ui::Screen::width() * 13 / 375;
    RemarkBubble::show(view(), rowTop, remark, o);
}
