/*
 * Shows activities and notices as two tables side by side in a horizontally paging scroll view.
 * Each table has its own row list and its own PagedList, which requests pages and hands the rows
 * back; the tab strip links the two buttons with the pager and reports the chosen tab to
 * selected(). This one object is data source and delegate of both tables, so the row methods tell
 * them apart by address. A tapped row of either kind opens its url in a web screen.
 */
#include "welfare/ActVC.h"

#include "data/ActModel.h"
#include "kit/Kit.h"
#include "kit/PagedList.h"
#include "kit/TabStrip.h"
#include "net/ServerController.h"
#include "platform/foundation/Log.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "shell/ZRVWebGameVC.h"
#include "welfare/ActCell.h"
#include "welfare/AnnounceCell.h"

namespace {
constexpr double kTabHeight = 45;
}

void ActVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    actAry.clear();
    announceAry.clear();
    initSubview();
    // Runs after initSubview, which creates strip_ and both PagedLists. Starting on the notices
    // goes through the strip, whose callback selected() loads their first page; the activities are
    // asked for directly, because selected() requests nothing for the first tab.
    if (actShowType == 2) {
        showType = 2;
        strip_->select(1);
    } else {
        showType = 1;
        getAct1();
    }
}

void ActVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}

void ActVC::initSubview() {
    const double W = ui::Screen::width();
    const double H = ui::Screen::height();
    auto bar = std::make_shared<ui::View>(ui::Rect{0, navHeight, W, kTabHeight});
    bar->setBackgroundColor(ui::Color::white());
    recoBtn = Kit::button({0, 0, W / 2, kTabHeight}, "活动推荐", 15, 0xFF982C);
    recoBtn->setIdentifier("ActVC.reco");
    noticeBtn = Kit::button({W / 2, 0, W / 2, kTabHeight}, "停服公告", 15, 0x666666);
    noticeBtn->setIdentifier("ActVC.notice");
    bar->addSubview(recoBtn);
    bar->addSubview(noticeBtn);
    bar->addSubview(Kit::line({0, kTabHeight - 0.5, W, 0.5}));
    view()->addSubview(bar);

    const double pageH = H - kTabHeight - navHeight;
    mainScroll = std::make_shared<ui::ScrollView>(ui::Rect{0, navHeight + kTabHeight, W, pageH});
    mainScroll->setPagingEnabled(true);
    mainScroll->setShowsHorizontalScrollIndicator(false);
    mainScroll->setContentSize({W * 2, pageH});
    mainScroll->setIdentifier("ActVC.pager");
    view()->addSubview(mainScroll);

    auto self = this->self<ActVC>();
    for (int i = 0; i < 2; ++i) {
        auto table = ui::TableView::create({W * i, 0, W, pageH});
        table->setBackgroundColor(ui::Color::white());
        table->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
        table->setIdentifier(i == 0 ? "ActVC.acts" : "ActVC.notices");
        table->setDataSource(self);
        table->setDelegate(self);
        mainScroll->addSubview(table);
        (i == 0 ? actTable : announceTable) = table;
    }
    // Both are in place before the strip is attached, since selected() uses announcePaging_
    // without a null check.
    actPaging_ = pagingFor(actTable, false);
    announcePaging_ = pagingFor(announceTable, true);

    // A swipe that settles anywhere but the first page chooses the notices.
    TabStrip::Options o;
    o.swipeAt = TabStrip::SwipeAt::DragEnd;
    o.outside = TabStrip::Outside::LastTab;
    std::weak_ptr<ActVC> weak = self;
    strip_ = TabStrip::attach({recoBtn, noticeBtn}, nullptr, mainScroll, o, [weak](int index, bool) {
        if (auto s = weak.lock()) s->selected(index);
    });
}

// Pages of ten; a page without a list changes nothing, and the list never ends by itself.
std::shared_ptr<PagedList> ActVC::pagingFor(const std::shared_ptr<ui::TableView>& table, bool announcements) {
    // The screen owns the PagedList and the PagedList keeps these callbacks, so a strong pointer
    // in them would form a cycle and neither would be freed.
    std::weak_ptr<ActVC> weak = self<ActVC>();
    PagedList::Options o;
    o.end = PagedList::EndRule::Never;
    o.stop = PagedList::Stop::OnReply;
    o.nonListKeepsRows = true;
    o.quietRefusals = true;
    // A failed page is not asked again: the next pull asks the one after it.
    o.failedPage = PagedList::FailedPage::Skipped;
    return PagedList::attach(
        table,
        {.request =
             [announcements](int page, int count, const std::string&, Success ok, Failure fail) {
                 // Wraps the failure handler to log the error first. Passing it on to fail
                 // matters: that call is how the PagedList learns that the request has ended.
                 auto failed = [fail = std::move(fail)](const NetError& error) {
                     foundation::log("error " + error.message);
                     fail(error);
                 };
                 // Just one branch runs, so ok is moved from once.
                 if (announcements) ServerController::getActAnnouncement(page, count, std::move(ok), failed);
                 else ServerController::getActList(page, count, std::move(ok), failed);
             },
         .rows =
             [weak, announcements](const Json& list, bool replace) {
                 auto s = weak.lock();
                 if (!s) return;
                 auto& rows = announcements ? s->announceAry : s->actAry;
                 // A replacing page empties the list first, other pages add to it: ten rows and a
                 // further page of ten make twenty.
                 if (replace) rows.clear();
                 for (const Json& item : list) rows.push_back(ActModel::modelWithDict(item));
             },
         .count = [weak, announcements]() -> std::size_t {
             auto s = weak.lock();
             return s ? (announcements ? s->announceAry : s->actAry).size() : 0;
         },
         .reply = {},
         .ended = {},
         .received = {}},
        o);
}

// ---- loading

void ActVC::getAct1() { actPaging_->refresh(); }
// The names ending in 1 start over from the first page; the ones without it ask for the next.
void ActVC::getAct() { actPaging_->loadMore(); }
void ActVC::getAnnounce1() { announcePaging_->refresh(); }
void ActVC::getAnnounce() { announcePaging_->loadMore(); }

// ---- tabs

void ActVC::to_reco() { strip_->select(0); }
void ActVC::to_notice() { strip_->select(1); }

// Loads the notices on the first visit to their tab. All three conditions must hold: no rows, no
// request under way and page() still 0. Coming back to a filled list, or while its first page is
// still loading, therefore asks for nothing and leaves the rows and their place alone.
void ActVC::selected(int index) {
    showType = index == 1 ? 2 : 1;
    if (showType == 2 && announceAry.empty() && !announcePaging_->isLoading() && announcePaging_->page() == 0) {
        getAnnounce1();
    }
}

// ---- rows

int ActVC::numberOfRows(ui::TableView& tv, int) {
    return static_cast<int>(&tv == announceTable.get() ? announceAry.size() : actAry.size());
}

ui::TableViewCellPtr ActVC::cellForRow(ui::TableView& tv, ui::IndexPath path) {
    const auto row = static_cast<std::size_t>(path.row);
    if (&tv == announceTable.get()) {
        auto cell = tv.dequeueReusableCell<AnnounceCell>("AnnounceCell");
        if (!cell) cell = std::make_shared<AnnounceCell>("AnnounceCell");
        cell->setCellData(announceAry.at(row));
        return cell;
    }
    auto cell = tv.dequeueReusableCell<ActCell>("ActCell");
    if (!cell) cell = std::make_shared<ActCell>("ActCell");
    cell->setCellData(actAry.at(row));
    return cell;
}

// The 185 has to match the height ActCell draws its time line for.
double ActVC::heightForRow(ui::TableView& tv, ui::IndexPath) { return &tv == announceTable.get() ? 70 : 185; }

void ActVC::didSelectRow(ui::TableView& tv, ui::IndexPath path) {
    tv.deselectRow(path, true);
    // Both sides are vectors of the same type, so this binds to the list itself and copies
    // nothing.
    const auto& rows = &tv == announceTable.get() ? announceAry : actAry;
    // An index without an entry in the list opens nothing; the sign is tested before the cast to
    // an unsigned type.
    if (path.row < 0 || static_cast<std::size_t>(path.row) >= rows.size()) return;
    auto web = std::make_shared<ZRVWebGameVC>();
    web->setWebURL(rows[static_cast<std::size_t>(path.row)]->url);
    if (auto nav = navigationController()) nav->push(web, true);
}
