// A user's game tracks as a person meets them: pages to the end of the timeline and back by a
// pull-down, the empty state, refused and failed pages, the rows' times, "当前" and tags, the taps,
// whose tracks are asked for, and a lost sign-in.
#include "QuestionFixture.h"
#include "community/MyTracksCell.h"
#include "community/MyTracksVC.h"
#include "game/GameDetailVC.h"
#include "game/H5GameDetailVC.h"
#include "game/MobGameDetailVC.h"
#include "kit/LevelBadge.h"
#include "shell/NavView.h"
#include "support/LocalZone.h"

using qa::ok;
using qa::refused;
using ui::Automation;

namespace {

// 2026-01-02 03:04:05 in Shanghai.
constexpr int kTime = 1767294245;

// Builds one timeline entry as the server sends it, with ids and times as strings. The time is
// kTime minus the id in seconds, so a higher id is an older track: id 60 gives 03:03:05 where id 0
// gives 03:04:05. The labels parameter takes a value of another shape too, such as "x", so that a
// test can send tags that are no list.
Json track(int id, int type = 1, int closed = 0, int client = 0, Json labels = Json::array({"a", "b"})) {
    return {{"gameid", std::to_string(id)},
            {"gamename", "游戏" + std::to_string(id)},
            {"gameicon", ""},
            {"times", std::to_string(kTime - id)},
            {"is_close", closed},
            {"client_type", client},
            {"game_type", type},
            {"labels", std::move(labels)}};
}
// Ids run upwards from the first, so tracks(11, 3) holds 11, 12 and 13 and follows on from
// tracks(1, 10) without a repeat.
Json tracks(int from, int n) {
    Json list = Json::array();
    for (int i = 0; i < n; ++i) list.push_back(track(from + i));
    return list;
}

}  // namespace

// Holds the screen under test and the helpers that open it, script its pages and read its rows. A
// test scripts the replies before it calls open(), because the first page has been asked for by
// the time open() returns.
class MyTracksVCTest : public QuestionFixture {
protected:
    // A uid of 0 leaves the screen's uid unset, which makes it ask for the signed-in user's own
    // tracks. Another value makes it ask for that user's tracks through community_other_history.
    // The fields are set before the push, so the screen has them when it loads.
    std::shared_ptr<MyTracksVC> open(int uid = 0, int level = 3) {
        vc = std::make_shared<MyTracksVC>();
        vc->setUser_level(level);
        vc->setUsericon("");
        vc->setNickname("小明");
        if (uid) vc->setUid(uid);
        return push(vc);
    }
    // Scripted pages of community_history by page number (a page not given: "").
    void pages(const std::string& api, std::vector<Json> byPage) {
        // The page list is captured by value because the handler runs after pages() has returned.
        // Page numbers start at 1, so page 2 reads byPage[1]. A request without a page counts as
        // page 1.
        h.reply(api, [byPage](const devserver::RecordedRequest& r) {
            const auto p = static_cast<std::size_t>(std::stoi(r.value("page").value_or("1")));
            return p >= 1 && p <= byPage.size() ? byPage[p - 1] : ok("");
        });
    }
    // The row as shown, scrolled into view first.
    std::shared_ptr<MyTracksCell> row(int i) {
        vc->gameTable->scrollToRow({0, i}, ui::TableView::ScrollPosition::Middle, false);
        settle();
        return std::dynamic_pointer_cast<MyTracksCell>(vc->gameTable->cellForRow({0, i}));
    }
    // Gives the name of the dot picture for each row, in row order. It asks the screen for the
    // cells instead of the table, so rows outside the visible area are covered as well.
    std::vector<std::string> points() {
        std::vector<std::string> out;
        for (int i = 0; i < static_cast<int>(vc->tracksAry.size()); ++i) {
            auto r = vc->cellForRow(*vc->gameTable, {0, i});
            auto cell = std::dynamic_pointer_cast<MyTracksCell>(r);
            out.push_back(cell->pointImg->displayedImageNames().at(0));
        }
        return out;
    }
    // Drags 400 points downwards. The table must already be at its top, otherwise the drag scrolls
    // the rows back and starts no refresh.
    void pullDown() {
        Automation::drag({187, 300}, {187, 700}, 0.6, 20);
        settle(1);
    }
    // The screen opened last. Each open() replaces it, and popping the screen does not clear it,
    // so its state can still be read afterwards.
    std::shared_ptr<MyTracksVC> vc;
};

TEST_F(MyTracksVCTest, PagesToTheEndAndAPullDownOpensTheTimelineAgain) {
    signIn();
    pages("community_history", {ok(tracks(1, 10)), ok(tracks(11, 3))});
    open();
    EXPECT_EQ(pagesAsked("community_history"), (std::vector<std::string>{"1"}));
    EXPECT_EQ(h.requests("community_history")[0].value("pagecount"), "10");
    EXPECT_EQ(vc->tracksAry.size(), 10u);
    EXPECT_FALSE(vc->lastItem);
    EXPECT_TRUE(footerShown(vc->gameTable));
    pullUp(vc->gameTable);
    // The second page is added to the first: 10 + 3 = 13 rows.
    EXPECT_EQ(vc->tracksAry.size(), 13u);
    // A page shorter than the 10 asked for does not end the timeline. The end is known once a page
    // comes back without tracks, so the last row still has the ordinary dot here.
    EXPECT_FALSE(vc->lastItem);
    EXPECT_EQ(points().back(), "zrv_user_point1");
    // The third page is past the end: the last row ends the line, the footer loads no more.
    pullUp(vc->gameTable);
    EXPECT_EQ(pagesAsked("community_history"), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(vc->tracksAry.size(), 13u);
    EXPECT_TRUE(vc->lastItem);
    auto p = points();
    EXPECT_EQ(p.back(), "zrv_user_point2");
    // Of the 13 rows, 12 keep the ordinary dot and the last one has the closing dot.
    EXPECT_EQ(std::count(p.begin(), p.end(), "zrv_user_point1"), 12);
    auto last = std::dynamic_pointer_cast<MyTracksCell>(vc->cellForRow(*vc->gameTable, {0, 12}));
    // The line stops at 55, half of the full 110, which is the middle of the closing dot: 51 + 8 /
    // 2 = 55.
    EXPECT_EQ(last->lineView->frame(), (ui::Rect{85, 0, 1, 55}));
    EXPECT_EQ(last->pointImg->frame(), (ui::Rect{81.5, 51, 8, 8}));
    auto footer = vc->gameTable->loadMoreFooter();
    ASSERT_TRUE(footer);
    EXPECT_EQ(footer->state(), ui::RefreshState::NoMoreData);
    EXPECT_FALSE(vc->gameTable->tableFooterView());
    // A pull-down asks page 1 again and draws every row with the full line.
    vc->gameTable->setContentOffset({0, 0}, false);
    pullDown();
    // The earlier requests stay recorded, so the new one is the last of four.
    EXPECT_EQ(pagesAsked("community_history").back(), "1");
    EXPECT_EQ(vc->tracksAry.size(), 10u);
    EXPECT_FALSE(vc->lastItem);
    p = points();
    EXPECT_EQ(std::count(p.begin(), p.end(), "zrv_user_point1"), 10);
    // Row 9 is the last row of the reloaded page. It would have the short line if the end mark had
    // survived the refresh.
    auto first = std::dynamic_pointer_cast<MyTracksCell>(vc->cellForRow(*vc->gameTable, {0, 9}));
    EXPECT_EQ(first->lineView->frame(), (ui::Rect{85, 0, 1, 110}));
    // The footer was fetched before the pull-down, so this shows that the same footer has left its
    // end state and can load again.
    EXPECT_NE(footer->state(), ui::RefreshState::NoMoreData);
}

TEST_F(MyTracksVCTest, FirstPagesByTheirShape) {
    signIn();
    const double W = ui::Screen::width();
    struct Case {
        const char* what;
        Json reply;
        std::size_t rows;
        bool picture;
    };
    // Data that is no list brings up the empty picture, while a list without entries leaves the
    // table blank. In a mixed list the two dictionaries become rows and the other three entries
    // are dropped.
    const Case cases[] = {
        {"no tracks", ok(""), 0, true},
        {"null data", ok(nullptr), 0, true},
        {"a dictionary", ok({{"a", 1}}), 0, true},
        {"an empty list", ok(Json::array()), 0, false},
        {"entries of the wrong kind skipped", ok(Json::array({track(1), "x", 3, nullptr, track(2)})), 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        h.reply("community_history", c.reply);
        open();
        EXPECT_EQ(vc->tracksAry.size(), c.rows);
        auto pic = byId("PagedList.empty");
        EXPECT_EQ(pic != nullptr, c.picture);
        if (pic) {
            EXPECT_EQ(pic->displayedImageNames(), std::vector<std::string>{"zrv_user_noneTracks"});
            // The picture keeps a 750 to 271 shape at the full screen width: 375 points wide gives
            // a height of 135.5.
            EXPECT_EQ(pic->frame(), (ui::Rect{0, 0, W, W * 271 / 750}));
            EXPECT_TRUE(Automation::isVisible(*pic));
        }
        // The header shows whatever the list holds.
        EXPECT_TRUE(h.shows("小明"));
        EXPECT_TRUE(h.shows("记录游戏足迹，汇成专属游戏人生"));
        // Returning to the root takes this case's screen away, so the next lookup of the picture
        // can't find an old one.
        nav()->popToRoot(false);
        settle();
    }
}

// A failed page is not asked again: the page counted up stays, and the next pull asks the one after it.
TEST_F(MyTracksVCTest, RefusedAndFailedPagesKeepTheRowsAndTheNextPullAsksTheFollowingPage) {
    signIn();
    int calls = 0;
    h.reply("community_history", [&calls](const devserver::RecordedRequest& r) {
        ++calls;
        const std::string p = r.value("page").value_or("");
        if (p == "1") return ok(tracks(1, 10));
        // The refusal depends on the order of the calls and not on the page number. A second
        // request for page 2 would therefore succeed, and the list of asked pages would read 1, 2,
        // 2 instead of 1, 2, 3.
        if (calls == 2) return refused("稍后再试");
        return ok(tracks(11, 2));
    });
    open();
    pullUp(vc->gameTable);
    EXPECT_TRUE(h.toastShown("稍后再试"));
    EXPECT_EQ(vc->tracksAry.size(), 10u);
    EXPECT_EQ(vc->page(), 2);
    // An ordinary refusal does not sign the user out, unlike a no_login reply.
    EXPECT_TRUE(TempData::getuserdata());
    pullUp(vc->gameTable);
    EXPECT_EQ(pagesAsked("community_history"), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(vc->tracksAry.size(), 12u);

    // A transport failure changes nothing but the page counted up.
    for (int line = 1; line <= 5; ++line) h.server().setFault(line, {devserver::Fault::Kind::Refuse});
    pullUp(vc->gameTable);
    settle(5);
    EXPECT_EQ(vc->tracksAry.size(), 12u);
    // Pages 1 to 3 were asked before, so the failed request was for page 4 and the count stays
    // there.
    EXPECT_EQ(vc->page(), 4);
    EXPECT_FALSE(vc->lastItem);
}

TEST_F(MyTracksVCTest, RowsShowTheirTimeTagsAndNow) {
    // The expected texts are Shanghai times. Without a fixed zone they would change with the
    // machine that runs the test.
    test::LocalZone zone("Asia/Shanghai");
    signIn();
    struct Case {
        const char* what;
        Json first;
        std::string date, time;
        double dateHeight;
    };
    // "当前" takes the place of both date and time, so its label is 30 high. When the time has its
    // own label below, the date's height is 15.
    const Case cases[] = {
        {"an open game is now", track(0), "当前", "", 30},
        {"a closed game keeps its time", track(0, 1, 1), "2026-01-02", "03:04:05", 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Track 60 is open too, yet it shows its date, because "当前" belongs to the first row. It
        // has four tags to reach the limit of three.
        Json list = Json::array({c.first, track(60, 2, 0, 0, Json::array({"一", "二", "三", "四"})),
                                 track(61, 3, 0, 0, Json::array({"长的标签", 5, "短"})), track(62, 1, 0, 0, "x")});
        h.reply("community_history", ok(list));
        open();
        auto r0 = row(0);
        ASSERT_TRUE(r0);
        EXPECT_EQ(r0->dateLab->text(), c.date);
        EXPECT_EQ(r0->timeLab->text(), c.time);
        EXPECT_EQ(r0->dateLab->frame().height(), c.dateHeight);
        EXPECT_EQ(r0->titleLab->text(), "游戏0");
        // Later rows: date and time, split; at most three tags, one after another 5 apart.
        auto r1 = row(1);
        EXPECT_EQ(r1->dateLab->text(), "2026-01-02");
        EXPECT_EQ(r1->timeLab->text(), "03:03:05");
        EXPECT_EQ(qa::textsIn(r1->contentView()),
                  (std::vector<std::string>{"2026-01-02", "03:03:05", "游戏60", "一", "二", "三"}));
        const auto& t = r1->tagLabs;
        EXPECT_EQ(t[0]->frame().x(), 156);
        EXPECT_EQ(t[0]->frame().y(), 62);
        EXPECT_EQ(t[0]->frame().height(), 16);
        EXPECT_DOUBLE_EQ(t[1]->frame().x(), t[0]->frame().maxX() + 5);
        EXPECT_EQ(t[0]->font(), ui::Font::system(10));
        // A number among the tags is skipped; a tags value of another kind shows none.
        EXPECT_EQ(qa::textsIn(row(2)->contentView()).size(), 5u);
        EXPECT_TRUE(row(3)->tagLabs[0]->isHidden());
        nav()->popToRoot(false);
        settle();
    }
}

// A tag without text (null or empty) is no tag: the tags with text follow one another from the first
// place, and no empty bordered chip is drawn.
TEST_F(MyTracksVCTest, TagsWithoutTextAreNotShown) {
    signIn();
    // Row 1 has five entries of which two have text, and those must take the first two places. Row
    // 2 has none with text.
    h.reply("community_history", ok(Json::array({track(0), track(1, 1, 0, 0, Json::array({nullptr, "", "甲", "", "乙"})),
                                                 track(2, 1, 0, 0, Json::array({"", nullptr}))})));
    open();
    auto r1 = row(1);
    ASSERT_TRUE(r1);
    const auto& t = r1->tagLabs;
    EXPECT_FALSE(t[0]->isHidden());
    EXPECT_EQ(t[0]->text(), "甲");
    // This is the x of the first tag place, so the skipped entries before "甲" leave no gap.
    EXPECT_EQ(t[0]->frame().x(), 156);
    EXPECT_FALSE(t[1]->isHidden());
    EXPECT_EQ(t[1]->text(), "乙");
    EXPECT_TRUE(t[2]->isHidden());
    auto r2 = row(2);
    ASSERT_TRUE(r2);
    for (const auto& tag : r2->tagLabs) EXPECT_TRUE(tag->isHidden());
}

TEST_F(MyTracksVCTest, TapsOpenTheGameByItsKind) {
    signIn();
    h.reply("community_history", ok(Json::array({track(1, 1, 1), track(2, 1, 0, 1), track(3, 1), track(4, 2),
                                                 track(5, 3), track(6, 4)})));
    open();
    struct Case {
        int row;
        const char* toast;
        const char* cls;
    };
    // A closed game and an Android one stop at a message although their type is 1, which otherwise
    // opens GameDetailVC. Types 2 and 3 have their own screens, and type 4 opens nothing and says
    // nothing.
    const Case cases[] = {
        {0, "该游戏已退出江湖", nullptr}, {1, "该游戏为安卓端游戏哦！", nullptr}, {2, nullptr, "GameDetailVC"},
        {3, nullptr, "MobGameDetailVC"},  {4, nullptr, "H5GameDetailVC"},       {5, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        auto cell = row(c.row);
        ASSERT_TRUE(cell);
        Automation::tap(cell);
        settle();
        if (c.toast) {
            EXPECT_TRUE(h.toastShown(c.toast));
            settle(3.5);  // the toast goes
        }
        if (c.cls) {
            // The cast accepts all three detail screens, so the class name is compared as well to
            // tell them apart.
            auto detail = std::dynamic_pointer_cast<MobGameDetailVC>(h.currentVC());
            ASSERT_TRUE(detail);
            EXPECT_EQ(detail->className(), c.cls);
            // The ids start at 1 and the rows at 0, so row 4 must open game "5".
            EXPECT_EQ(detail->gameid, std::to_string(c.row + 1));
            nav()->pop(false);
            settle();
        } else {
            EXPECT_EQ(h.currentVC(), vc);
        }
    }
}

TEST_F(MyTracksVCTest, WhoseTracksAndTheHeader) {
    auto user = signIn();
    struct Case {
        int uid;
        const char* api;
        int level;
        const char* badge;
    };
    // A null badge means that the badge is hidden, as at level 0. An empty text means that it is
    // shown without a name, as at level 9.
    const Case cases[] = {
        {0, "community_history", 5, "钻石"},
        {42, "community_other_history", 0, nullptr},
        {42, "community_other_history", 9, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Requests of the earlier cases are dropped, so the counts below belong to this case
        // alone.
        h.server().clearRequests();
        h.reply(c.api, ok(tracks(1, 2)));
        open(c.uid, c.level);
        auto asked = h.requests(c.api);
        ASSERT_EQ(asked.size(), 1u);
        if (c.uid) {
            EXPECT_EQ(asked[0].value("uid"), std::to_string(c.uid));
        }
        EXPECT_EQ(sent(c.uid ? "community_history" : "community_other_history"), 0u);
        EXPECT_EQ(vc->levelBadge->isHidden(), c.badge == nullptr);
        if (c.badge) {
            EXPECT_EQ(vc->levelLab->text(), c.badge);
        }
        // The bar: the session user's name, fading in over 125 points.
        EXPECT_EQ(vc->navView->titleLab->text(), user->user_nickname);
        EXPECT_TRUE(vc->navView->shareBtn->isHidden());
        EXPECT_TRUE(vc->navView->downBtn->isHidden());
        EXPECT_TRUE(nav()->isNavigationBarHidden());
        EXPECT_EQ(vc->headView->frame().height(), 88 + 161);
        nav()->popToRoot(false);
        settle();
    }
    // The bar's back returns.
    h.reply("community_history", ok(tracks(1, 10)));
    open();
    // At an offset of 125 the fade is complete, so the name must be visible.
    vc->gameTable->setContentOffset({0, 125}, false);
    settle();
    EXPECT_TRUE(Automation::isVisible(*vc->navView->titleLab));
    tapView(vc->navView->backBtn);
    EXPECT_NE(h.currentVC(), vc);
}

TEST_F(MyTracksVCTest, ALostSignIn) {
    signIn();
    // Own tracks: msg, signed out, the login screen with this screen as delegate; a sign-in asks
    // the page again.
    h.reply("community_history", qa::noLogin());
    open();
    EXPECT_TRUE(h.toastShown("请先登录"));
    EXPECT_FALSE(TempData::getuserdata());
    auto login = LoginVC::current();
    ASSERT_TRUE(login);
    // The login screen holds its delegate weakly, so it has to be locked before it can be
    // compared.
    EXPECT_EQ(login->delegate.lock(), std::dynamic_pointer_cast<LoginVCDelegate>(vc));
    closeLogin();
    // The user must be signed in again before loginSuccess() is called, as that call sends the
    // request at once.
    signIn();
    h.reply("community_history", ok(tracks(1, 3)));
    vc->loginSuccess();
    settle();
    // The reload starts from page 1 again and does not count up to page 2.
    EXPECT_EQ(pagesAsked("community_history"), (std::vector<std::string>{"1", "1"}));
    EXPECT_EQ(vc->tracksAry.size(), 3u);

    // Another user's tracks: only the msg.
    nav()->popToRoot(false);
    settle();
    h.reply("community_other_history", qa::noLogin());
    open(42);
    EXPECT_TRUE(TempData::getuserdata());
    EXPECT_FALSE(loginShown());
}
