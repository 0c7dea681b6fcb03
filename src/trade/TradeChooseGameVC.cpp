/*
 * Lists the games to choose from and hands the choice on together with a sub-account.
 * gameListReply fills gameAry, and a tapped row opens TradeChooseSubAccountVC with that game's
 * data. The account picked there comes back to chose(), which tells the opener through gameClick
 * and then leaves both screens. chosedGame decides which row is grey, while chosedAccount is only
 * passed on to the next screen.
 */
#include "trade/TradeChooseGameVC.h"

#include <algorithm>

#include "data/GameModel.h"
#include "kit/Kit.h"
#include "net/ReplyCheck.h"
#include "net/TradeApi.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "trade/AccountModel.h"
#include "trade/TradeChooseGameCell.h"
#include "trade/TradeChooseGameTipView.h"
#include "trade/TradeChooseSubAccountVC.h"

namespace {
constexpr double kNoticeH = 40;
}

void TradeChooseGameVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    view()->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    initSubview();
    // Asked for after initSubview, because the reply reloads gameTable.
    getGameList();
}

void TradeChooseGameVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}

void TradeChooseGameVC::initSubview() {
    const double W = ui::Screen::width(), H = ui::Screen::height();
    auto notice = std::make_shared<ui::Button>(ui::Rect{0, navHeight, W, kNoticeH});
    notice->setBackgroundColor(ui::Color::fromHex(0xFFF3E8));
    notice->setTitle("部分游戏暂时无法提供角色出售服务，详情查看>");
    notice->setTitleColor(ui::Color::fromHex(0xFF982C));
    notice->setFont(ui::Font::system(13));
    notice->setIdentifier("TradeChooseGameVC.notice");
    notice->addTarget(self<TradeChooseGameVC>(), &TradeChooseGameVC::showTip, ui::TouchUpInside);
    view()->addSubview(notice);

    const double top = navHeight + kNoticeH;
    gameTable = ui::TableView::create({0, top, W, H - top});
    gameTable->setIdentifier("TradeChooseGameVC.table");
    gameTable->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    gameTable->setSeparatorColor(ui::Color::fromHex(0xEEEEEE));
    gameTable->setSeparatorInset({0, 15, 0, 15});
    auto footer = std::make_shared<ui::View>(ui::Rect{0, 0, W, 0.01});
    footer->setBackgroundColor(ui::Color::white());
    gameTable->setTableFooterView(footer);
    gameTable->setDataSource(self<TradeChooseGameVC>());
    gameTable->setDelegate(self<TradeChooseGameVC>());
    view()->addSubview(gameTable);
}

void TradeChooseGameVC::showTip() { TradeChooseGameTipView::showOver(*this); }

void TradeChooseGameVC::getGameList() {
    std::weak_ptr<TradeChooseGameVC> weak = self<TradeChooseGameVC>();
    TradeApi::getUserChargedGameList(
        [weak](const Json& reply) {
            if (auto s = weak.lock()) s->gameListReply(reply);
        },
        {});
}

// Games are added to the list, not put in place of it. A refused reply adds none, so the request
// that loginSuccess repeats after it does not double them. Entries that are not objects are
// skipped.
void TradeChooseGameVC::gameListReply(const Json& reply) {
    ReplyOptions o;
    o.toastNoLogin = true;
    if (ReplyCheck::check(reply, self<TradeChooseGameVC>(), o) == ReplyCheck::Outcome::Ok) {
        const Json& data = foundation::member(reply, "data");
        if (data.is_array())
            for (const Json& item : data)
                if (item.is_object()) gameAry.push_back(GameModel::modelWithDict(item));
    }
    gameTable->reloadData();
}

void TradeChooseGameVC::loginSuccess() { getGameList(); }

int TradeChooseGameVC::numberOfRows(ui::TableView&, int) { return static_cast<int>(gameAry.size()); }

ui::TableViewCellPtr TradeChooseGameVC::cellForRow(ui::TableView& tv, ui::IndexPath path) {
    auto cell = tv.dequeueReusableCell<TradeChooseGameCell>("TradeChooseGameCell");
    if (!cell) cell = std::make_shared<TradeChooseGameCell>("TradeChooseGameCell");
    const auto& game = gameAry.at(static_cast<std::size_t>(path.row));
    cell->setGameModel(game);
    // Compared by gameid and not by pointer, so a choice held as a different object for the same
    // game still greys its row.
    cell->showChosen(chosedGame && chosedGame->gameid == game->gameid);
    return cell;
}

// Must equal kRowHeight in the cell's file, which centres the row's views on it.
double TradeChooseGameVC::heightForRow(ui::TableView&, ui::IndexPath) { return 60; }

void TradeChooseGameVC::didSelectRow(ui::TableView& tv, ui::IndexPath path) {
    tv.deselectRow(path, false);
    const auto row = static_cast<std::size_t>(path.row);
    if (row >= gameAry.size()) return;
    auto game = gameAry[row];
    auto sub = std::make_shared<TradeChooseSubAccountVC>();
    sub->setGameid(game->gameid);
    sub->setGamename(game->gamename);
    sub->setGameicon(game->gameicon);
    sub->setChosedAccount(chosedAccount);
    if (auto nav = navigationController()) nav->push(sub, true);
    std::weak_ptr<TradeChooseGameVC> weak = self<TradeChooseGameVC>();
    // The handler keeps the tapped game itself, so a later change of chosedGame does not alter
    // what is reported, and it holds this screen only weakly. It is set after the push but within
    // the same call, before the user can pick an account.
    sub->setChooseSubAccountClikc([weak, game](std::shared_ptr<AccountModel> account) {
        if (auto s = weak.lock()) s->chose(game, std::move(account));
    });
    chosedGame = game;
    // Moves the grey ground to the new choice, which is seen on coming back from the next screen.
    tv.reloadData();
}

void TradeChooseGameVC::chose(std::shared_ptr<GameModel> game, std::shared_ptr<AccountModel> account) {
    if (gameClick) gameClick(std::move(game), std::move(account));
    // Back to the screen that opened the game list: both choose screens go.
    auto nav = navigationController();
    // Looked up after gameClick has run, as the opener's handler may itself have changed the
    // screens.
    if (!nav) return;
    const auto& stack = nav->viewControllers();
    auto it = std::find_if(stack.begin(), stack.end(), [this](const auto& vc) { return vc.get() == this; });
    // In a stack of root, opener, this screen and the sub-account screen, `it` is at 2 and the
    // opener at 1, so popping to 1 removes both. Not found or at the very bottom, there is no
    // screen before this one to go back to.
    if (it == stack.end() || it == stack.begin()) return;
    // Copied, because popTo changes the stack that `stack` may refer to.
    auto opener = *(it - 1);
    nav->popTo(opener, true);
}
