#include "home/MyGameVC.h"

#include "data/GameModel.h"
#include "home/DetailScreen.h"
#include "home/MyGameCell.h"
#include "kit/Kit.h"
#include "kit/PagedList.h"
#include "net/GameApi.h"
#include "net/ReplyCheck.h"
#include "platform/foundation/MainLoop.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "shell/ToolClass.h"

namespace {
// An expired login brings the login screen over the user manager at once; the server's text is
// shown after it, so that it lies on the login screen rather than under it.
void toastOverLogin(const Json& reply) {
    if (!ReplyCheck::isNoLogin(reply)) return;
    foundation::MainLoop::main().post([text = ReplyCheck::msg(reply)] { ReplyCheck::showToast(text); });
}
}  // namespace

// ---- building

void MyGameVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    initSubview();
    getMyGameList();
}

void MyGameVC::initSubview() {
    const double S = view()->frame().width();
    const double H = view()->frame().height();
    std::weak_ptr<MyGameVC> weak = self<MyGameVC>();

    auto tip = Kit::label({0, 0, S, 30}, 13, 0xF29C38);
    tip->setBackgroundColor(ToolClass::colorWithHex(0xFEF8EF));
    tip->setText("长按可取消收藏");
    tip->setTextAlignment(ui::TextAlignment::Center);
    view()->addSubview(tip);

    gameTable = ui::TableView::create({0, 30, S, H - 30});
    gameTable->setIdentifier("我的游戏.table");
    gameTable->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    gameTable->setSeparatorStyle(ui::TableView::SeparatorStyle::SingleLine);
    gameTable->setSeparatorColor(ToolClass::colorWithHex(0xEEEEEE));
    gameTable->setSeparatorInset({0, 10, 0, 10});
    gameTable->setRowHeight(90);
    gameTable->setDataSource(self<MyGameVC>());
    gameTable->setDelegate(self<MyGameVC>());
    auto press = std::make_shared<ui::LongPressGestureRecognizer>();
    press->minimumPressDuration = 1.0;
    press->addAction([weak](ui::GestureRecognizer& g) {
        if (auto self = weak.lock()) self->cellLongPress(g);
    });
    gameTable->addGestureRecognizer(press);
    view()->addSubview(gameTable);

    // Pages of 10; a `data` that is not a list ends the list, and on page 1 shows the empty picture,
    // which also shows while no game is listed (an empty first page keeps the load-more footer).
    PagedList::Options o;
    o.emptyPicture = "zrv_mob_none4";
    o.noRowsShowsPicture = true;
    o.pictureTop = 150;
    o.screen = weak;
    // A failed page is not asked again: the next pull asks the one after it.
    o.failedPage = PagedList::FailedPage::Skipped;
    paging_ = PagedList::attach(
        gameTable,
        {.request =
             [weak](int p, int count, const std::string&, Success ok, Failure fail) {
                 if (auto self = weak.lock()) self->page = p;
                 GameApi::getMyGameList(p, count, ok, fail);
             },
         .rows =
             [weak](const Json& list, bool replace) {
                 auto self = weak.lock();
                 if (!self) return;
                 if (replace) self->gameAry.clear();
                 if (!list.empty() && self->gameTable->tableFooterView() == self->footView) {
                     self->gameTable->setTableFooterView(nullptr);
                 }
                 for (auto& g : GameModel::recordsOf(list, true)) self->gameAry.push_back(std::move(g));
             },
         .count = [weak]() -> std::size_t {
             auto self = weak.lock();
             return self ? self->gameAry.size() : 0;
         },
         .reply = [](const Json& reply, int) { toastOverLogin(reply); },
         .ended = {},
         .received = {}},
        o);
}

// ---- loading

// The page asked last, again: page 1 on load, the refused page after a sign-in.
void MyGameVC::getMyGameList() {
    if (paging_) paging_->askAgain();
}

void MyGameVC::loginSuccess() { getMyGameList(); }

// ---- the list

int MyGameVC::numberOfRows(ui::TableView&, int) { return static_cast<int>(gameAry.size()); }

ui::TableViewCellPtr MyGameVC::cellForRow(ui::TableView& tv, ui::IndexPath indexPath) {
    auto cell = tv.dequeueReusableCell<MyGameCell>("MyGameCell");
    if (!cell) cell = std::make_shared<MyGameCell>("MyGameCell");
    cell->setGameModel(gameAry.at(static_cast<std::size_t>(indexPath.row)));
    return cell;
}

// The empty picture once the last game has gone.
void MyGameVC::showEmpty() {
    const double S = view()->frame().width();
    if (!footView) {
        footView = std::make_shared<ui::View>(ui::Rect{0, 0, S, S * 271 / 750 + 150});
        footView->addSubview(Kit::imageView({0, 150, S, S * 271 / 750}, "zrv_mob_none4"));
    }
    gameTable->setTableFooterView(footView);
}

// ---- taps

// Kinds 1 to 3 open their detail screen; any other opens nothing.
void MyGameVC::didSelectRow(ui::TableView& tv, ui::IndexPath indexPath) {
    tv.deselectRow(indexPath, true);
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= gameAry.size()) return;
    const auto& game = gameAry[static_cast<std::size_t>(indexPath.row)];
    DetailScreen::push(*this, game->game_type, game->gameid);
}

void MyGameVC::cellLongPress(ui::GestureRecognizer& press) {
    if (press.state() != ui::GestureRecognizer::State::Began) return;
    const ui::Point at = press.locationIn(gameTable.get());
    const auto path = gameTable->indexPathForRow(at);
    if (!path || path->row < 0 || static_cast<std::size_t>(path->row) >= gameAry.size()) return;
    // The game is remembered by its id: the rows may be reloaded before the answer comes.
    const std::string gameid = gameAry[static_cast<std::size_t>(path->row)]->gameid;
    std::weak_ptr<MyGameVC> weak = self<MyGameVC>();
    auto alert = ui::AlertController::create("是否取消收藏", "", ui::AlertController::Style::Alert);
    alert->addAction("否", ui::AlertAction::Style::Cancel);
    alert->addAction("是", ui::AlertAction::Style::Default, [weak, gameid](const ui::AlertAction&) {
        if (auto self = weak.lock()) self->cancelCollect(gameid);
    });
    present(alert, true, {});
}

void MyGameVC::cancelCollect(const std::string& gameid) {
    std::weak_ptr<MyGameVC> weak = self<MyGameVC>();
    ReplyOptions options;
    GameApi::userCancelCollectGame(
        gameid,
        ReplyCheck::handle(
            weak,
            [weak, gameid](const Json&) {
                auto self = weak.lock();
                if (!self) return;
                // A game no longer listed removes nothing.
                std::erase_if(self->gameAry, [&](const auto& g) { return g->gameid == gameid; });
                if (self->gameAry.empty()) self->showEmpty();
                self->gameTable->reloadData();
            },
            options, toastOverLogin),
        {});
}
