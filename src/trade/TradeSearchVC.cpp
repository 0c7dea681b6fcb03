/*
 * Lets the user pick a game either from live search results or from stored earlier choices. Each
 * edit of the field copies its text into gamename and refreshes the pager, whose callbacks fetch a
 * page, fill searchAry and swap the history panel for the table. The history is read from the
 * database into recordAry and drawn as pairs of buttons. Both routes end in choose, which stores
 * the game, tells the opener and pops the screen.
 */
#include "trade/TradeSearchVC.h"

#include "data/DBHelper.h"
#include "home/SearchCell.h"
#include "kit/Kit.h"
#include "kit/PagedList.h"
#include "net/ServerController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

namespace {
constexpr double kRowHeight = 50;
}  // namespace

// The bar shows the field and "搜索" from the push on; their actions come with the view.
TradeSearchVC::TradeSearchVC() {
    const double W = ui::Screen::width();
    auto box = std::make_shared<ui::View>(ui::Rect{0, 0, W - 120, 30});
    box->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    box->setCornerRadius(5);
    box->addSubview(Kit::imageView({10, 7, 16, 16}, "bt_search"));
    // The field starts 30 in, past the icon, and is W - 150 wide, so it ends flush with the box at
    // W - 120.
    searchText = ui::TextField::create({30, 0, W - 150, 30});
    searchText->setIdentifier("TradeSearchVC.field");
    searchText->setPlaceholder("请输入游戏名");
    searchText->setFont(ui::Font::system(13));
    searchText->setTextColor(ui::Color::fromHex(0x666666));
    searchText->setTintColor(ui::Color::fromHex(0x009BF8));
    searchText->setReturnKeyType(ui::ReturnKeyType::Search);
    box->addSubview(searchText);
    navigationItem().titleView = box;
    searchBtn_ = Kit::button({0, 0, 40, 30}, "搜索", 14, 0x999999);
    searchBtn_->setIdentifier("TradeSearchVC.go");
    navigationItem().setRightItem(ui::BarButtonItem::withView(searchBtn_));
}

void TradeSearchVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    view()->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    searchAry.clear();
    recordAry.clear();
    gamename.clear();
    // initSubview has to run first: resetRecordView fills btnView and may hide recordView, and
    // both are made there.
    initSubview();
    resetRecordView();
}

void TradeSearchVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}

void TradeSearchVC::initSubview() {
    const double W = ui::Screen::width();
    const double H = view()->frame().height();
    auto self = this->self<TradeSearchVC>();
    // The controls and the pager are owned by this screen and keep these closures, so a strong
    // pointer in them would form a cycle and the screen would never be freed.
    std::weak_ptr<TradeSearchVC> weak = self;

    searchText->addAction(ui::EditingChanged, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->searchGame();
    });
    searchText->addAction(ui::EditingDidEndOnExit, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->searchClick();
    });
    searchBtn_->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->searchClick();
    });

    recordView = std::make_shared<ui::View>(ui::Rect{0, navHeight, W, H - navHeight});
    recordView->setIdentifier("TradeSearchVC.record");
    recordView->addSubview(Kit::imageView({20, 20, 17, 17}, "zrv_tra_click"));
    auto heading = Kit::label({45, 20, 100, 17}, 17, 0x333333, true);
    heading->setText("历史记录");
    recordView->addSubview(heading);
    // The buttons start at 57, which is the heading's 20 + 17 plus a gap of 20, and the same 57 is
    // left free at the bottom.
    btnView = std::make_shared<ui::View>(ui::Rect{0, 57, W, recordView->frame().height() - 57 - 57});
    recordView->addSubview(btnView);
    view()->addSubview(recordView);

    searchTable = ui::TableView::create({0, navHeight, W, H - navHeight});
    searchTable->setBackgroundColor(ui::Color::white());
    searchTable->setSeparatorColor(ui::Color::fromHex(0xEEEEEE));
    searchTable->setSeparatorInset({0, 40, 0, 10});
    searchTable->setRowHeight(kRowHeight);
    // The table has the same frame as the history panel and is added after it, so it must stay
    // hidden until there are results to show.
    searchTable->setHidden(true);
    searchTable->setIdentifier("TradeSearchVC.table");
    searchTable->registerCell("searchCell", [] { return SearchCell::create("searchCell"); });
    searchTable->setDataSource(self);
    searchTable->setDelegate(self);
    view()->addSubview(searchTable);

    PagedList::Options o;
    o.pagecount = 15;
    o.pullDown = false;
    o.ignoreState = true;  // read for its data alone
    o.end = PagedList::EndRule::OnlyNull;
    o.firstPageEnds = false;  // a new search's null keeps the list open
    o.atEnd = PagedList::AtEnd::NoMoreData;
    o.endTitle = "已展示全部结果";
    paging_ = PagedList::attach(
        searchTable,
        {.request =
             [weak](int page, int count, const std::string&, Success ok, Failure fail) {
                 auto s = weak.lock();
                 if (!s) return;
                 // The name is read when the request is made, not when the pager is attached. Only
                 // searchGame changes it after loading, and it refreshes at once, so later pages
                 // ask for the same text as page 1.
                 ServerController::getBTAndDiscountGameSearch(s->gamename, std::string("1_2_3_4"), page, count,
                                                              std::move(ok), std::move(fail));
             },
         .rows =
             [weak](const Json& list, bool replace) {
                 auto s = weak.lock();
                 if (!s) return;
                 // A replacing page starts the list afresh; any other page is appended to what is
                 // already there.
                 if (replace) s->searchAry.clear();
                 for (auto& g : GameModel::modelsWithArray(list)) s->searchAry.push_back(std::move(g));
             },
         .count = [weak]() -> std::size_t {
             auto s = weak.lock();
             return s ? s->searchAry.size() : 0;
         },
         .reply = {},
         .ended = {},
         .received =
             [weak](int page, const Json& data) {
                 auto s = weak.lock();
                 // Results replace the history panel; a null first page leaves the panels as they are.
                 if (!s || page != 1 || data.is_null()) return;
                 s->recordView->setHidden(true);
                 s->searchTable->setHidden(false);
             }},
        o);
}

// ---- searching

void TradeSearchVC::searchGame() {
    // gamename must be set before the refresh, because the request callback takes its search text
    // from there and not from the field.
    gamename = searchText->text();
    paging_->refresh();
}

void TradeSearchVC::searchClick() {
    searchText->resignFirstResponder();
    searchGame();
}

// ---- history

void TradeSearchVC::resetRecordView() {
    // Rebuilds the whole panel from the database, so recordAry and the buttons always change
    // together. The indexes held by the button handlers rely on that.
    recordAry.clear();
    {
        DBHelper db;
        auto rows = db.getAllSearchTradeRecord();
        while (rows.next())
            recordAry.push_back(Json{{"name", rows.stringForColumn("name")}, {"gameid", rows.stringForColumn("gameid")}});
        db.close();
    }
    // Loops over a copy of the list, since removing a view changes the parent's own list during
    // the walk.
    for (const auto& v : std::vector<ui::ViewPtr>(btnView->subviews())) v->removeFromSuperview();
    const double W = ui::Screen::width();
    const double boxW = (W - 45) / 2;
    std::weak_ptr<TradeSearchVC> weak = self<TradeSearchVC>();
    for (int i = 0; i < static_cast<int>(recordAry.size()); ++i) {
        // Even indexes go left and odd ones right, with a new row every 40 points. On a 375 wide
        // screen boxW is 165, so i = 3 lands at x = 20 + 170 = 190 and y = 40, and ends at 355, 20
        // short of the edge.
        auto box = std::make_shared<ui::View>(ui::Rect{20 + (i % 2) * (boxW + 5), (i / 2) * 40.0, boxW, 30});
        box->setBackgroundColor(ui::Color::white());
        box->setBorder(1, ui::Color::fromHex(0xEEEEEE));
        box->setCornerRadius(3);
        auto name = std::make_shared<ui::Button>(ui::Rect{0, 0, boxW - 30, 30});
        name->setTag(100 + i);
        auto lab = Kit::label({10, 0, boxW - 40, 30}, 13, 0x666666);
        lab->setText(recordAry[i]["name"].get<std::string>());
        lab->setUserInteractionEnabled(false);
        name->addSubview(lab);
        name->addAction(ui::TouchUpInside, [weak, i](ui::Control&) {
            if (auto s = weak.lock()) s->recordClick(i);
        });
        box->addSubview(name);
        auto del = std::make_shared<ui::Button>(ui::Rect{boxW - 30, 0, 30, 30});
        del->setTag(1000 + i);
        del->setIdentifier("TradeSearchVC.delete" + std::to_string(i));
        del->addSubview(Kit::imageView({9, 9, 12, 12}, "zrv_close_gray"));
        del->addAction(ui::TouchUpInside, [weak, i](ui::Control&) {
            if (auto s = weak.lock()) s->deleteClick(i);
        });
        box->addSubview(del);
        btnView->addSubview(box);
    }
    // Also reached after the last entry is deleted, so an empty history leaves no bare heading
    // behind.
    if (recordAry.empty()) recordView->setHidden(true);
}

void TradeSearchVC::recordClick(int index) {
    if (index < 0 || index >= static_cast<int>(recordAry.size())) return;
    const Json entry = recordAry[index];
    choose(entry["name"].get<std::string>(), entry["gameid"].get<std::string>());
}

void TradeSearchVC::deleteClick(int index) {
    if (index < 0 || index >= static_cast<int>(recordAry.size())) return;
    {
        DBHelper db;
        // The entry is removed by name alone; the gameid plays no part. The panel is then read
        // again, which renumbers the entries that are left.
        db.deleteOneSearchTradeRecord(recordAry[index]["name"].get<std::string>());
        db.close();
    }
    resetRecordView();
}

// ---- results

int TradeSearchVC::numberOfRows(ui::TableView&, int) { return static_cast<int>(searchAry.size()); }

ui::TableViewCellPtr TradeSearchVC::cellForRow(ui::TableView& tv, ui::IndexPath p) {
    auto cell = tv.dequeueReusableCell<SearchCell>("searchCell");
    // If searchAry has become shorter than the count the table last got, the cell is returned
    // without new content instead of reading past the end.
    if (p.row < static_cast<int>(searchAry.size())) cell->setGameModel(searchAry[p.row]);
    return cell;
}

void TradeSearchVC::didSelectRow(ui::TableView& tv, ui::IndexPath p) {
    tv.deselectRow(p, true);
    if (p.row >= static_cast<int>(searchAry.size())) return;
    searchText->resignFirstResponder();
    const auto& game = searchAry[p.row];
    choose(game->gamename, game->gameid);
}

void TradeSearchVC::choose(const std::string& name, const std::string& gameid) {
    // The pop is animated, so a second tap can arrive while the screen is leaving. The flag is
    // never reset: one instance delivers one choice, and later taps neither store nor report
    // anything.
    if (chosen_) return;
    chosen_ = true;
    {
        DBHelper db;
        db.insertSearchTradeRecord(name, gameid);
        db.close();
    }
    if (chooseGameClick) chooseGameClick(name, gameid);
    if (auto nav = navigationController()) nav->pop(true);
}
