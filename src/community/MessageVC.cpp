/*
 * Draws two lists through one table: showType decides whether msgAry or commentAry is counted,
 * drawn, tapped and tested for emptiness, so a tab switch sets it before showList or reloadData
 * runs. Notices go from the local table through loadNotices into msgAry, and are read afresh after
 * a change to their read marks. Interactions come from the server through paging_, whose callbacks
 * fill commentAry. Changes are written to the store first and the list is rebuilt from it, so the
 * two agree.
 */
#include "community/MessageVC.h"

#include <algorithm>
#include <cmath>

#include "community/MsgCell.h"
#include "community/MsgCell1.h"
#include "community/MsgDetailVC.h"
#include "data/DBHelper.h"
#include "data/TempData.h"
#include "data/UserModel.h"
#include "game/GameDetailVC.h"
#include "kit/Kit.h"
#include "kit/PagedList.h"
#include "kit/TabStrip.h"
#include "net/ReplyCheck.h"
#include "net/ServerController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/LoadMoreFooter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "shell/AppDelegate.h"
#include "shell/KBTabbarController.h"
#include "shell/StandIns.h"
#include "shell/ToolClass.h"

namespace {
constexpr double kStripHeight = 40;
// Both cell classes draw their bottom hairline at 99.5 with a height of 0.5, so a change here has
// to be made in them too.
constexpr double kRowHeight = 100;
// A badge is found again by its tag, this base plus the item's index: the dot on item 3 carries
// 891.
constexpr int kBadgeTagBase = 888;

// Ids travel as texts; one that is not a number counts 0.
std::int64_t idValue(const std::string& text) { return foundation::toInt(Json(text)); }
}  // namespace

// Registration happens here and not in the constructor, because a weak pointer to the page exists
// only once the shared pointer owns it. The observer's block holds the page weakly, so waiting for
// pushes does not keep it alive; the destructor takes the registration back.
std::shared_ptr<MessageVC> MessageVC::create() {
    auto vc = std::make_shared<MessageVC>();
    auto& center = foundation::NotificationCenter::defaultCenter();
    center.removeObserversOf(vc.get());
    std::weak_ptr<MessageVC> weak = vc;
    center.addObserver(
        "getMessage",
        [weak](const foundation::Notification& n) {
            if (auto s = weak.lock()) s->getMessage(n.userInfo);
        },
        vc);
    return vc;
}

MessageVC::MessageVC() { setTitle("我的消息"); }

MessageVC::~MessageVC() { foundation::NotificationCenter::defaultCenter().removeObserversOf(this); }

void MessageVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    showType = 1;
    addOwnBackButton();
    auto all = Kit::button({0, 0, 60, 30}, "一键全读", 13, 0x999999);
    all->setIdentifier("MessageVC.readAll");
    std::weak_ptr<MessageVC> weak = self<MessageVC>();
    all->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->readAll();
    });
    navigationItem().setRightItem(ui::BarButtonItem::withView(all));
    if (auto nav = navigationController()) nav->updateNavigationBar();
    // The views come first: to_msg fills the list at once and touches the table, the strip and the
    // empty picture.
    initSubview();
    to_msg();
}

void MessageVC::initSubview() {
    const double W = ui::Screen::width();
    const double H = ui::Screen::height();
    std::weak_ptr<MessageVC> weak = self<MessageVC>();

    auto strip = std::make_shared<ui::View>(ui::Rect{0, navHeight, W, kStripHeight});
    strip->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    view()->addSubview(strip);
    // Two buttons of 100 with a gap of 50 make 250, centred as one block: on a width of 375 they
    // start at 62.5 and 212.5.
    msgBtn = Kit::button({(W - 250) / 2, 0, 100, kStripHeight}, "消息通知", 18, 0xFF982C);
    msgBtn->setFont(ui::Font::boldSystem(18));
    msgBtn->setIdentifier("MessageVC.msg");
    commentBtn = Kit::button({msgBtn->frame().maxX() + 50, 0, 100, kStripHeight}, "点评互动", 18, 0x333333);
    commentBtn->setFont(ui::Font::boldSystem(18));
    commentBtn->setIdentifier("MessageVC.comment");
    strip->addSubview(msgBtn);
    strip->addSubview(commentBtn);
    strip->addSubview(Kit::line({0, 39.5, W, 0.5}));
    orangeLine = Kit::line({msgBtn->frame().minX(), 38, 100, 2}, 0xFF982C);
    orangeLine->setIdentifier("MessageVC.underline");
    strip->addSubview(orangeLine);
    // The dot lies inside the second tab's button, so it moves with it. getMessage shows it and
    // to_comment hides it.
    tipLab = std::make_shared<ui::View>(ui::Rect{90, 10, 8, 8});
    tipLab->setBackgroundColor(ui::Color::fromHex(0xFF0000));
    tipLab->setCornerRadius(4);
    tipLab->setIdentifier("MessageVC.dot");
    tipLab->setHidden(true);
    commentBtn->addSubview(tipLab);

    TabStrip::Options o;
    o.selectedColor = ui::Color::fromHex(0xFF982C);
    o.normalColor = ui::Color::fromHex(0x333333);
    o.glide = 0.15;
    // The page owns the strip, so the block holds the page weakly; a strong pointer would form a
    // cycle and neither would be freed.
    strip_ = TabStrip::attach({msgBtn, commentBtn}, orangeLine, nullptr, o, [weak](int index, bool) {
        auto s = weak.lock();
        if (!s) return;
        if (index == 0) {
            s->to_msg();
        } else {
            s->to_comment();
        }
    });

    const double top = navHeight + kStripHeight;
    msgTable = ui::TableView::create({0, top, W, H - navHeight - tabHeight - kStripHeight});
    msgTable->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    msgTable->setSeparatorColor(ui::Color::clear());
    msgTable->setRowHeight(kRowHeight);
    msgTable->setIdentifier("MessageVC.table");
    auto self = this->self<MessageVC>();
    msgTable->setDataSource(self);
    msgTable->setDelegate(self);
    view()->addSubview(msgTable);

    // The height keeps the ratio of 750 to 271, which gives 135.5 on a width of 375. showList
    // shows either this picture or the table.
    noneImg = Kit::imageView({0, 200, W, W * 271 / 750}, "bt_none8");
    noneImg->setIdentifier("MessageVC.none");
    noneImg->setHidden(true);
    view()->addSubview(noneImg);

    // The interactions page on the kit; an empty page never ends them. The pulls belong to the tab
    // shown: the notices reload from the table on a pull-down and load nothing on a pull-up.
    PagedList::Options p;
    p.pagecount = 10;
    p.end = PagedList::EndRule::Never;
    p.stop = PagedList::Stop::AtOnce;
    p.screen = weak;
    p.reply.toastNoLogin = true;
    // The pager drives the interactions through these callbacks. `request` copies `ok` into
    // newest_ before moving it into the call, as a moved-from callback could not be kept for
    // interactionReply. `rows` empties the list only for a replacing page, otherwise it appends,
    // and skips items that are not objects. `reply` acts only on a refused answer: it redraws the
    // table from what commentAry holds by then, which is nothing after a pull-down.
    paging_ = PagedList::attach(
        msgTable,
        {.request =
             [weak](int page, int count, const std::string&, Success ok, Failure fail) {
                 auto s = weak.lock();
                 if (!s) return;
                 s->newest_ = ok;
                 auto user = TempData::getuserdata();
                 ServerController::getInteractionMessage(user ? user->username : "", user ? user->token : "", page,
                                                         count, std::move(ok), std::move(fail));
             },
         .rows =
             [weak](const Json& list, bool replace) {
                 auto s = weak.lock();
                 if (!s) return;
                 if (replace) s->commentAry.clear();
                 for (const Json& item : list)
                     if (item.is_object()) s->commentAry.push_back(MsgModel::modelWithDict(item));
             },
         .count = [weak]() -> std::size_t {
             auto s = weak.lock();
             return s ? s->commentAry.size() : 0;
         },
         .reply =
             [weak](const Json& reply, int) {
                 auto s = weak.lock();
                 if (!s || ReplyCheck::isOk(reply)) return;
                 s->showList();
                 s->msgTable->reloadData();
             },
         .ended = {},
         .received =
             [weak](int, const Json&) {
                 if (auto s = weak.lock()) s->showList();
             }},
        p);
    // A pull-down on the notices ends its spinner by itself, since the local read is finished when
    // to_msg returns. For the interactions commentAry is emptied before the reply comes; until the
    // table reloads, a tap on a row still on screen fails the range check in didSelectRow and does
    // nothing.
    msgTable->refreshHeader()->setRefreshingCallback([weak] {
        auto s = weak.lock();
        if (!s) return;
        if (s->showType == 1) {
            s->msgTable->refreshHeader()->endRefreshing();
            s->to_msg();
            return;
        }
        s->commentAry.clear();
        s->paging_->refresh();
    });
    msgTable->loadMoreFooter()->setRefreshingCallback([weak] {
        auto s = weak.lock();
        if (!s) return;
        if (s->showType == 2) return s->paging_->loadMore();
        s->msgTable->loadMoreFooter()->endRefreshing();
    });
}

void MessageVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
    // With nobody signed in the page asks for a login, unless the controller data carries the flag
    // "1"; then the flag is used up and the first tab is selected, so a later visit asks again.
    if (!TempData::getuserdata()) {
        if (foundation::str(TempData::getcontrollerdata(), "flag") == "1") {
            // The login was closed without signing in: do not bring it back at once.
            TempData::setcontrollerdata(nullptr);
            if (auto app = AppDelegate::shared(); app && app->kbVC) app->kbVC->setSelectedIndex(0);
        } else {
            LoginVC::presentFrom(self<MessageVC>(), false, "1");
        }
    }
    // Seeing the page counts as having seen the push, so the mark on the tab bar goes. The table
    // is fitted on each appearance because the result depends on the stack the page is in by then.
    removeBadgeOnItemIndex(3);
    fitTable();
}

// The list reaches the tab bar, or the screen's bottom while a pushed screen hides the bar: no blank
// band where the bar was.
void MessageVC::fitTable() {
    if (!msgTable) return;
    bool barHidden = false;
    if (auto nav = navigationController()) {
        const auto& stack = nav->viewControllers();
        // The root at index 0 is skipped, as it was not pushed. One hiding screen from there up to
        // this page is enough: with root, a hiding screen and this page, barHidden is true even if
        // this page does not ask for it. Screens above this one do not count.
        for (std::size_t i = 1; i < stack.size(); ++i) {
            barHidden = barHidden || stack[i]->hidesBottomBarWhenPushed;
            if (stack[i].get() == this) break;
        }
    }
    const ui::Rect f = msgTable->frame();
    // With a screen of 667, a tab bar of 49 and a table starting at 104, the height is 514 with
    // the bar and 563 without it. The floor of 0 keeps a very low screen from giving a negative
    // height.
    const double bottom = ui::Screen::height() - (barHidden ? 0 : tabHeight);
    msgTable->setFrame({f.x(), f.y(), f.width(), std::max(0.0, bottom - f.y())});
}

// ---- the notices

void MessageVC::to_msg() {
    // Set before loadNotices, whose showList and reload read it to pick the list.
    showType = 1;
    if (strip_) strip_->show(0, true);
    // The notices are read in one go, so there is no further page to pull up.
    if (auto footer = msgTable ? msgTable->loadMoreFooter() : nullptr) footer->setFooterHidden(true);
    loadNotices();
}

void MessageVC::loadNotices() {
    // Rebuilds the whole list, in the order in which the query returns the rows. Model objects
    // from an earlier load are dropped, so a caller that still needs one must hold its own
    // pointer.
    msgAry.clear();
    // Taken once, so that all rows are measured against the same moment. The limit is 30 days of
    // 86400 seconds less one: an age of 2591999 is listed, 2592000 is not. A date ahead of the
    // clock gives a negative age and is listed.
    const std::int64_t now = ToolClass::getCurrentTime();
    DBHelper db;
    auto rows = db.getallmsg();
    while (rows.next()) {
        // Older notices stay stored; they are only not listed.
        if (now - rows.longForColumn("date") > kListedAge) continue;
        auto m = std::make_shared<MsgModel>();
        m->mid = rows.intForColumn("mid");
        m->title = rows.stringForColumn("title");
        m->msg = rows.stringForColumn("content");
        m->read = rows.intForColumn("read");
        m->page_type = rows.intForColumn("page_type");
        m->gameid = rows.stringForColumn("gameid");
        m->newsid = rows.stringForColumn("newsid");
        m->comment_id = rows.stringForColumn("comment_id");
        m->verify_status = rows.stringForColumn("verify_status");
        // The date is not copied into the model; MsgCell looks it up by mid when it draws the row.
        msgAry.push_back(std::move(m));
    }
    db.close();
    showList();
    msgTable->reloadData();
}

void MessageVC::readAll() {
    // Does nothing on the interactions tab, where the button stays visible but has no stored
    // notices before it.
    if (showType != 1) return;
    {
        DBHelper db;
        db.changeAllRead();
        db.close();
    }
    // The helper above is closed and out of scope before this opens its own. Reading again brings
    // the new read marks into msgAry.
    loadNotices();
}

// Looks only at the list of the tab shown, so an interactions reply that arrives while the notices
// are up cannot hide them.
void MessageVC::showList() {
    const bool empty = showType == 1 ? msgAry.empty() : commentAry.empty();
    msgTable->setHidden(empty);
    noneImg->setHidden(!empty);
}

// Kind 11 is tested first and wins whatever the ids are. Otherwise the ids decide: both 0 opens
// the plain text, gameid "12" with newsid "0" opens the game, gameid "0" with newsid "7" opens the
// activity. When both are set no page is chosen and the tap only marks the notice read.
void MessageVC::openNotice(const MsgModel& notice) {
    const auto gameid = idValue(notice.gameid);
    const auto newsid = idValue(notice.newsid);
    std::shared_ptr<ui::ViewController> next;
    if (notice.page_type == 11) {
        auto detail = std::make_shared<MsgDetailVC>();
        detail->setMsgType(2);
        detail->setContent(notice.msg);
        detail->setComment_id(notice.comment_id);
        detail->setVerify_status(notice.verify_status);
        next = detail;
    } else if (gameid == 0 && newsid == 0) {
        auto detail = std::make_shared<MsgDetailVC>();
        detail->setMsgType(1);
        detail->setContent(notice.msg);
        next = detail;
    } else if (newsid == 0) {
        auto game = std::make_shared<GameDetailVC>();
        game->setGameid(notice.gameid);
        next = game;
    } else if (gameid == 0) {
        auto act = std::make_shared<ActDetailVC>();
        act->setNewsid(notice.newsid);
        next = act;
    }
    if (!next) return;
    // Has to be set before the push, since the bar is hidden as part of it.
    next->hidesBottomBarWhenPushed = true;
    if (auto nav = navigationController()) nav->push(next, true);
}

// ---- the interactions

int MessageVC::page() const { return paging_ ? paging_->page() : 0; }

void MessageVC::to_comment() {
    // Opening the tab answers the dot. The list already held is shown at once, and the request
    // below then replaces it from the first page.
    tipLab->setHidden(true);
    showType = 2;
    if (strip_) strip_->show(1, true);
    showList();
    msgTable->reloadData();
    getInteractionMsg();
}

void MessageVC::getInteractionMsg() {
    // Every reload but a pull-up starts again at the first page, so no page is listed twice.
    paging_->refresh();
}

// Goes through the callback of the latest request, so the reply takes the same path as one from
// the server. Before the first request there is nothing to call and the reply is dropped.
void MessageVC::interactionReply(const Json& reply) {
    if (newest_) newest_(reply);
}

// Runs on either tab; the reply fills commentAry even while the notices are shown.
void MessageVC::loginSuccess() { getInteractionMsg(); }

// ---- pushes

void MessageVC::getMessage(const Json& userInfo) {
    // Only a push whose msg is 12 lights the dot on the interactions tab; the others just refresh
    // the page and mark the tab bar.
    if (foundation::toInt(foundation::member(userInfo, "msg")) == 12) tipLab->setHidden(false);
    auto user = TempData::getuserdata();
    // A refused reply signs the user out locally, so the next appearance of the page asks for a
    // login. An accepted reply without a data object, or a failed request, leaves the stored user
    // as it is. The block touches only TempData and needs no pointer to the page.
    ServerController::getUserInfo(
        user ? std::optional<std::string>(user->username) : std::nullopt,
        user ? std::optional<std::string>(user->token) : std::nullopt,
        [](const Json& reply) {
            if (!ReplyCheck::isOk(reply)) return TempData::setuserdata(nullptr);
            const Json& data = foundation::member(reply, "data");
            if (data.is_object()) TempData::setuserdata(UserModel::modelWithDict(data));
        },
        {});
    if (showType == 1) {
        to_msg();
    } else {
        getInteractionMsg();
    }
    showBadgeOnItemIndex(3);
}

// Prefers the page's own tab controller and falls back to the application's, as a page that is not
// in a container yet can still receive a push. Null means there is no bar, and both badge methods
// then do nothing.
std::shared_ptr<ui::View> MessageVC::tabBarView() const {
    if (auto tabs = tabBarController()) return tabs->tabBar();
    if (auto app = AppDelegate::shared(); app && app->kbVC) return app->kbVC->tabBar();
    return nullptr;
}

void MessageVC::showBadgeOnItemIndex(int index) {
    // Taken off first, so several pushes in a row leave one dot and not a pile.
    removeBadgeOnItemIndex(3);
    auto bar = tabBarView();
    if (!bar) return;
    const double w = std::ceil(bar->frame().width());
    const double h = std::ceil(bar->frame().height());
    // The bar is divided into five equal items and the dot sits 0.6 into its item: on a bar 375
    // wide, item 3 gives 375 * 3.6 / 5 = 270. A bar 49 high puts it 5 from the top.
    auto dot = std::make_shared<ui::View>(
        ui::Rect{std::ceil(w * (index + 0.6) / 5), std::ceil(h * 0.1), 10, 10});
    dot->setBackgroundColor(ui::Color::fromHex(0xFF0000));
    dot->setCornerRadius(5);
    dot->setTag(kBadgeTagBase + index);
    bar->addSubview(dot);
}

void MessageVC::removeBadgeOnItemIndex(int index) {
    auto bar = tabBarView();
    if (!bar) return;
    // A copy of the list, because removeFromSuperview changes the bar's own list while the loop
    // runs.
    const auto subviews = bar->subviews();
    for (const auto& v : subviews)
        if (v->tag() == kBadgeTagBase + index) v->removeFromSuperview();
}

// ---- the table

int MessageVC::numberOfRows(ui::TableView&, int) {
    return static_cast<int>(showType == 1 ? msgAry.size() : commentAry.size());
}

// The two cell classes have different reuse ids, so a row never gets a cell of the other tab. A
// row beyond the list returns a cell that is not filled, because the table must be given one.
ui::TableViewCellPtr MessageVC::cellForRow(ui::TableView& tv, ui::IndexPath path) {
    const auto row = static_cast<std::size_t>(path.row);
    if (showType == 1) {
        auto cell = tv.dequeueReusableCell<MsgCell>(MsgCell::reuseId);
        if (!cell) cell = std::make_shared<MsgCell>(MsgCell::reuseId);
        if (row < msgAry.size()) cell->setCellData(msgAry[row]);
        return cell;
    }
    auto cell = tv.dequeueReusableCell<MsgCell1>(MsgCell1::reuseId);
    if (!cell) cell = std::make_shared<MsgCell1>(MsgCell1::reuseId);
    if (row < commentAry.size()) cell->setMsgModel(commentAry[row]);
    return cell;
}

void MessageVC::didSelectRow(ui::TableView& tv, ui::IndexPath path) {
    const auto row = static_cast<std::size_t>(path.row);
    if (showType == 1) {
        tv.deselectRow(path, true);
        if (row >= msgAry.size()) return;
        // Holds the notice by its own pointer: to_msg below clears msgAry, and a reference into
        // the list would dangle by the time openNotice reads it.
        auto notice = msgAry[row];
        {
            DBHelper db;
            db.changeRead(notice->mid);
            db.close();
        }
        // Follows the write of the read mark, so the reloaded row already lost its unread sign
        // when the user comes back.
        to_msg();
        openNotice(*notice);
        return;
    }
    if (row >= commentAry.size()) return;
    auto detail = std::make_shared<CommentDetailVC>();
    detail->setCid(commentAry[row]->cid);
    detail->hidesBottomBarWhenPushed = true;
    if (auto nav = navigationController()) nav->push(detail, true);
}
