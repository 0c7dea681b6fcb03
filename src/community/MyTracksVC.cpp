/*
 * Connects a table to PagedList, which asks for the pages and hands their contents back. rows
 * turns a page into models in tracksAry, received decides whether the timeline has ended, and the
 * table's methods draw from tracksAry and lastItem. uid and the header's fields have to be set
 * before viewDidLoad, which reads them once to build the request and the header. When the sign-in
 * was lost, loginSuccess repeats the page that met it.
 */
#include "community/MyTracksVC.h"

#include "data/TempData.h"
#include "data/UserModel.h"
#include "game/GameDetailVC.h"
#include "game/H5GameDetailVC.h"
#include "game/MobGameDetailVC.h"
#include "kit/Kit.h"
#include "kit/LevelBadge.h"
#include "kit/PagedList.h"
#include "community/MyTracksCell.h"
#include "net/ReplyCheck.h"
#include "net/ServerController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "shell/NavView.h"

namespace {

// 812 is looked for in both directions, so the answer is the same with the phone upright or on its
// side.
bool notched() { return ui::Screen::height() == 812 || ui::Screen::width() == 812; }
double topHeight() { return notched() ? 88 : 64; }

}  // namespace

// The order matters: initSubview makes the table and the paging, addHeadView hangs the header on
// that table, and initBarManager adds the bar last so that it lies over both. Only then is the
// first page asked for.
void MyTracksVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    userModel = TempData::getuserdata();
    tracksAry.clear();
    lastItem = false;
    initSubview();
    addHeadView();
    initBarManager();
    paging_->refresh();
}

void MyTracksVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    // The screen draws its own bar, so the navigation controller's is hidden at each appearance,
    // also on the way back from a game's detail screen.
    if (auto nav = navigationController()) nav->setNavigationBarHidden(true, animated);
}

// 0 before viewDidLoad has attached the paging.
int MyTracksVC::page() const { return paging_ ? paging_->page() : 0; }

// ---- building

void MyTracksVC::initSubview() {
    const double W = ui::Screen::width();
    auto self = this->self<MyTracksVC>();
    // The callbacks below hold the screen weakly: the screen owns the paging, so a strong
    // reference in them would keep both alive for ever.
    std::weak_ptr<MyTracksVC> weak = self;
    view()->setBackgroundColor(ui::Color::white());
    gameTable = ui::TableView::create({0, 0, W, view()->frame().height()});
    gameTable->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    gameTable->setBackgroundColor(ui::Color::white());
    gameTable->setIdentifier("MyTracksVC.list");
    gameTable->setDataSource(self);
    gameTable->setDelegate(self);
    view()->addSubview(gameTable);

    PagedList::Options o;
    o.end = PagedList::EndRule::NotAList;
    o.atEnd = PagedList::AtEnd::NoMoreData;
    o.emptyPicture = "zrv_user_noneTracks";
    o.screen = self;
    // A failed page is not asked again: the next pull asks the one after it.
    o.failedPage = PagedList::FailedPage::Skipped;
    const bool own = uid == 0;
    if (own) {
        // A lost sign-in shows msg, signs out and asks again through loginSuccess.
        o.reply.toastNoLogin = true;
    } else {
        // Another user's tracks only show what was refused.
        o.quietRefusals = true;
    }
    // Copied into the request, as own is into the reply handler: setting uid later does not change
    // whose tracks are asked for.
    const std::int32_t who = uid;
    paging_ = PagedList::attach(
        gameTable,
        {.request =
             [who](int page, int count, const std::string&, Success ok, Failure fail) {
                 if (who == 0) ServerController::getUserTrack(page, count, std::move(ok), std::move(fail));
                 else ServerController::getOtherUserTrack(page, count, who, std::move(ok), std::move(fail));
             },
         .rows =
             [weak](const Json& list, bool replace) {
                 if (auto s = weak.lock()) s->rows(list, replace);
             },
         .count = [weak]() -> std::size_t {
             auto s = weak.lock();
             return s ? s->tracksAry.size() : 0;
         },
         .reply =
             [own](const Json& reply, int) {
                 // With quietRefusals set, the message for another user's tracks is shown from
                 // here. For the user's own tracks this does nothing, so the message is not shown
                 // twice.
                 if (!own && !ReplyCheck::isOk(reply)) ReplyCheck::showToast(ReplyCheck::msg(reply));
             },
         .ended = {},
         .received =
             [weak](int page, const Json& data) {
                 if (auto s = weak.lock()) s->received(page, data);
             }},
        o);
}

void MyTracksVC::addHeadView() {
    const double W = ui::Screen::width();
    const double N = topHeight();
    // The parts are stacked from the bar's height. With N = 64 the background ends at 150, the
    // avatar runs from 60 to 145, the badge from 133 to 155 over its lower edge, the nickname from
    // 160 to 185 and the motto from 190 to 210. The closing line takes the last 5 of the 225.
    headView = std::make_shared<ui::View>(ui::Rect{0, 0, W, N + 161});
    headView->setBackgroundColor(ui::Color::white());
    headView->setIdentifier("MyTracksVC.head");
    auto bg = Kit::imageView({0, 0, W, N + 86}, "zrv_user_bg1");
    headView->addSubview(bg);
    auto tra = Kit::imageView({0, bg->frame().maxY() - 40, W, 40}, "zrv_user_tra");
    headView->addSubview(tra);
    // The corner radius is half of 85, which makes the avatar a circle.
    auto head = Kit::imageView({(W - 85) / 2, tra->frame().y() - 50, 85, 85}, "", 42.5);
    head->setBorder(5, ui::Color::white());
    head->setImageURL(usericon, "bt_head");
    head->setIdentifier("MyTracksVC.avatar");
    headView->addSubview(head);

    LevelBadge::Style badge;
    badge.icon = {10, 3, 16, 16};
    badge.name = {22, 0, 40, 22};
    badge.fontSize = 13;
    badge.colour = 0xDB6D0A;
    badge.otherLevelEmpties = true;
    levelBadge = LevelBadge::create({(W - 65) / 2, head->frame().maxY() - 12, 65, 22}, badge);
    levelBadge->setLevel(user_level);
    levelLab = levelBadge->nameLabel();
    headView->addSubview(levelBadge);

    auto name = Kit::label({0, head->frame().maxY() + 15, W, 25}, 17, 0x333333, true);
    name->setTextAlignment(ui::TextAlignment::Center);
    name->setText(nickname);
    name->setIdentifier("MyTracksVC.nickname");
    headView->addSubview(name);
    auto motto = Kit::label({0, name->frame().maxY() + 5, W, 20}, 13, 0x999999);
    motto->setTextAlignment(ui::TextAlignment::Center);
    motto->setText("记录游戏足迹，汇成专属游戏人生");
    headView->addSubview(motto);
    headView->addSubview(Kit::line({0, headView->frame().height() - 5, W, 5}));
    // As the table's header it scrolls away with the rows, while the bar stays in place.
    gameTable->setTableHeaderView(headView);
}

void MyTracksVC::initBarManager() {
    std::weak_ptr<MyTracksVC> weak = self<MyTracksVC>();
    navView = NavView::create({0, 0, ui::Screen::width(), topHeight()});
    // Starts fully transparent; scrollViewDidScroll then passes the list's offset on to the bar.
    navView->setBackgroundColor(ui::Color::white().withAlpha(0));
    navView->limitHeight = kLimit;
    navView->backClick = [weak] {
        if (auto s = weak.lock()) s->back();
    };
    // Sharing and downloads have no use here: their buttons are hidden and their actions do
    // nothing.
    navView->shareClick = [] {};
    navView->downManagerClick = [] {};
    if (navView->shareBtn) navView->shareBtn->setHidden(true);
    if (navView->downBtn) navView->downBtn->setHidden(true);
    navView->title = userModel ? userModel->user_nickname : "";
    if (navView->titleLab) navView->titleLab->setText(navView->title);
    view()->addSubview(navView);
}

// ---- loading

void MyTracksVC::loginSuccess() {
    userModel = TempData::getuserdata();
    // Ask again the page that met the lost sign-in.
    paging_->askAgain();
}

// replace starts the list afresh, otherwise the page is added at the end. Entries that are not
// objects are skipped, so a page can add fewer rows than it has entries.
void MyTracksVC::rows(const Json& list, bool replace) {
    if (replace) tracksAry.clear();
    for (const Json& item : list) {
        if (!item.is_object()) continue;
        auto game = GameModel::modelWithDict(item);
        // The tags come from "labels" alone: whatever the model read for itself is dropped, and
        // without an array the game has no tags. The entries are kept as raw Json; the cell passes
        // over those without text.
        game->biaoqianarr.clear();
        const Json& labels = foundation::member(item, "labels");
        if (labels.is_array()) game->biaoqianarr.assign(labels.begin(), labels.end());
        tracksAry.push_back(game);
    }
}

void MyTracksVC::received(int page, const Json& data) {
    // A fresh first page draws the timeline open again; a later page without rows ends it.
    if (page == 1) lastItem = false;
    else if (!data.is_array()) lastItem = true;
}

// ---- rows

int MyTracksVC::numberOfRows(ui::TableView&, int) { return static_cast<int>(tracksAry.size()); }

ui::TableViewCellPtr MyTracksVC::cellForRow(ui::TableView& tv, ui::IndexPath path) {
    auto cell = tv.dequeueReusableCell<MyTracksCell>(MyTracksCell::kReuseIdentifier);
    if (!cell) cell = MyTracksCell::create(MyTracksCell::kReuseIdentifier);
    const auto i = static_cast<std::size_t>(path.row);
    // Just the last row of an ended list gets style 2: with 12 games and lastItem set, that is i =
    // 11. While lastItem is false the line runs on below the last row.
    const int style = lastItem && i + 1 == tracksAry.size() ? 2 : 1;
    cell->setCellData(style, tracksAry.at(i), path);
    return cell;
}

double MyTracksVC::heightForRow(ui::TableView&, ui::IndexPath) { return MyTracksCell::kHeight; }

void MyTracksVC::didSelectRow(ui::TableView& tv, ui::IndexPath path) {
    tv.deselectRow(path, true);
    const auto i = static_cast<std::size_t>(path.row);
    if (i < tracksAry.size()) openGame(*tracksAry[i]);
}

// A closed game is turned away first, so one that is also for Android gets the message about
// closing. Neither message leaves the list.
void MyTracksVC::openGame(const GameModel& game) {
    if (game.is_close == 1) {
        ReplyCheck::showToast("该游戏已退出江湖");
        return;
    }
    if (game.client_type == 1) {
        ReplyCheck::showToast("该游戏为安卓端游戏哦！");
        return;
    }
    auto nav = navigationController();
    if (!nav) return;
    // The three screens share MobGameDetailVC as their base, so the id is set and the screen
    // pushed in one place. A game_type other than 1, 2 or 3 opens nothing.
    std::shared_ptr<MobGameDetailVC> detail;
    switch (game.game_type) {
        case 1: detail = std::make_shared<GameDetailVC>(); break;
        case 2: detail = std::make_shared<MobGameDetailVC>(); break;
        case 3: detail = std::make_shared<H5GameDetailVC>(); break;
        default: return;
    }
    detail->setGameid(game.gameid);
    nav->push(detail, true);
}

void MyTracksVC::scrollViewDidScroll(ui::ScrollView& sv) {
    // The check covers scroll events that arrive before the bar is made, since the table gets its
    // delegate first.
    if (navView) navView->setNavAlpha(sv.contentOffset().y);
}
