/*
 * Runs a screen of three paged ranking lists, each with its own table, podium, rows and request
 * counter. Choosing a tab or page reaches selectBoard through the strip, which asks the server if
 * that board has no rows; a pull-down asks regardless. The reply passes through requestBoard's
 * check to fillBoard, which splits it between podium and table. Boards are numbered 1 to 3 here
 * while the strip counts from 0. The tables and podiums must exist before the strip selects a
 * board, since a reply writes to them.
 */
#include "home/RankVC.h"

#include "data/GameModel.h"
#include "home/DetailScreen.h"
#include "home/GameVC.h"
#include "home/RankCell1.h"
#include "home/RankCell2.h"
#include "home/RankCell3.h"
#include "kit/Kit.h"
#include "kit/TabStrip.h"
#include "net/ServerController.h"
#include "platform/foundation/Log.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshHeader.h"
#include "shell/StandIns.h"
#include "shell/ToolClass.h"

namespace {
constexpr int kBoardSize = 30;
// Indexed by board number, so slot 0 is a filler.
const char* const kCellIds[4] = {"", "RankCell1", "RankCell2", "RankCell3"};
}  // namespace

// ---- building

void RankVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    // Both sizes are set before initSubview, which lays out the tabs and the pager from them.
    // Three tabs of a quarter width leave the last quarter of the bar empty.
    btnw = view()->frame().width() * 0.25;
    btnh = 35;
    initSubview();
}

void RankVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    if (auto nav = navigationController()) {
        nav->setNavigationBarHidden(false, animated);
        // The bar items are made with the views, after the push showed the bar.
        nav->updateNavigationBar();
    }
}

void RankVC::initSubview() {
    const double W = view()->frame().width();
    const double H = view()->frame().height();
    const double N = navHeight;
    // The closures below are kept by views this controller owns; a strong pointer in them would
    // form a cycle and keep the screen alive.
    std::weak_ptr<RankVC> weak = self<RankVC>();

    auto search = std::make_shared<ui::Button>(ui::Rect{0, 0, 30, 30});
    search->setImageNamed("bt_search");
    search->setIdentifier("RankVC.search");
    search->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto self = weak.lock()) self->to_search();
    });
    navigationItem().setRightItem(ui::BarButtonItem::withView(search));

    btnView = std::make_shared<ui::View>(ui::Rect{0, N, W, btnh});
    btnView->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    view()->addSubview(btnView);
    const char* titles[3] = {"BT榜", "手游榜", "H5榜"};
    std::shared_ptr<ui::Button>* tabs[3] = {&btBtn, &cpsBtn, &h5Btn};
    for (int i = 0; i < 3; ++i) {
        *tabs[i] = Kit::button({btnw * i, 0, btnw, btnh}, titles[i], 15, 0x999999);
        btnView->addSubview(*tabs[i]);
    }
    // Centres the 40 wide line under the first tab: with a width of 375, btnw is 93.75 and the
    // line starts at 26.875.
    lineView = Kit::line({(btnw - 40) / 2, btnh - 3, 40, 2}, 0xFF982C);
    lineView->setCornerRadius(1);
    btnView->addSubview(lineView);

    const double boardH = H - btnh - N;
    mainScroll = std::make_shared<ui::ScrollView>(ui::Rect{0, N + btnh, W, boardH});
    mainScroll->setPagingEnabled(true);
    // Three pages wide but no higher than the frame, so the pager moves sideways and leaves
    // vertical scrolling to the tables.
    mainScroll->setContentSize({3 * W, boardH});
    mainScroll->setShowsHorizontalScrollIndicator(false);
    mainScroll->setIdentifier("RankVC.pager");
    view()->addSubview(mainScroll);

    std::shared_ptr<ui::TableView>* tables[3] = {&gameTable, &zkGameTable, &h5GameTable};
    std::shared_ptr<RankView>* podiums[3] = {&rankView1, &rankView2, &rankView3};
    for (int k = 1; k <= 3; ++k) {
        // Board k fills page k - 1, the same order as the tabs, so a strip index fits both.
        auto tv = ui::TableView::create({(k - 1) * W, 0, W, boardH});
        tv->setIdentifier("RankVC.board" + std::to_string(k));
        tv->setSeparatorStyle(ui::TableView::SeparatorStyle::SingleLine);
        tv->setSeparatorColor(ToolClass::colorWithHex(0xEEEEEE));
        tv->setSeparatorInset({0, 10, 0, 10});
        tv->setRowHeight(105);
        tv->setDataSource(self<RankVC>());
        tv->setDelegate(self<RankVC>());
        tv->setRefreshHeader(ui::RefreshHeader::create([weak, k] {
            auto self = weak.lock();
            if (!self) return;
            // The header stops at once; the reply refills the board when it comes.
            if (auto t = self->table(k)) t->refreshHeader()->endRefreshing();
            self->requestBoard(k);
        }));
        static const char* const boardPictures[] = {"bt_rank_bg1", "bt_rank_bg2", "bt_rank_bg3"};
        // For a width of 375 the podium is 238 high. It is the table's header, so it scrolls away
        // with the rows.
        auto podium = RankView::create({0, 0, W, W / 3 + 113}, boardPictures[k - 1]);
        podium->setDelegate(self<RankVC>());
        tv->setTableHeaderView(podium);
        mainScroll->addSubview(tv);
        *tables[k - 1] = tv;
        *podiums[k - 1] = podium;
    }

    TabStrip::Options o;
    o.normalColor = ToolClass::colorWithHex(0x999999);
    o.noneOutside = true;
    // The strip reports an index from 0, hence the + 1 for the board number.
    strip_ = TabStrip::attach({btBtn, cpsBtn, h5Btn}, lineView, mainScroll, o,
                              [weak](int index, bool) {
                                  if (auto self = weak.lock()) self->selectBoard(index + 1);
                              },
                              -1);
    // These calls use strip_, so they must follow attach. A gameType outside 0 to 3 selects
    // nothing here.
    if (gameType == 0 || gameType == 1) to_bt();
    if (gameType == 2) to_discountGame();
    if (gameType == 3) to_h5Game();
}

// ---- boards

void RankVC::to_bt() { strip_->select(0); }
void RankVC::to_discountGame() { strip_->select(1); }
void RankVC::to_h5Game() { strip_->select(2); }

// Rows decide whether to ask, not the podium: a board whose reply held three games or fewer has no
// rows and is asked for again when next chosen.
void RankVC::selectBoard(int kind) {
    showType = kind;
    if (rows(kind).empty()) getGameList();
}

void RankVC::getGameList() {
    // Before a choice showType is 0, and no request goes out.
    if (showType >= 1 && showType <= 3) requestBoard(showType);
}

void RankVC::requestBoard(int kind) {
    // Each request takes the next number of its board. After two quick pulls the numbers are 1 and
    // 2; the reply to 1 finds 2 stored and is dropped, whichever comes first. Other boards keep
    // their own count. A failed request is logged and leaves the lists as they were.
    const int generation = ++generation_[kind];
    std::weak_ptr<RankVC> weak = self<RankVC>();
    ServerController::getRankGameList(
        kBoardSize, 1, kind,
        [weak, kind, generation](const Json& reply) {
            auto self = weak.lock();
            if (!self || generation != self->generation_[kind]) return;
            self->fillBoard(kind, reply);
        },
        [](const NetError& error) { foundation::log("error " + error.message); });
}

// The reply goes to the board it was asked for, whichever is showing; state and msg are not read.
void RankVC::fillBoard(int kind, const Json& reply) {
    auto& head = heads(kind);
    auto& list = rows(kind);
    // Both lists are emptied before the data is looked at, so a reply without an array leaves the
    // board with no rows.
    head.clear();
    list.clear();
    const Json& data = foundation::member(reply, "data");
    if (data.is_array()) {
        // The first three items go to the podium and the others to the rows in server order: of
        // five items, the last two become rows 0 and 1, shown as places 4 and 5.
        for (const auto& item : data) {
            (head.size() < 3 ? head : list).push_back(GameModel::modelWithDict(item));
        }
    }
    podium(kind)->setViewData(head);
    table(kind)->reloadData();
}

// ---- the lists

int RankVC::boardOf(const ui::TableView& tv) const {
    // Tables are told apart by address. This object serves just the three made in initSubview, so
    // the last needs no test.
    if (&tv == gameTable.get()) return 1;
    if (&tv == zkGameTable.get()) return 2;
    return 3;
}

// The reference is to the member itself, so fillBoard's changes are what the table reads next. A
// kind other than 1 or 2 gives the third board, as in the lookups below.
std::vector<std::shared_ptr<GameModel>>& RankVC::rows(int kind) {
    return kind == 1 ? gameAry1 : kind == 2 ? gameAry2 : gameAry3;
}

std::vector<std::shared_ptr<GameModel>>& RankVC::heads(int kind) {
    return kind == 1 ? headAry1 : kind == 2 ? headAry2 : headAry3;
}

std::shared_ptr<ui::TableView> RankVC::table(int kind) const {
    return kind == 1 ? gameTable : kind == 2 ? zkGameTable : h5GameTable;
}

std::shared_ptr<RankView> RankVC::podium(int kind) const {
    return kind == 1 ? rankView1 : kind == 2 ? rankView2 : rankView3;
}

int RankVC::numberOfRows(ui::TableView& tv, int) { return static_cast<int>(rows(boardOf(tv)).size()); }

ui::TableViewCellPtr RankVC::cellForRow(ui::TableView& tv, ui::IndexPath indexPath) {
    const int kind = boardOf(tv);
    const auto& game = rows(kind).at(static_cast<std::size_t>(indexPath.row));
    const std::string id = kCellIds[kind];
    if (kind == 1) {
        auto cell = tv.dequeueReusableCell<RankCell1>(id);
        if (!cell) cell = std::make_shared<RankCell1>(id);
        cell->setCellData(game, indexPath);
        return cell;
    }
    // RankCell3 derives from RankCell2, so one pointer and one setCellData call serve both boards.
    std::shared_ptr<RankCell2> cell;
    if (kind == 2) {
        cell = tv.dequeueReusableCell<RankCell2>(id);
        if (!cell) cell = std::make_shared<RankCell2>(id);
    } else {
        cell = tv.dequeueReusableCell<RankCell3>(id);
        if (!cell) cell = std::make_shared<RankCell3>(id);
    }
    cell->setCellData(game, indexPath);
    return cell;
}

// ---- taps

// A row opens the detail screen of its board's kind, whatever the game says.
void RankVC::didSelectRow(ui::TableView& tv, ui::IndexPath indexPath) {
    tv.deselectRow(indexPath, true);
    const int kind = boardOf(tv);
    const auto& list = rows(kind);
    // The unchecked index below relies on this test.
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= list.size()) return;
    DetailScreen::push(*this, kind, list[static_cast<std::size_t>(indexPath.row)]->gameid);
}

// A podium card opens by the game's own kind; an unknown kind opens the H5 screen.
void RankVC::to_detail(std::shared_ptr<GameModel> model) {
    if (!model) return;
    // Kinds 1 and 2 pass through; 0, 3 or 7 would all become 3.
    const std::int32_t kind = model->game_type == 1 || model->game_type == 2 ? model->game_type : 3;
    DetailScreen::push(*this, kind, model->gameid);
}

void RankVC::to_search() {
    auto vc = std::make_shared<GameVC>();
    vc->setGameType(1);
    if (auto nav = navigationController()) nav->push(vc, true);
}
