// The message centre in the launched app: the stored notices (the 30-day window, kinds and unread
// marks, what a tap opens, reading all), the interactions (pages, reloads, titles and times), pushes
// while it is open (the dots, the user refreshed) and its appearance signed out.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "community/MessageVC.h"
#include "community/MsgCell.h"
#include "community/MsgCell1.h"
#include "community/MsgDetailVC.h"
#include "data/DBHelper.h"
#include "data/MsgModel.h"
#include "game/GameDetailVC.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/LoadMoreFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TabBar.h"
#include "points/PointsFixture.h"
#include "shell/StandIns.h"
#include "shell/ToolClass.h"
#include "support/Flick.h"
#include "support/LocalZone.h"
#include "support/PlainScreen.h"

using points::ok;
using points::refused;
using ui::Automation;

namespace {

// One notice for store() to write. The defaults give an unread system notice one minute old that
// names no game and no news ("0" for both), so a test spells out just the fields it is about. The
// age is relative and becomes a timestamp when store() runs.
struct Notice {
    explicit Notice(std::string t, std::int64_t a = 60, int kind = 1, std::string game = "0", std::string news = "0",
                    std::string comment = "", std::string status = "")
        : title(std::move(t)), age(a), pageType(kind), gameid(std::move(game)), newsid(std::move(news)),
          commentId(std::move(comment)), verify(std::move(status)) {}
    std::string title;
    std::int64_t age;  // seconds before now
    int pageType;
    std::string gameid;
    std::string newsid;
    std::string commentId;
    std::string verify;
    // Not a constructor argument because it is the same for every notice; the tap test compares
    // the detail's content with this text.
    std::string content = "全文";
};

// Builds count records numbered from the given index, so two pages with adjoining ranges share no
// cid. The type cycles through 1, 2 and 3: index 10 gives cid 510 and type 1 + 10 % 3 = 2.
Json interactions(int from, int count) {
    Json list = Json::array();
    for (int i = from; i < from + count; ++i)
        list.push_back({{"cid", std::to_string(500 + i)}, {"type", 1 + i % 3}, {"user_nickname", "玩家" + std::to_string(i)},
                        {"user_icon", "http://img.invalid/a.png"}, {"add_time", 1700000000}, {"content", "内容" + std::to_string(i)}});
    return list;
}

// Fixture for a signed-in user. Notices go straight into the database through store(),
// interactions come from the scripted server, and open() keeps the screen in centre, which
// titles(), cell(), tapRow(), noneShown() and pullUp() read. Call open() before any of these.
class MessageVCTest : public PointsFixture {
protected:
    void SetUp() override {
        PointsFixture::SetUp();
        signIn();
        // Page 1 holds ten records, page 2 two, and later pages carry null instead of a list. A
        // request without a page counts as page 1. Tests that need other answers register their
        // own reply under the same name.
        h.reply("user_interaction", [](const devserver::RecordedRequest& r) {
            const int page = std::stoi(r.value("page").value_or("1"));
            return page == 1 ? ok(interactions(0, 10)) : page == 2 ? ok(interactions(10, 2)) : ok(nullptr);
        });
        // The token differs from the "tk1" that the signed-in user starts with, so a refreshed
        // user can be told from the old one.
        h.reply("get_user_info", ok({{"username", "alice"}, {"token", "tk2"}, {"uid", 7}, {"mob", "138"}}));
    }
    // Writes the notice and returns its id. The id is read back as the highest one in the table,
    // so nothing else may insert a notice between the two calls.
    std::int64_t store(const Notice& n) {
        DBHelper db;
        auto m = std::make_shared<MsgModel>();
        m->title = n.title;
        m->msg = n.content;
        // The column takes 32-bit seconds. An age of 5 becomes the current time minus 5, so a
        // larger age means an older notice.
        m->add_time = static_cast<std::int32_t>(ToolClass::getCurrentTime() - n.age);
        m->page_type = n.pageType;
        m->gameid = n.gameid;
        m->newsid = n.newsid;
        m->comment_id = n.commentId;
        m->verify_status = n.verify;
        db.addmsgWithMid(m);
        const auto mid = db.getmsgmaxid();
        db.close();
        return mid;
    }
    // Reads the stored mark, not what the screen shows: 1 is read, 0 unread, and -1 means that
    // there is no such row, so a missing notice can't pass for an unread one.
    int readOf(std::int64_t mid) {
        DBHelper db;
        auto rows = db.getOneMsg(mid);
        int read = rows.next() ? rows.intForColumn("read") : -1;
        db.close();
        return read;
    }
    // Pushes a new centre on each call and makes the helpers follow it. The call with a view
    // controller reaches the base fixture's push through the using-declaration below.
    std::shared_ptr<MessageVC> open() {
        centre = push(MessageVC::create());
        return centre;
    }
    // Takes the list that belongs to the selected tab, in its stored order: showType 1 means the
    // notices, any other value the interactions.
    std::vector<std::string> titles() {
        std::vector<std::string> out;
        for (auto& m : centre->showType == 1 ? centre->msgAry : centre->commentAry) out.push_back(m->title);
        return out;
    }
    // Gives null both when the table has no cell for the row and when the cell is of another
    // class, so callers that look inside should assert the result first.
    template <class Cell>
    std::shared_ptr<Cell> cell(int r) {
        return std::dynamic_pointer_cast<Cell>(centre->msgTable->cellForRow(ui::IndexPath::forRow(r, 0)));
    }
    // A failed ASSERT leaves this helper alone, not the calling test, which then carries on
    // without the tap.
    void tapRow(int r) {
        auto c = centre->msgTable->cellForRow(ui::IndexPath::forRow(r, 0));
        ASSERT_TRUE(c);
        tapView(c, 1);
    }
    // Lists the page of each request so far, which shows both how many were sent and in what
    // order. A request without a page appears as "?" and so breaks the comparison instead of
    // dropping out of it.
    std::vector<std::string> pagesAsked() {
        std::vector<std::string> out;
        for (auto& r : h.requests("user_interaction")) out.push_back(r.value("page").value_or("?"));
        return out;
    }
    // Both halves matter: the picture has to be visible and the table out of the way.
    bool noneShown() { return !centre->noneImg->isHidden() && centre->msgTable->isHidden(); }
    // Finds the dots by their tag, 891, among the tab bar's direct subviews. It returns all of
    // them rather than the first, so that a second dot laid over the first is noticed.
    std::vector<ui::ViewPtr> tabBarDots() {
        std::vector<ui::ViewPtr> out;
        for (auto& v : h.app()->kbVC->tabBar()->subviews())
            if (v->tag() == 891) out.push_back(v);
        return out;
    }
    // Loads the next page as a user would from the bottom of the list: it jumps to the end without
    // animation, gives the table a moment to react, then taps the footer and waits for the reply.
    void pullUp() {
        auto t = centre->msgTable;
        auto footer = t->loadMoreFooter();
        ASSERT_TRUE(footer);
        t->setContentOffset({0, t->maxContentOffset().y}, false);
        h.advance(0.1);
        Automation::tap(footer);
        settle(0.5);
    }
    // Imitates an incoming push by posting the notification with its msg value. Declaring a push
    // here hides the base fixture's function of that name, which is why the using-declaration
    // below has to stay.
    void push(const std::string& msg) {
        foundation::NotificationCenter::defaultCenter().post("getMessage", nullptr, Json{{"msg", msg}});
        settle(0.5);
    }
    using PointsFixture::push;
    std::shared_ptr<MessageVC> centre;
};

// The window is 30 * 86400 = 2592000 seconds and its end is exclusive: a notice 2591999 seconds
// old is listed, one of exactly 2592000 is not.
TEST_F(MessageVCTest, BuildsTheTabsAndListsNoticesOfTheLast30Days) {
    store(Notice("刚好三十天内", 2591999));
    store(Notice("三十天前", 2592000));
    store(Notice("最新", 5));
    open();
    EXPECT_EQ(centre->title(), "我的消息");
    EXPECT_TRUE(h.shows("消息通知"));
    EXPECT_TRUE(h.shows("点评互动"));
    EXPECT_TRUE(h.shows("一键全读"));
    EXPECT_EQ(titles(), (std::vector<std::string>{"最新", "刚好三十天内"}));
    // The different title colours show that the notices tab is the selected one at the start.
    EXPECT_EQ(centre->msgBtn->currentTitleColor(), ui::Color::fromHex(0xFF982C));
    EXPECT_EQ(centre->commentBtn->currentTitleColor(), ui::Color::fromHex(0x333333));
    EXPECT_EQ(centre->msgTable->rowHeight(), 100);
    // The old row stays stored.
    DBHelper db;
    // All three rows are still there, so the window limits what is listed and deletes nothing.
    auto rows = db.getallmsg();
    EXPECT_EQ(rows.rowCount(), 3u);
    db.close();
    // One second later the boundary row has left the list too.
    h.advance(1);
    // Going to the other tab and back makes the centre read the notices again; the list on screen
    // was built before the clock moved. The boundary row is now 2591999 + 1 = 2592000 seconds old.
    tapId("MessageVC.comment");
    throttle();
    tapId("MessageVC.msg");
    EXPECT_EQ(titles(), (std::vector<std::string>{"最新"}));
}

TEST_F(MessageVCTest, NoticeRowsShowKindUnreadMarkTimeAndTitle) {
    struct Case {
        int pageType;
        bool read;
        const char* kind;
    };
    // Kinds 1 and 11 share one caption, and 7 stands for a kind without a caption, which leaves
    // the label empty. Read and unread are mixed so that the mark can't pass by being the same in
    // every row.
    const std::vector<Case> cases{{1, false, "系统消息"}, {11, true, "系统消息"}, {2, false, "客服消息"},
                                  {3, true, "活动消息"},  {7, false, ""}};
    std::vector<std::int64_t> mids;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Stored oldest first, so the list shows them in the table's order.
        auto mid = store(Notice(std::string("通知") + std::to_string(i), static_cast<std::int64_t>(600 - i * 60),
                                cases[i].pageType));
        // Marked in the database before the centre opens, so the row has to take its mark from the
        // stored value and not from a tap.
        if (cases[i].read) {
            DBHelper db;
            db.changeRead(mid);
            db.close();
        }
        mids.push_back(mid);
    }
    open();
    ASSERT_EQ(centre->msgAry.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // The list runs from newest to oldest, the reverse of the case table: row 0 shows case 4,
        // stored 360 seconds back, and row 4 shows case 0, stored 600 seconds back.
        const auto& c = cases[cases.size() - 1 - i];
        SCOPED_TRACE(c.pageType);
        auto row = cell<MsgCell>(static_cast<int>(i));
        ASSERT_TRUE(row);
        EXPECT_EQ(row->typeLab->text(), c.kind);
        EXPECT_EQ(row->newImg->isHidden(), c.read);
        EXPECT_EQ(row->titleLab->text(), "通知" + std::to_string(cases.size() - 1 - i));
        // Repeats the age formula used when storing. For case 4 that is 600 - 4 * 60 = 360 seconds
        // before now.
        const auto date = ToolClass::getCurrentTime() - (600 - static_cast<std::int64_t>(cases.size() - 1 - i) * 60);
        EXPECT_EQ(row->timeLab->text(), ToolClass::getDateFromTimestamp(static_cast<std::int32_t>(date), "yyyy/MM/dd HH:mm"));
    }
}

// Each pass stores one notice, opens a new centre, taps row 0 and then deletes the notice, so the
// next pass again finds its own notice in that row.
TEST_F(MessageVCTest, TappingANoticeMarksItReadAndOpensByItsKind) {
    struct Case {
        Notice notice;
        const char* opens;  // class, "" nothing
        int msgType;
    };
    // Kind 11 opens the review detail. For the other kinds the two ids decide: neither set gives
    // the plain detail, a game alone the game, a news item alone the activity, and both together
    // nothing. "0", "00", an empty string and text that is no number all count as not set.
    const std::vector<Case> cases{
        {Notice("审核", 60, 11, "5", "6", "77", "-1"), "MsgDetailVC", 2},
        {Notice("纯文本", 60, 1, "0", ""), "MsgDetailVC", 1},
        {Notice("不是数字", 60, 1, "abc", "x"), "MsgDetailVC", 1},
        {Notice("游戏", 60, 3, "1001", "0"), "GameDetailVC", 0},
        {Notice("活动", 60, 3, "00", "42"), "ActDetailVC", 0},
        {Notice("两个都有", 60, 2, "1001", "42"), "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.notice.title);
        const auto mid = store(c.notice);
        open();
        tapRow(0);
        // Checked before looking at what opened, because the notice must become read even when the
        // tap leads nowhere.
        EXPECT_EQ(readOf(mid), 1);
        // Looks at the first character: an empty name means that the centre must stay on top, with
        // the unread mark gone from the row.
        if (!*c.opens) {
            EXPECT_EQ(h.currentVC(), centre);
            EXPECT_TRUE(cell<MsgCell>(0)->newImg->isHidden());
        } else {
            auto top = nav()->topViewController();
            ASSERT_NE(top, centre);
            EXPECT_EQ(top->className(), c.opens);
            EXPECT_TRUE(top->hidesBottomBarWhenPushed);
            // Each cast yields null for the other classes, so just the checks that fit the opened
            // screen run.
            if (auto detail = std::dynamic_pointer_cast<MsgDetailVC>(top)) {
                EXPECT_EQ(detail->msgType, c.msgType);
                EXPECT_EQ(detail->content, "全文");
                if (c.msgType == 2) {
                    EXPECT_EQ(detail->comment_id, "77");
                    EXPECT_EQ(detail->verify_status, "-1");
                }
            }
            if (auto game = std::dynamic_pointer_cast<GameDetailVC>(top)) {
                EXPECT_EQ(game->gameid, "1001");
            }
            if (auto act = std::dynamic_pointer_cast<ActDetailVC>(top)) {
                EXPECT_EQ(act->newsid, "42");
            }
            nav()->popToRoot(false);
            settle();
        }
        // Also needed for the case that opened nothing, where the centre itself is still on the
        // stack.
        nav()->popToRoot(false);
        settle();
        // Takes the notice out of the list. All cases have the same age, so with older ones left
        // in, row 0 would not surely be the notice under test.
        DBHelper db;
        db.changeIsDelete(mid);
        db.close();
    }
}

// The same button is tapped on both tabs. On the interactions it must leave the stored notices
// unread; on the notices it marks all of them.
TEST_F(MessageVCTest, ReadAllOnlyOnTheNoticesTab) {
    const auto a = store(Notice("一"));
    const auto b = store(Notice("二"));
    open();
    tapId("MessageVC.comment");
    tapId("MessageVC.readAll");
    EXPECT_EQ(readOf(a), 0);
    EXPECT_EQ(readOf(b), 0);
    throttle();
    tapId("MessageVC.msg");
    tapId("MessageVC.readAll");
    EXPECT_EQ(readOf(a), 1);
    EXPECT_EQ(readOf(b), 1);
    // The visible rows have to follow at once, without the tab being opened again.
    EXPECT_TRUE(cell<MsgCell>(0)->newImg->isHidden());
    EXPECT_TRUE(cell<MsgCell>(1)->newImg->isHidden());
}

TEST_F(MessageVCTest, EmptyListsShowThePictureOnEitherTab) {
    // Nothing is stored either, so both tabs start out empty.
    h.reply("user_interaction", ok(nullptr));
    open();
    EXPECT_TRUE(noneShown());
    tapId("MessageVC.comment");
    EXPECT_TRUE(noneShown());
    // A reply that is no list at all, and a refusal, show the picture too.
    h.reply("user_interaction", refused("出错了"));
    throttle();
    tapId("MessageVC.msg");
    throttle();
    tapId("MessageVC.comment");
    EXPECT_TRUE(noneShown());
    EXPECT_TRUE(h.toastShown("出错了"));
    // This refusal carries no "no_login" state, so the user stays signed in; the test with that
    // state expects the opposite.
    EXPECT_TRUE(TempData::getuserdata());
}

TEST_F(MessageVCTest, InteractionsPageWithoutEndAndEveryReloadStartsAgain) {
    store(Notice("通知"));
    open();
    // Opening the centre shows the notices, which come from the database, so no page has been
    // asked for yet.
    EXPECT_TRUE(pagesAsked().empty());
    tapId("MessageVC.comment");
    EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"1"}));
    EXPECT_EQ(centre->commentAry.size(), 10u);
    EXPECT_FALSE(noneShown());
    auto r = h.requests("user_interaction").back();
    EXPECT_EQ(r.line, 6);
    EXPECT_EQ(r.value("pagecount"), "10");
    EXPECT_EQ(r.value("username"), "alice");
    pullUp();
    // The second page is added to the first: 10 + 2 = 12.
    EXPECT_EQ(centre->commentAry.size(), 12u);
    // An empty page does not end the list: the next pull asks again.
    pullUp();
    pullUp();
    // Pages 3 and 4 both came back without records, yet the page number kept rising and the twelve
    // records stayed.
    EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(centre->commentAry.size(), 12u);
    // The tab opened again, a push and a sign-in: page 1, the list replaced.
    throttle();
    tapId("MessageVC.msg");
    // Pulling up on the notices asks nothing.
    pullUp();
    EXPECT_EQ(pagesAsked().size(), 4u);
    throttle();
    tapId("MessageVC.comment");
    EXPECT_EQ(pagesAsked().back(), "1");
    // Ten and not 22: the first page replaces the old list instead of being added to it.
    EXPECT_EQ(centre->commentAry.size(), 10u);
    push("1");
    EXPECT_EQ(pagesAsked().back(), "1");
    EXPECT_EQ(centre->commentAry.size(), 10u);
    // Called directly, as the login screen would do with its delegate; the user is signed in all
    // along.
    centre->loginSuccess();
    settle();
    EXPECT_EQ(pagesAsked().back(), "1");
    EXPECT_EQ(centre->commentAry.size(), 10u);
    // Pulling down on the interactions asks page 1.
    centre->msgTable->refreshHeader()->beginRefreshing();
    settle();
    EXPECT_EQ(pagesAsked().back(), "1");
    // Four requests from the first part plus one each for the tab, the push, the sign-in and the
    // pull down.
    EXPECT_EQ(pagesAsked().size(), 8u);
}

// The interactions never end: each flick past the end asks one page (the progress indicator with
// each), and the app settles.
TEST_F(MessageVCTest, FlicksPastTheEndOfTheInteractionsAskOnePageEach) {
    // Later pages are empty lists here, not the null of the fixture's reply, so the list stays at
    // ten records however often it is asked.
    h.reply("user_interaction", [](const devserver::RecordedRequest& r) {
        return r.value("page").value_or("") == "1" ? ok(interactions(0, 10)) : ok(Json::array());
    });
    open();
    tapId("MessageVC.comment");
    ASSERT_EQ(pagesAsked(), std::vector<std::string>{"1"});
    // Five flicks must add exactly pages 2 to 6. A flick that asked twice would make the list of
    // pages longer.
    for (int i = 0; i < 5; ++i) test::flickPastTheEnd(*centre->msgTable);
    h.idle();
    EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(centre->commentAry.size(), 10u);
}

TEST_F(MessageVCTest, InteractionRowsTitleTimeAndOpen) {
    // Held in an optional so that the zone can be given back before the test ends. Titles such as
    // "今日" and the expected dates depend on it, so those checks have to come before the reset.
    std::optional<test::LocalZone> zone(std::in_place, "Asia/Shanghai");
    const auto now = ToolClass::getCurrentTime();
    // Local midnight of today in that zone (UTC+8).
    const auto midnight = ((now + 8 * 3600) / 86400) * 86400 - 8 * 3600;
    // The times sit on both sides of midnight: a minute after, a minute before, exactly on it and
    // a whole day earlier. Types 1 and 3 are both likes, 2 is a reply, and 4 has no title of its
    // own.
    Json list = Json::array();
    list.push_back({{"cid", "901"}, {"type", 1}, {"user_nickname", "阿明"}, {"add_time", midnight + 60}, {"content", "好评"}});
    list.push_back({{"cid", "902"}, {"type", 2}, {"user_nickname", "小红"}, {"add_time", midnight - 60}, {"content", "回复"}});
    list.push_back({{"cid", "903"}, {"type", 3}, {"user_nickname", "老王"}, {"add_time", midnight}, {"content", "c"}});
    list.push_back({{"cid", "904"}, {"type", 4}, {"user_nickname", "路人"}, {"add_time", midnight - 86400}, {"content", "d"}});
    list.push_back("not a record");
    h.reply("user_interaction", ok(list));
    open();
    tapId("MessageVC.comment");
    // Five entries were sent; the one that is a plain string is left out.
    ASSERT_EQ(centre->commentAry.size(), 4u);
    struct Row {
        const char* title;
        std::string time;
    };
    const std::vector<Row> rows{
        {"阿明   赞了我", "今日  00:01"},
        {"小红   回复了我", ToolClass::getDateFromTimestamp(static_cast<std::int32_t>(midnight - 60), "yyyy/MM/dd") + " 23:59"},
        {"老王   赞了我", "今日  00:00"},
        {"", ToolClass::getDateFromTimestamp(static_cast<std::int32_t>(midnight - 86400), "yyyy/MM/dd") + " 00:00"},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        auto row = cell<MsgCell1>(static_cast<int>(i));
        ASSERT_TRUE(row);
        EXPECT_EQ(row->titleLab->text(), rows[i].title);
        EXPECT_EQ(row->timeLab->text(), rows[i].time);
        EXPECT_TRUE(row->lookLab->text() == "查看");
    }
    // Today begins with midnight itself: one second earlier is already yesterday.
    EXPECT_FALSE(MsgCell1::isToday(static_cast<std::int32_t>(midnight - 1)));
    EXPECT_TRUE(MsgCell1::isToday(static_cast<std::int32_t>(midnight)));
    zone.reset();
    // Row 1 is the reply with cid 902, so the detail must receive the id of the tapped row and not
    // that of the first.
    tapRow(1);
    auto detail = std::dynamic_pointer_cast<CommentDetailVC>(nav()->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->cid, "902");
    EXPECT_TRUE(detail->hidesBottomBarWhenPushed);
}

// A "no_login" refusal clears the stored user and brings up the login. With the centre as its
// delegate, a later sign-in can reach loginSuccess(), which loads the interactions again.
TEST_F(MessageVCTest, InteractionsSignedOutOnTheServer) {
    h.reply("user_interaction", refused("请先登录", "no_login"));
    open();
    tapId("MessageVC.comment", 1);
    EXPECT_FALSE(TempData::getuserdata());
    EXPECT_TRUE(h.toastShown("请先登录"));
    auto login = LoginVC::current();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->delegate.lock(), centre);
}

// The message "1" puts a dot on the tab bar alone, while "12" also marks the interactions tab.
// Repeated pushes must not pile up dots.
TEST_F(MessageVCTest, PushesMarkTheInteractionTabAndTheTabBar) {
    open();
    EXPECT_TRUE(centre->tipLab->isHidden());
    EXPECT_TRUE(tabBarDots().empty());
    push("1");
    EXPECT_TRUE(centre->tipLab->isHidden());
    EXPECT_EQ(tabBarDots().size(), 1u);
    push("12");
    push("12");
    EXPECT_FALSE(centre->tipLab->isHidden());
    // The position is relative to the interactions button, which is the mark's superview.
    EXPECT_EQ(centre->tipLab->frame(), (ui::Rect{90, 10, 8, 8}));
    EXPECT_EQ(centre->tipLab->superview(), centre->commentBtn);
    EXPECT_EQ(tabBarDots().size(), 1u);
    tapId("MessageVC.comment");
    EXPECT_TRUE(centre->tipLab->isHidden());
    // Appearing again removes the tab-bar dot.
    auto other = std::make_shared<test::PlainScreen>("别处");
    // Covering the centre with another screen and popping it makes the centre appear a second
    // time, and that is what clears the dot.
    nav()->push(other, false);
    settle();
    nav()->pop(false);
    settle();
    EXPECT_TRUE(tabBarDots().empty());
}

TEST_F(MessageVCTest, TabBarDotOnBothWidths) {
    // The profile is global and the bar already exists, so its frame is set again by hand for each
    // width before the dot is placed.
    for (auto profile : {ui::DeviceProfile::notched(), ui::DeviceProfile::small()}) {
        ui::Screen::setProfile(profile);
        auto bar = h.app()->kbVC->tabBar();
        bar->setFrame({0, ui::Screen::height() - ui::Screen::tabBarHeight(), ui::Screen::width(), ui::Screen::tabBarHeight()});
        open();
        centre->showBadgeOnItemIndex(3);
        auto dots = tabBarDots();
        ASSERT_EQ(dots.size(), 1u);
        const double w = std::ceil(bar->frame().width()), hgt = std::ceil(bar->frame().height());
        // The dot sits 0.6 of an item into item 3 of five, hence 3.6 / 5 of the width, and a tenth
        // of the height down, both rounded up. A bar of 414 by 49 gives 298.08 and 4.9, so 299 and
        // 5.
        EXPECT_EQ(dots[0]->frame(), (ui::Rect{std::ceil(w * 3.6 / 5), std::ceil(hgt * 0.1), 10, 10}));
        EXPECT_EQ(dots[0]->cornerRadius(), 5);
        centre->removeBadgeOnItemIndex(3);
        EXPECT_TRUE(tabBarDots().empty());
        popTop();
    }
    // Puts the notched profile back, since the setting would otherwise outlast this test.
    ui::Screen::setProfile(ui::DeviceProfile::notched());
}

TEST_F(MessageVCTest, APushRefreshesTheSignedInUser) {
    open();
    push("1");
    auto r = h.requests("get_user_info");
    ASSERT_EQ(r.size(), 1u);
    // The request still carries the old token; the new one arrives with its reply.
    EXPECT_EQ(r[0].value("token"), "tk1");
    EXPECT_EQ(r[0].value("appid"), "12");
    ASSERT_TRUE(TempData::getuserdata());
    EXPECT_EQ(TempData::getuserdata()->token, "tk2");
    EXPECT_EQ(TempData::getuserdata()->mob, "138");
    // A transport failure changes nothing.
    for (int line = 1; line <= 6; ++line) h.server().setFault(line, devserver::Fault{devserver::Fault::Kind::Refuse});
    // With every line refusing, the refresh gets no answer, which must not be taken for a
    // sign-out. The longer wait leaves time for the attempts to fail.
    push("1");
    settle(5);
    ASSERT_TRUE(TempData::getuserdata());
    EXPECT_EQ(TempData::getuserdata()->token, "tk2");
    h.server().clearFaults();
    // Any other state signs out, without a prompt.
    h.reply("get_user_info", refused("请先登录", "no_login"));
    push("1");
    EXPECT_FALSE(TempData::getuserdata());
}

// The other tab is chosen first so that the final jump to index 0 is a real change. The user is
// cleared before the centre opens, because it checks for one when it appears.
TEST_F(MessageVCTest, AppearingSignedOut) {
    // Signed out, on another tab: the login, with the return marker flag and no delegate.
    h.app()->kbVC->setSelectedIndex(4);
    settle();
    TempData::setuserdata(nullptr);
    open();
    settle(1);
    auto login = LoginVC::current();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->flag, "1");
    EXPECT_TRUE(login->delegate.expired());
    // Closed without signing in: the centre appears again, clears the marker and goes to the first
    // tab instead of asking again.
    login->back();
    settle(1);
    // Either form, null or an empty value, counts as a cleared marker.
    EXPECT_TRUE(TempData::getcontrollerdata().is_null() || TempData::getcontrollerdata().empty());
    EXPECT_EQ(h.app()->kbVC->selectedIndex(), 0);
    EXPECT_FALSE(LoginVC::current());
}

}  // namespace
