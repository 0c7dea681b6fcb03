/*
 * Shows one collection of games as a table under a strip with its description, and opens a game's
 * detail screen on a tap. allId has to be set before the view loads, because viewDidLoad builds
 * the views and then sends the request. takeReply fills the title, the description and gameAry and
 * reloads the table, whose row methods read from gameAry.
 */
#include "home/GameCollectVC.h"

#include "data/GameModel.h"
#include "home/DetailScreen.h"
#include "home/GameCell.h"
#include "home/H5GameCell.h"
#include "home/MobGameCell.h"
#include "kit/Kit.h"
#include "net/ReplyCheck.h"
#include "net/ServerController.h"
#include "platform/ui/NavigationController.h"
#include "shell/ToolClass.h"

// ---- building

void GameCollectVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    std::weak_ptr<GameCollectVC> weak = self<GameCollectVC>();
    // backFlag is read once here, so it must be set before the view loads.
    if (backFlag == "1") {
        auto back = std::make_shared<ui::Button>(ui::Rect{0, 20, 50, 44});
        back->addSubview(Kit::imageView({0, 12, 20, 20}, "bt_back"));
        back->setIdentifier("own-back");
        back->addAction(ui::TouchUpInside, [weak](ui::Control&) {
            if (auto self = weak.lock()) self->back();
        });
        navigationItem().setLeftItem(ui::BarButtonItem::withView(back));
    }
    // The views come first because takeReply writes into desLab and gameTable.
    initSubview();
    getGame();
}

void GameCollectVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    // Brings the bar back in case the screen shown before had hidden it.
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}

void GameCollectVC::initSubview() {
    const double W = view()->frame().width();
    const double H = view()->frame().height();

    auto strip = std::make_shared<ui::View>(ui::Rect{0, navHeight, W, 50});
    strip->setBackgroundColor(ToolClass::colorWithHex(0xFFF3E8));
    // A long description wraps inside the strip, which stays 50 high.
    desLab = Kit::label({20, 0, W - 40, 50}, 12, 0xFF982C);
    desLab->setNumberOfLines(0);
    desLab->setIdentifier("GameCollectVC.description");
    strip->addSubview(desLab);
    view()->addSubview(strip);

    // The table fills what is left under the strip. With H 667 and navHeight 64 it starts at 114
    // and is 553 high, ending at 667.
    gameTable = ui::TableView::create({0, navHeight + 50, W, H - 50 - navHeight});
    gameTable->setIdentifier("GameCollectVC.table");
    gameTable->setBackgroundColor(ui::Color::white());
    gameTable->setSeparatorStyle(ui::TableView::SeparatorStyle::SingleLine);
    gameTable->setSeparatorColor(ToolClass::colorWithHex(0xEEEEEE));
    gameTable->setSeparatorInset({0, 10, 0, 10});
    gameTable->setRowHeight(105);
    // No separators under the last row.
    gameTable->setTableFooterView(std::make_shared<ui::View>(ui::Rect{0, 0, W, 0}));
    gameTable->setDataSource(self<GameCollectVC>());
    gameTable->setDelegate(self<GameCollectVC>());
    view()->addSubview(gameTable);
}

// ---- loading

void GameCollectVC::getGame() {
    // The weak pointer lets the screen close while the request runs; a late reply is then dropped.
    std::weak_ptr<GameCollectVC> weak = self<GameCollectVC>();
    ServerController::getCollectGame(
        allId,
        [weak](const Json& reply) {
            if (auto self = weak.lock()) self->takeReply(reply);
        },
        {});
}

// Any shape is read: a `data` that is not a dictionary or a `list` that is not a list brings no rows,
// and an element of the list that is not a dictionary makes none.
void GameCollectVC::takeReply(const Json& reply) {
    // A refused reply shows its message and leaves the title and the rows unchanged.
    if (!ReplyCheck::isOk(reply)) {
        ToolClass::showMessage(ReplyCheck::msg(reply));
        return;
    }
    const Json& data = foundation::member(reply, "data");
    setTitle(foundation::str(data, "title"));
    if (auto nav = navigationController()) nav->updateNavigationBar();
    desLab->setText(foundation::str(data, "description"));
    const Json& list = foundation::member(data, "list");
    if (list.is_array()) {
        // Rows are appended, so a second getGame would add to the list instead of replacing it.
        for (auto& g : GameModel::recordsOf(list, true)) gameAry.push_back(std::move(g));
    }
    gameTable->reloadData();
}

// ---- the list

int GameCollectVC::numberOfRows(ui::TableView&, int) { return static_cast<int>(gameAry.size()); }

// Each row takes the cell of its own kind; any kind but BT and discount is an H5 row.
ui::TableViewCellPtr GameCollectVC::cellForRow(ui::TableView& tv, ui::IndexPath indexPath) {
    const auto& game = gameAry.at(static_cast<std::size_t>(indexPath.row));
    // Each kind has its own reuse identifier, so a recycled cell has the class that is asked for.
    if (game->game_type == 1) {
        auto cell = tv.dequeueReusableCell<GameCell>("gameCell");
        if (!cell) {
            cell = GameCell::create("gameCell");
            // The selection style is set once, on creation, while setCellData runs for recycled
            // cells too.
            cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
        }
        cell->setCellData(game);
        return cell;
    }
    if (game->game_type == 2) {
        auto cell = tv.dequeueReusableCell<MobGameCell>("MobGameCell");
        if (!cell) {
            cell = MobGameCell::create("MobGameCell");
            cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
        }
        cell->setCellData(game);
        return cell;
    }
    auto cell = tv.dequeueReusableCell<H5GameCell>("H5GameCell");
    if (!cell) {
        cell = H5GameCell::create("H5GameCell");
        cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    }
    cell->setCellData(game);
    return cell;
}

void GameCollectVC::didSelectRow(ui::TableView& tv, ui::IndexPath indexPath) {
    tv.deselectRow(indexPath, true);
    // Checked before the index is used, since the cast alone would turn a negative row into a huge
    // index.
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= gameAry.size()) return;
    const auto& game = gameAry[static_cast<std::size_t>(indexPath.row)];
    // Kinds 1 and 2 pass unchanged and anything else becomes 3, so a game of kind 0 opens as H5,
    // matching the cell that cellForRow gave it.
    DetailScreen::push(*this, game->game_type == 1 || game->game_type == 2 ? game->game_type : 3, game->gameid);
}
