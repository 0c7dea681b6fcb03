/*
 * Runs three day lists for one game zone at a time. Choosing a zone empties the lists, makes new
 * paging for it and selects today; selecting a day starts a request if its list is empty, and the
 * reply fills the array that the table reads. A day is the same index, 0 to 2, in the tabs,
 * tables, arrays and paging, while gameType decides both what is requested and which cell is
 * drawn. The views and strips have to exist before the first zone is chosen.
 */
#include "home/OpenServerVC.h"

#include "data/GameModel.h"
#include "home/DetailScreen.h"
#include "home/H5ServerCell.h"
#include "home/OpenServerCell.h"
#include "kit/Kit.h"
#include "kit/PagedList.h"
#include "kit/TabStrip.h"
#include "net/ServerController.h"
#include "platform/foundation/Log.h"
#include "platform/ui/NavigationController.h"
#include "shell/ToolClass.h"

namespace {
// Indexed by day. The same word goes to the server, into dt and to the cells, where "lishi"
// matches neither named day and so shows the full date.
const char* const kDays[3] = {"today", "tomorrow", "lishi"};
}  // namespace

// ---- building

void OpenServerVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    // The button keeps this closure and the screen keeps the button, so a strong pointer here
    // would be a cycle that never frees the screen.
    std::weak_ptr<OpenServerVC> weak = self<OpenServerVC>();
    if (backFlag == "1") {
        auto back = std::make_shared<ui::Button>(ui::Rect{0, 20, 50, 44});
        back->addSubview(Kit::imageView({0, 12, 20, 20}, "bt_back"));
        back->setIdentifier("own-back");
        back->addAction(ui::TouchUpInside, [weak](ui::Control&) {
            if (auto self = weak.lock()) self->back();
        });
        navigationItem().setLeftItem(ui::BarButtonItem::withView(back));
    }
    // Must come before the selection below, which needs the zone strip, the day strip and the
    // tables made here.
    initSubview();
    // Below 2 (also none) the BT zone, above 2 the H5 zone; choosing it asks for today.
    zoneStrip_->select(gameType < 2 ? 0 : gameType == 2 ? 1 : 2);
}

void OpenServerVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    if (auto nav = navigationController()) {
        nav->setNavigationBarHidden(false, animated);
        // The bar items are made with the views, after the push showed the bar.
        nav->updateNavigationBar();
    }
}

void OpenServerVC::initSubview() {
    const double W = view()->frame().width();
    const double H = view()->frame().height();
    std::weak_ptr<OpenServerVC> weak = self<OpenServerVC>();

    // The zone switch in the bar.
    auto zones = std::make_shared<ui::View>(ui::Rect{(W - 240) / 2, 27, 240, 30});
    zones->setBackgroundColor(ToolClass::colorWithHex(0xF6F6F6));
    zones->setCornerRadius(15);
    zones->setClipsToBounds(true);
    // Added before the buttons so that the orange pill lies behind their titles.
    btnBg = Kit::line({0, 0, 80, 30}, 0xFF8F19);
    btnBg->setCornerRadius(15);
    zones->addSubview(btnBg);
    const char* zoneTitles[3] = {"BT手游", "折扣手游", "H5游戏"};
    // Pointers to the members let the loop store each button in its named field; the strips
    // further down read those fields, so they are attached last.
    std::shared_ptr<ui::Button>* zoneBtns[3] = {&btBtn, &mobBtn, &h5Btn};
    for (int i = 0; i < 3; ++i) {
        auto b = Kit::button({80.0 * i, 0, 80, 30}, zoneTitles[i], 13, 0x666666, std::nullopt, 15);
        b->setFont(ui::Font::boldSystem(13));
        zones->addSubview(b);
        *zoneBtns[i] = b;
    }
    navigationItem().titleView = zones;

    // The day tabs.
    auto dayBar = std::make_shared<ui::View>(ui::Rect{0, navHeight, W, 60});
    dayBar->setBackgroundColor(ui::Color::white());
    const char* dayTitles[3] = {"今日开服", "明日开服", "历史开服"};
    std::shared_ptr<ui::Button>* dayBtns[3] = {&todayBtn, &torrBtn, &hisBtn};
    for (int i = 0; i < 3; ++i) {
        auto b = Kit::button({W / 3 * i, 10, W / 3, 40}, dayTitles[i], 15, 0x666666);
        // btnClick tells the days apart by these tags, 101 to 103.
        b->setTag(101 + i);
        dayBar->addSubview(b);
        *dayBtns[i] = b;
    }
    // Centred under the first tab: at 375 wide a tab is 125, so the line starts at (125 - 20) / 2
    // = 52.5.
    OrangeLine = Kit::line({(W / 3 - 20) / 2, 50, 20, 4}, 0xFF982C);
    OrangeLine->setCornerRadius(2);
    dayBar->addSubview(OrangeLine);
    dayBar->addSubview(Kit::line({0, 59.5, W, 0.5}));
    view()->addSubview(dayBar);

    const bool notched = H == 812 || W == 812;
    // The 60 taken off is the day bar. Without the own back button a view 667 high leaves 667 - 64
    // - 60 = 543 for the lists.
    const double h = backFlag == "1" ? H - 124 : H - (notched ? 88 : 64) - 60;
    mainScroll = std::make_shared<ui::ScrollView>(ui::Rect{0, navHeight + 60, W, h});
    mainScroll->setPagingEnabled(true);
    // Three pages wide, one for each table; table d starts at W * d, so a page stop always shows
    // one whole list.
    mainScroll->setContentSize({3 * W, h});
    mainScroll->setShowsHorizontalScrollIndicator(false);
    mainScroll->setIdentifier("OpenServerVC.pager");
    view()->addSubview(mainScroll);

    std::shared_ptr<ui::TableView>* tables[3] = {&todayTable, &torrTable, &hisTable};
    for (int d = 0; d < 3; ++d) {
        auto tv = ui::TableView::create({W * d, 0, W, h});
        tv->setIdentifier(std::string("OpenServerVC.") + kDays[d]);
        tv->setRowHeight(90);
        tv->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
        tv->setDataSource(self<OpenServerVC>());
        tv->setDelegate(self<OpenServerVC>());
        mainScroll->addSubview(tv);
        *tables[d] = tv;
    }

    TabStrip::Options zo;
    zo.selectedColor = ui::Color::white();
    // The strip's underline serves as the pill here: it takes the full 80 by 30 of the chosen
    // button, so index 2 puts it at x 160.
    zo.underlineFrame = [](int index, const ui::Button&, const ui::View&) { return ui::Rect{80.0 * index, 0, 80, 30}; };
    zo.noneOutside = true;
    zoneStrip_ = TabStrip::attach({btBtn, mobBtn, h5Btn}, btnBg, nullptr, zo,
                                  [weak](int index, bool) {
                                      if (auto self = weak.lock()) self->zoneSelected(index);
                                  },
                                  -1);
    // Unlike the zones, the days are tied to the pager, so a swipe between lists also has to
    // choose the day and load it.
    TabStrip::Options dOpt;
    dOpt.swipeAt = TabStrip::SwipeAt::DragEnd;
    dayStrip_ = TabStrip::attach({todayBtn, torrBtn, hisBtn}, OrangeLine, mainScroll, dOpt,
                                 [weak](int index, bool) {
                                     if (auto self = weak.lock()) self->daySelected(index);
                                 });
}

// One paged list per day, for the zone now chosen; pages never end.
void OpenServerVC::attachPaging() {
    const double W = view()->frame().width();
    std::weak_ptr<OpenServerVC> weak = self<OpenServerVC>();
    for (int d = 0; d < 3; ++d) {
        PagedList::Options o;
        o.end = PagedList::EndRule::Never;
        o.nonListKeepsRows = true;
        o.pageRetryPicture = "bt_none5";
        o.pageRetryHost = view();
        // The height keeps the picture's proportions of 750 to 271: 135.5 at 375 wide.
        o.pageRetryFrame = {0, 150, W, W * 271 / 750};
        o.screen = weak;
        // Every pull asks the next page, also after a failed one; only the picture's tap asks it again.
        o.failedPage = PagedList::FailedPage::Skipped;
        // Copied, not read from the screen later, so this list goes on asking for the zone it was
        // made for even after gameType changes.
        const std::int32_t zone = gameType;
        const std::string day = kDays[d];
        paging_[static_cast<std::size_t>(d)] = PagedList::attach(
            table(d),
            {.request =
                 [day, zone](int page, int count, const std::string&, Success ok, Failure fail) {
                     // Replies after the first page are logged on the way; ok receives the same
                     // reply in both cases.
                     Success logged = page == 1 ? ok : [ok](const Json& reply) {
                         foundation::log("dic " + foundation::dumpJson(reply));
                         ok(reply);
                     };
                     Failure failed = [fail, page](const NetError& error) {
                         // A failed first page is only logged; a later one shows the retry picture.
                         if (page == 1) foundation::log("error " + error.message);
                         fail(error);
                     };
                     ServerController::getServerList(day, page, count, zone, logged, failed);
                 },
             .rows =
                 [weak, d](const Json& list, bool replace) {
                     // A reply can arrive after the screen is gone; its rows are then dropped, and
                     // the count below reads 0.
                     auto self = weak.lock();
                     if (!self) return;
                     auto& rows = self->rows(d);
                     // A replacing reply starts the list over, while any other is added behind the
                     // rows already there.
                     if (replace) rows.clear();
                     for (auto& g : GameModel::recordsOf(list, true)) rows.push_back(std::move(g));
                 },
             .count = [weak, d]() -> std::size_t {
                 auto self = weak.lock();
                 return self ? self->rows(d).size() : 0;
             },
             .reply = {},
             .ended = {},
             .received = {}},
            o);
    }
}

// ---- choosing

void OpenServerVC::to_bt() { zoneStrip_->select(0); }
void OpenServerVC::to_mob() { zoneStrip_->select(1); }
void OpenServerVC::to_h5() { zoneStrip_->select(2); }

// Also for the zone already chosen: every day starts again, from today.
void OpenServerVC::zoneSelected(int zone) {
    for (int d = 0; d < 3; ++d) rows(d).clear();
    // Zones count from 0 in the strip and from 1 in gameType. It is set before attachPaging, which
    // copies it into the requests, and before the reload, which picks the cell class by it.
    gameType = zone + 1;
    attachPaging();
    // The arrays were emptied above, so the tables must drop their old rows now; otherwise they
    // could ask for a row that no longer exists.
    for (int d = 0; d < 3; ++d) table(d)->reloadData();
    // Comes last: daySelected loads only an empty list, and it has to use the paging just made.
    dayStrip_->select(0);
}

void OpenServerVC::btnClick(ui::Button& btn) {
    // Any tag other than 101 and 102 counts as history.
    dayStrip_->select(btn.tag() == 101 ? 0 : btn.tag() == 102 ? 1 : 2);
}

// A day is asked for only while its list is empty.
void OpenServerVC::daySelected(int day) {
    dt = kDays[day];
    // A day that came back empty is therefore asked for again when it is next chosen, while a
    // filled one is shown as it stands.
    if (rows(day).empty()) paging_[static_cast<std::size_t>(day)]->refresh();
}

// ---- the lists

int OpenServerVC::dayOf(const ui::TableView& tv) const {
    // Tables are told apart by address, and any other table counts as history.
    if (&tv == todayTable.get()) return 0;
    if (&tv == torrTable.get()) return 1;
    return 2;
}

// Returns the member itself, not a copy, so that callers can clear it and append to it.
std::vector<std::shared_ptr<GameModel>>& OpenServerVC::rows(int day) {
    return day == 0 ? todayAry : day == 1 ? torrAry : hisAry;
}

std::shared_ptr<ui::TableView> OpenServerVC::table(int day) const {
    return day == 0 ? todayTable : day == 1 ? torrTable : hisTable;
}

int OpenServerVC::numberOfRows(ui::TableView& tv, int) { return static_cast<int>(rows(dayOf(tv)).size()); }

// Rows are bound with their own table's day, so a list half in view while the pager moves reads right.
ui::TableViewCellPtr OpenServerVC::cellForRow(ui::TableView& tv, ui::IndexPath indexPath) {
    const int day = dayOf(tv);
    const auto& game = rows(day).at(static_cast<std::size_t>(indexPath.row));
    if (gameType == 3) {
        // H5 rows have their own identifier, so a cell taken from the pool is always of the right
        // class.
        auto cell = tv.dequeueReusableCell<H5ServerCell>("H5ServerCell");
        if (!cell) cell = std::make_shared<H5ServerCell>("H5ServerCell");
        cell->setCellData(game, kDays[day]);
        return cell;
    }
    auto cell = tv.dequeueReusableCell<OpenServerCell>("ServerCell");
    if (!cell) cell = std::make_shared<OpenServerCell>("ServerCell");
    // BT and discount rows come from one pool, so a cell may last have shown the other zone; each
    // setter therefore sets the badge and the tag anew.
    if (gameType == 2) {
        cell->setDiscountGameCellData(game, kDays[day]);
    } else {
        cell->setCellData(game, kDays[day]);
    }
    return cell;
}

// A row opens the detail screen of the zone, whatever kind the row says.
void OpenServerVC::didSelectRow(ui::TableView& tv, ui::IndexPath indexPath) {
    tv.deselectRow(indexPath, true);
    const auto& list = rows(dayOf(tv));
    // The sign is tested before the cast, which would turn -1 into a huge index. A tap outside the
    // list does nothing.
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= list.size()) return;
    DetailScreen::push(*this, gameType, list[static_cast<std::size_t>(indexPath.row)]->gameid);
}
