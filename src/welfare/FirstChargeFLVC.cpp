/*
 * Shows a paged table of games. PagedList drives the loading: it calls request for a page, hands
 * the list to addRows and asks count how many rows there are. addRows is what fills gameAry, and
 * the table's data source and the tap handler read that same array, so a row number is an index
 * into it. The first load starts at the end of viewDidLoad, once the table and the paging are set
 * up.
 */
#include "welfare/FirstChargeFLVC.h"

#include "data/GameModel.h"
#include "home/DetailScreen.h"
#include "home/GameCell.h"
#include "kit/Kit.h"
#include "kit/PagedList.h"
#include "net/ServerController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "shell/ToolClass.h"

namespace {
const char* const kCellId = "gameCell";
}

void FirstChargeFLVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    view()->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    const double W = ui::Screen::width();
    // The table starts below the navigation bar and is shorter by the same amount, so its last row
    // is not pushed off the screen.
    gameTable = ui::TableView::create({0, navHeight, W, view()->frame().height() - navHeight});
    gameTable->setRowHeight(90);
    gameTable->setIdentifier("FirstChargeFLVC.table");
    auto self = this->self<FirstChargeFLVC>();
    gameTable->setDataSource(self);
    gameTable->setDelegate(self);

    auto header = Kit::line({0, 0, W, 60}, 0xF2F2F2);
    auto note = Kit::label({10, 0, W - 20, 60}, 13, 0x666666);
    note->setNumberOfLines(0);
    note->setText("【官方正常服】此区游戏均提供免费首充福利，领取后请尽快到游戏里使用哦！");
    header->addSubview(note);
    gameTable->setTableHeaderView(header);
    view()->addSubview(gameTable);

    // The callbacks are kept by the paging object that this screen owns; a strong pointer in them
    // would form a cycle and neither would be freed.
    std::weak_ptr<FirstChargeFLVC> weak = self;
    PagedList::Options o;
    // The list is read from `data` alone; a null page ends it with a toast, keeping the rows.
    o.ignoreState = true;
    o.end = PagedList::EndRule::NotAList;
    o.firstPageEnds = false;
    o.nonListKeepsRows = true;
    o.screen = self;
    // Mind the argument order: PagedList passes page then count, while getNormalGame takes count
    // then page. Both are numbers, so a swap would still compile.
    paging_ = PagedList::attach(
        gameTable,
        {.request = [](int page, int count, const std::string&, Success ok,
                       Failure fail) { ServerController::getNormalGame(count, page, std::move(ok), std::move(fail)); },
         .rows =
             [weak](const Json& list, bool replace) {
                 if (auto s = weak.lock()) s->addRows(list, replace);
             },
         .count = [weak]() -> std::size_t {
             auto s = weak.lock();
             return s ? s->gameAry.size() : 0;
         },
         .ended = [] { ToolClass::showMessage("没有更多了"); }},
        o);
    paging_->refresh();
}

void FirstChargeFLVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}

// Page 1 replaces the rows and later pages are appended. Entries that are not objects are skipped,
// so a page of ten with one null adds nine rows.
void FirstChargeFLVC::addRows(const Json& list, bool replace) {
    if (replace) gameAry.clear();
    for (const Json& item : list)
        if (item.is_object()) gameAry.push_back(GameModel::modelWithDict(item));
}

int FirstChargeFLVC::numberOfRows(ui::TableView&, int) { return static_cast<int>(gameAry.size()); }

ui::TableViewCellPtr FirstChargeFLVC::cellForRow(ui::TableView& tv, ui::IndexPath path) {
    auto cell = tv.dequeueReusableCell<GameCell>(kCellId);
    if (!cell) cell = GameCell::create(kCellId);
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    // at() throws on a row outside gameAry, so the array must not shrink without the table being
    // reloaded.
    cell->setCellData(gameAry.at(static_cast<std::size_t>(path.row)));
    return cell;
}

void FirstChargeFLVC::didSelectRow(ui::TableView& tv, ui::IndexPath path) {
    tv.deselectRow(path, true);
    // The row is checked against the present array, because the indexing below does no check of
    // its own.
    if (path.row < 0 || static_cast<std::size_t>(path.row) >= gameAry.size()) return;
    const auto& game = gameAry[static_cast<std::size_t>(path.row)];
    // Each row opens the detail screen of its own kind.
    auto vc = DetailScreen::forKind(game->game_type, game->gameid);
    // No detail screen for this kind of game means that the tap does nothing more.
    if (!vc) return;
    vc->hidesBottomBarWhenPushed = true;
    if (auto nav = navigationController()) nav->push(vc, true);
}
