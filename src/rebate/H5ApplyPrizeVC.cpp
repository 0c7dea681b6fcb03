/*
 * Builds a two-pane page, a list of prizes that can be applied for and a guide, and fills the list
 * with two chained requests. getTip asks for the notices; tipReply lays the pane out for them and
 * then calls getGame, so the rows are asked for only once the notices have been answered, even by
 * a refusal. gameReply flattens games and days into gameAry, which the table callbacks read.
 * Loading, pulling, signing in and a successful application all enter through getTip. game_type
 * goes into both requests, so it must be set before the view loads.
 */
#include "rebate/H5ApplyPrizeVC.h"

#include "data/TempData.h"
#include "data/UserModel.h"
#include "kit/Kit.h"
#include "net/ReplyCheck.h"
#include "net/ServerController.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "rebate/ATCarouselView.h"
#include "rebate/ApplyH5PrizeNowVC.h"
#include "rebate/H5ApplyRecordVC.h"
#include "rebate/H5FLGuideView.h"
#include "shell/StandIns.h"

namespace {
constexpr double kTipHeight = 30;
constexpr double kWarnHeight = 20;
// The keys a row takes from its game, over any of the same name in the day entry.
const char* const kGameKeys[] = {"gamename", "gameid", "gameicon", "usershowname", "fl_jiaoseid", "fl_jiaoseidnote",
                                 "username"};

// The field comes as a pointer to member, so one helper serves username and token. With no user
// stored the result is nullopt rather than an empty text, and the request is still sent.
OptText sessionText(const std::string UserModel::*field) {
    auto user = TempData::getuserdata();
    if (!user) return std::nullopt;
    return (*user).*field;
}
}  // namespace

void H5ApplyPrizeVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, false);
    // Read once at load: a game_type set later changes the requests but not the title. Values
    // other than 2 and 3 give an empty title.
    setTitle(game_type == 2 ? "折扣奖励申请" : game_type == 3 ? "H5奖励申请" : "");
    gameAry = Json::array();
    initSubview();
    std::weak_ptr<H5ApplyPrizeVC> weak = self<H5ApplyPrizeVC>();
    foundation::NotificationCenter::defaultCenter().addObserver(
        "applyH5PrizeSuccess",
        [weak](const foundation::Notification&) {
            if (auto s = weak.lock()) s->applyH5PrizeSuccess();
        },
        weak);
    getTip();
}

void H5ApplyPrizeVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    ui::Application::shared().setStatusBarHidden(false);
    if (auto nav = navigationController()) {
        nav->setNavigationBarHidden(false, animated);
        auto bar = nav->navigationBar();
        bar->setBarTintColor(ui::Color::white());
        bar->titleColor = ui::Color::fromHex(0x666666);
        bar->setNeedsLayout();
    }
}

void H5ApplyPrizeVC::initSubview() {
    const double W = ui::Screen::width();
    const double H = ui::Screen::height();
    std::weak_ptr<H5ApplyPrizeVC> weak = self<H5ApplyPrizeVC>();

    addOwnBackButton();
    auto record = Kit::button({0, 0, 60, 30}, "申请记录", 13, 0x666666);
    record->setIdentifier("H5ApplyPrizeVC.record");
    record->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->to_record();
    });
    navigationItem().setRightItem(ui::BarButtonItem::withView(record));
    if (auto nav = navigationController()) nav->updateNavigationBar();

    segment = ui::SegmentedControl::create({"奖励申请", "奖励指南"}, {15, navHeight + 10, W - 30, 40});
    segment->setTintColor(ui::Color::fromHex(0xFF982C));
    segment->setCornerRadius(5);
    segment->setClipsToBounds(true);
    segment->setSelectedSegmentIndex(0);
    segment->setIdentifier("H5ApplyPrizeVC.segment");
    segment->addAction(ui::ValueChanged, [weak](ui::Control& c) {
        if (auto s = weak.lock()) s->segmentClick(static_cast<ui::SegmentedControl&>(c).selectedSegmentIndex());
    });
    view()->addSubview(segment);

    // The gap of 10, the switch of 40 and another gap of 10 put both panes navHeight + 60 down.
    // They share one rectangle, so switching only has to hide one of them.
    const double top = navHeight + 10 + 40 + 10;
    const ui::Rect pane{0, top, W, H - top};
    listView = std::make_shared<ui::View>(pane);
    listView->setIdentifier("H5ApplyPrizeVC.list");
    view()->addSubview(listView);
    guideView = H5FLGuideView::create(pane);
    guideView->setHidden(true);
    guideView->setIdentifier("H5ApplyPrizeVC.guide");
    view()->addSubview(guideView);

    tipView = std::make_shared<ui::View>(ui::Rect{0, 0, W, kTipHeight});
    tipView->setIdentifier("H5ApplyPrizeVC.tip");
    tipView->addSubview(Kit::imageView({20, 0, W - 40, kTipHeight}, "bt_cen_line"));
    tipView->addSubview(Kit::imageView({10, -5, 40, 40}, "bt_cen_star"));
    listView->addSubview(tipView);

    warnLab = Kit::label({20, 0, W - 40, kWarnHeight}, 13 * W / 375, 0xFF0000);
    warnLab->setText("温馨提示：请尽快申请您的奖励，避免逾期无法申请！");
    warnLab->setTextAlignment(ui::TextAlignment::Center);
    warnLab->setAdjustsFontSizeToFitWidth(true);
    listView->addSubview(warnLab);

    // Under the list: an empty list lets it show through.
    noneImg = Kit::imageView({}, "bt_none6.png");
    noneImg->setIdentifier("H5ApplyPrizeVC.none");
    noneImg->setHidden(true);
    listView->addSubview(noneImg);

    gameTable = ui::TableView::create({});
    gameTable->setBackgroundColor(ui::Color::clear());
    gameTable->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    gameTable->setIdentifier("H5ApplyPrizeVC.table");
    gameTable->setDataSource(self<H5ApplyPrizeVC>());
    gameTable->setDelegate(self<H5ApplyPrizeVC>());
    // The pull closes at once; the replies come when they come.
    std::weak_ptr<ui::TableView> weakTable = gameTable;
    // The header belongs to the table and the page holds the table, so strong captures here would
    // form a reference cycle and neither would be freed.
    gameTable->setRefreshHeader(ui::RefreshHeader::create([weak, weakTable] {
        if (auto s = weak.lock()) s->getTip();
        if (auto t = weakTable.lock()) t->refreshHeader()->endRefreshing();
    }));
    listView->addSubview(gameTable);
    layoutList(true);
}

// With the notice row the warning starts at 30 + 10 = 40 and the table at 40 + 20 + 10 = 70;
// without it they move up to 0 and 30. The table reaches the bottom of the pane in both cases.
void H5ApplyPrizeVC::layoutList(bool withNotices) {
    const double W = ui::Screen::width();
    tipView->setHidden(!withNotices);
    const double warnY = withNotices ? kTipHeight + 10 : 0;
    warnLab->setFrame({20, warnY, W - 40, kWarnHeight});
    const double y = warnY + kWarnHeight + 10;
    noneImg->setFrame({0, y, W, W * noneRatio_});
    gameTable->setFrame({0, y, W, listView->frame().height() - y});
}

// ---- loading

void H5ApplyPrizeVC::getTip() {
    // The reply callback holds the page strongly, so it is still alive when tipReply runs. A
    // network error is only logged: getGame is then not called and the current rows stay.
    auto self = this->self<H5ApplyPrizeVC>();
    ServerController::getCanApplyPrzieGameTip(
        sessionText(&UserModel::username), sessionText(&UserModel::token), game_type,
        [self](const Json& reply) { self->tipReply(reply); },
        [](const NetError& error) { foundation::log("error " + error.message); });
}

void H5ApplyPrizeVC::tipReply(const Json& reply) {
    if (ReplyCheck::isOk(reply)) {
        // Set before layoutList reads it. At a screen width of 375 the picture's height goes from
        // the initial 192.5 to 195.5.
        noneRatio_ = 391.0 / 750;
        const Json& data = foundation::member(reply, "data");
        if (data.is_array() && !data.empty()) {
            if (carousel) {
                // The old carousel is stopped and taken out first; otherwise each reload with
                // notices would stack another one, with its own timer, on the row.
                carousel->stopTimer();
                carousel->removeFromSuperview();
            }
            tipAry = data;
            layoutList(true);
            const double W = ui::Screen::width();
            carousel = ATCarouselView::create({50, 0, W - 80, kTipHeight}, 0);
            carousel->setIdentifier("H5ApplyPrizeVC.carousel");
            carousel->setHornAry(tipAry);
            carousel->setScrollDorectionPortrait(true);
            tipView->addSubview(carousel);
        } else {
            layoutList(false);
        }
    } else {
        ReplyOptions o;
        o.toastNoLogin = true;
        ReplyCheck::check(reply, self<H5ApplyPrizeVC>(), o);
    }
    gameTable->reloadData();
    // Reached for accepted and refused notice replies alike, so a refusal of the notices does not
    // keep the rows from being requested.
    getGame();
}

void H5ApplyPrizeVC::getGame() {
    auto self = this->self<H5ApplyPrizeVC>();
    ServerController::getCanApplyPrzieGame(
        sessionText(&UserModel::username), sessionText(&UserModel::token), game_type,
        [self](const Json& reply) { self->gameReply(reply); },
        [](const NetError& error) { foundation::log("error " + error.message); });
}

// A game with two day entries gives two rows, each holding that day's keys plus the game's seven.
// A game whose days is not an array adds nothing, while a day that is not an object still gives a
// row with just the seven keys.
Json H5ApplyPrizeVC::rowsOf(const Json& games) {
    Json rows = Json::array();
    if (!games.is_array()) return rows;
    for (const Json& game : games) {
        const Json& days = foundation::member(game, "days");
        if (!days.is_array()) continue;
        for (const Json& day : days) {
            Json row = day.is_object() ? day : Json::object();
            for (const char* key : kGameKeys) {
                const Json& v = foundation::member(game, key);
                // A null or absent game text is the empty text (no role-id field, no name).
                row[key] = v.is_null() ? Json("") : v;
            }
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

void H5ApplyPrizeVC::gameReply(const Json& reply) {
    // A refusal returns before gameAry is touched, so the rows of the last accepted reply stay on
    // screen.
    if (!ReplyCheck::isOk(reply)) {
        ReplyOptions o;
        o.toastNoLogin = true;
        ReplyCheck::check(reply, self<H5ApplyPrizeVC>(), o);
        return;
    }
    const Json& data = foundation::member(reply, "data");
    gameAry = Json::array();
    if (data.is_array()) {
        noneImg->setHidden(true);
        gameAry = rowsOf(data);
    } else {
        noneImg->setHidden(false);
    }
    // The picture's height follows the notice row's layout.
    noneImg->setFrame({0, noneImg->frame().y(), ui::Screen::width(), ui::Screen::width() * noneRatio_});
    gameTable->reloadData();
}

void H5ApplyPrizeVC::loginSuccess() { getTip(); }
void H5ApplyPrizeVC::applyH5PrizeSuccess() { getTip(); }

// ---- taps

void H5ApplyPrizeVC::applyGameCell_applyPrize(const Json& gameDic) {
    auto form = std::make_shared<ApplyH5PrizeNowVC>();
    form->setGameDic(gameDic);
    form->setGame_type(game_type);
    if (auto nav = navigationController()) nav->push(form, true);
}

void H5ApplyPrizeVC::to_record() {
    auto vc = std::make_shared<H5ApplyRecordVC>();
    vc->setGame_type(game_type);
    vc->hidesBottomBarWhenPushed = true;
    if (auto nav = navigationController()) nav->push(vc, true);
}

// Both panes stay built and nothing is loaded again: index 0 shows the list, any other index the
// guide.
void H5ApplyPrizeVC::segmentClick(int index) {
    listView->setHidden(index != 0);
    guideView->setHidden(index == 0);
}

// ---- rows

int H5ApplyPrizeVC::numberOfRows(ui::TableView&, int) { return static_cast<int>(gameAry.size()); }

ui::TableViewCellPtr H5ApplyPrizeVC::cellForRow(ui::TableView& tv, ui::IndexPath path) {
    auto cell = tv.dequeueReusableCell<ApplyGameCell>("GameCell");
    if (!cell) cell = std::make_shared<ApplyGameCell>("GameCell");
    cell->setDelegate(self<H5ApplyPrizeVC>());
    // The index is valid because numberOfRows counts the same gameAry, and gameReply reloads the
    // table after replacing it.
    cell->setCellData(gameAry.at(static_cast<std::size_t>(path.row)));
    return cell;
}

double H5ApplyPrizeVC::heightForRow(ui::TableView&, ui::IndexPath) { return 80; }

void H5ApplyPrizeVC::didSelectRow(ui::TableView& tv, ui::IndexPath path) { tv.deselectRow(path, true); }
