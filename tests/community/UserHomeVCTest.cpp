// The user home page in the launched app against scripted replies: what each appearance does by
// mode and sign-in, the replies, the ranking rows, the footer on the first data and every tap.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "account/AccountSafeVC.h"
#include "account/LoginVC.h"
#include "community/CommentIncomeVC.h"
#include "community/MyTracksVC.h"
#include "community/PersonalStyleSetVC.h"
#include "community/ShareUserHomeVC.h"
#include "community/UserAskQuestionVC.h"
#include "community/UserHomeCell.h"
#include "community/UserHomeVC.h"
#include "community/UserLevelVC.h"
#include "community/UserRankVC.h"
#include "data/TempData.h"
#include "data/UserModel.h"
#include "platform/ui/Automation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBar.h"
#include "points/PointShopVC.h"
#include "shell/AppDelegate.h"
#include "shell/BaseNavVC.h"
#include "shell/KBTabbarController.h"
#include "support/AppFixture.h"
#include "support/LoginSteps.h"

using ui::Automation;

namespace {

using test::ok;
using test::refused;

// Builds the record both community replies carry by default. The four medal levels differ (pay 3,
// sign 0, comment 2, answer 5), so a medal wired to the wrong field shows up in the tap test. The
// three rankings cover a listed place (12), an unset one (0) and the first place past the board
// (31).
Json person(int uid, const std::string& name) {
    return {{"uid", uid},
            {"user_nickname", name},
            {"user_icon", "http://img.invalid/u.png"},
            {"user_level", 2},
            {"pay_level", 3},
            {"sign_level", 0},
            {"comment_level", 2},
            {"answer_level", 5},
            {"labels", Json::array({"剑客", "夜猫子"})},
            {"intergral_ranking", 12},
            {"pay_week_ranking", 0},
            {"sign_rangking", 31},
            {"history_count", 9},
            {"comment_verify_count", 4},
            {"answer_verify_count", 0},
            {"like_total_count", 88}};
}

}  // namespace

// Runs the app with both community endpoints scripted. A test changes a reply by assigning center
// or other, then makes a page appear. The app, its tab root and the stored session live through
// the whole test, so table-driven cases reset what the previous case left.
class UserHomeVCTest : public test::AppFixture {
protected:
    // The base set-up comes first because the replies are registered on its running app. The
    // handlers capture this and look at center and other when a request arrives, so a value
    // assigned later in a test counts from the next request on.
    void SetUp() override {
        AppFixture::SetUp();
        h.reply("community_center", [this](const devserver::RecordedRequest&) {
            return center ? *center : ok(person(7, "我自己"));
        });
        h.reply("community_other_center", [this](const devserver::RecordedRequest& r) {
            if (other) return *other;
            // The default reply echoes the requested uid, so a page asking for 20008 gets the name
            // "用户20008". A request without a uid is answered as uid 0.
            const int uid = std::stoi(r.value("uid").value_or("0"));
            return ok(person(uid, "用户" + std::to_string(uid)));
        });
    }

    // Hides the base signIn and calls it for the session itself. The nickname differs from the
    // "我自己" of the scripted reply, which lets a test tell the session user from the page's model.
    // The returned pointer is the session object, so later changes to it can be checked.
    std::shared_ptr<UserModel> signIn(int uid = 7) {
        auto user = AppFixture::signIn();
        user->uid = uid;
        user->user_nickname = "会话用户";
        return user;
    }
    std::shared_ptr<KBTabbarController> tabs() { return h.app()->kbVC; }
    // The slot indexes the tab list unchecked and must be an existing tab. A slot holding another
    // kind of controller gives null through the cast.
    std::shared_ptr<ui::NavigationController> nav(int slot) {
        return std::dynamic_pointer_cast<ui::NavigationController>(tabs()->viewControllers()[static_cast<std::size_t>(slot)]);
    }
    // The root page of slot 4 is the same object for the whole test, so its model and jumpToHome
    // carry over from one appearance to the next.
    std::shared_ptr<UserHomeVC> root() { return std::dynamic_pointer_cast<UserHomeVC>(nav(4)->viewControllers()[0]); }
    // The "我的" slot of the tab bar, as a person taps it.
    void tapMine() {
        // With five equal slots, 0.9 of the width is the middle of the last one (0.8 to 1.0).
        // Going through a screen tap rather than setSelectedIndex exercises the tab bar's own
        // handling.
        h.tapAt(ui::Screen::width() * 0.9, ui::Screen::height() - ui::Screen::tabBarHeight() + 20);
        settle(1);
    }
    // A page pushed on the home tab, as the comment rows and boards do.
    std::shared_ptr<UserHomeVC> pushPage(int mode, int uid) {
        // Mode and uid have to be set before the push, because the appearance it causes already
        // sends the request for that uid. The settle lets the reply arrive before the caller looks
        // at the page.
        auto vc = std::make_shared<UserHomeVC>();
        vc->setOtherUser(mode);
        vc->setUid(uid);
        nav(0)->push(vc, false);
        settle(1);
        return vc;
    }
    // Counts requests since the last clearRequests, or since the start of the test if there was
    // none.
    std::size_t asked(const std::string& api) { return h.requests(api).size(); }
    // Gives null when the table has no such cell or the cell is of another class; callers
    // dereference it, so the row must exist.
    std::shared_ptr<UserHomeCell> row(UserHomeVC& vc, int i) {
        return std::dynamic_pointer_cast<UserHomeCell>(vc.userTable->cellForRow({0, i}));
    }
    // Past the 2 s tap throttle of plain buttons.
    void tap(const std::shared_ptr<ui::View>& v) {
        h.advance(2.1);
        Automation::tap(v);
        settle(1);
    }

    // Empty means the default person reply. A value set here answers each following request until
    // it is replaced or reset.
    std::optional<Json> center, other;
};

// The rule in short: signed out, the page presents the login screen unless the marker is there,
// which sends it home; signed in, it loads unless jumpToHome is set, which sends it home. Each
// case sets all three inputs itself, since the root page and the stored data survive from the case
// before.
TEST_F(UserHomeVCTest, EachAppearanceOfTheTabRootFollowsTheRule) {
    struct Case {
        std::string name;
        bool signedIn;
        bool marker;
        bool jump;
        // Outcome.
        bool asks, login, home;
    };
    const Case cases[] = {
        {"signed out: the login screen", false, false, false, false, true, false},
        {"signed out after a cancel: home", false, true, false, false, false, true},
        {"signed out, jump set: the login screen", false, false, true, false, true, false},
        {"signed in: the page loads", true, false, false, true, false, false},
        {"signed in with a stale marker: the page loads", true, true, false, true, false, false},
        {"signed in, jump set: home", true, false, true, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Leaving slot 4 first makes the later tap a fresh appearance. Without it the tab would
        // already be selected and the rule might not run.
        tabs()->setSelectedIndex(0);
        settle();
        // Drops the user of the previous case before a signed-in case creates its own.
        TempData::setuserdata(nullptr);
        if (c.signedIn) signIn();
        // A null Json stands for no marker; the flag "1" is what a cancelled login leaves behind.
        TempData::setcontrollerdata(c.marker ? Json{{"flag", "1"}} : Json());
        root()->jumpToHome = c.jump;
        // Cleared right before the tap, so the count below belongs to this one appearance.
        h.server().clearRequests();
        tapMine();
        EXPECT_EQ(asked("community_center"), c.asks ? 1u : 0u);
        EXPECT_EQ(asked("community_other_center"), 0u);
        EXPECT_EQ(static_cast<bool>(LoginVC::current()), c.login);
        EXPECT_EQ(tabs()->selectedIndex(), c.home ? 0 : 4);
        EXPECT_TRUE(nav(4)->isNavigationBarHidden());
        // The marker is consumed by each appearance, including the signed-in one where it has no
        // influence on the outcome.
        EXPECT_TRUE(TempData::getcontrollerdata().is_null());
        // Presenting the login screen sets the jump; a switch home clears it.
        EXPECT_EQ(root()->jumpToHome, c.login);
        // Reached in the two signed-out cases without a marker. The cancel then runs the rule a
        // second time with both the jump and the marker set, and the marker decides: the tab goes
        // home instead of presenting the login screen again.
        if (auto login = LoginVC::current()) {
            EXPECT_EQ(login->flag, "1");
            // The delegate is held weakly, so it has to be locked. The cast turns the page into
            // its delegate base, giving both sides of the comparison the same pointer type.
            EXPECT_EQ(login->delegate.lock().get(), static_cast<LoginVCDelegate*>(root().get()));
            login->back();
            settle(1);
            // The cancel leaves the marker; the page's appearance takes it and goes home.
            EXPECT_EQ(tabs()->selectedIndex(), 0);
            EXPECT_FALSE(root()->jumpToHome);
        }
    }
}

// Neither a missing session nor a marker redirects a pushed page: it sends its request in each of
// these cases, and no login screen appears.
TEST_F(UserHomeVCTest, PushedPagesAskForTheirUserWhatever) {
    struct Case {
        int mode;
        bool signedIn;
        bool marker;
    };
    for (const Case& c : {Case{1, true, false}, Case{2, true, true}, Case{2, false, false}, Case{2, false, true}}) {
        SCOPED_TRACE(std::to_string(c.mode) + (c.signedIn ? " in" : " out") + (c.marker ? " marker" : ""));
        TempData::setuserdata(nullptr);
        if (c.signedIn) signIn();
        TempData::setcontrollerdata(c.marker ? Json{{"flag", "1"}} : Json());
        h.server().clearRequests();
        auto vc = pushPage(c.mode, 20008);
        auto r = h.requests("community_other_center");
        // Fatal, because the next line reads the first element.
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].value("uid"), "20008");
        EXPECT_EQ(asked("community_center"), 0u);
        EXPECT_FALSE(LoginVC::current());
        EXPECT_TRUE(nav(0)->isNavigationBarHidden());
        // The header button shows a back arrow here. The tab root uses the same button for the
        // account page.
        EXPECT_EQ(vc->headView->mineImg->image()->name, "bt_back_white");
        for (const char* title : {"分享主页", "商城", "任务中心"}) EXPECT_FALSE(h.shows(title));
        EXPECT_EQ(vc->footView->nameLab->text(), c.mode == 2 ? "他的游戏人生" : "我的游戏人生");
        // A pushed page fills the whole screen, while the table of the tab root is 83 points
        // shorter.
        EXPECT_EQ(vc->userTable->frame().height(), ui::Screen::height());
        // Coming back to it asks again.
        auto shop = std::make_shared<PointShopVC>();
        // Covering the page and popping back gives it a second appearance, so the count since
        // clearRequests goes from 1 to 2.
        nav(0)->push(shop, false);
        settle();
        nav(0)->pop(false);
        settle();
        EXPECT_EQ(h.requests("community_other_center").size(), 2u);
        // The back button takes the page off the stack, so something else is on top afterwards.
        tap(vc->headView->mineBtn);
        EXPECT_EQ(nav(0)->topViewController().get() != vc.get(), true);
        nav(0)->popToRoot(false);
        settle();
    }
}

// One root page goes through success, refusal, transport failure, expired session and a new login.
// The steps depend on each other: the name from the first reply is what the failures must leave in
// place. Between replies the tab is left and tapped again, since an appearance is what sends the
// request.
TEST_F(UserHomeVCTest, RepliesOfTheTabRoot) {
    auto session = signIn();
    tapMine();
    auto vc = root();
    // "ok": the page's model, not the session user.
    EXPECT_EQ(vc->headView->nameLab->text(), "我自己");
    EXPECT_TRUE(h.shows("剑客"));
    // The same pointer means the session object was not replaced. Its ranking of 0 against the 12
    // in the reply shows that the reply was not copied into it either.
    EXPECT_EQ(TempData::getuserdata(), session);
    EXPECT_EQ(session->user_nickname, "会话用户");
    EXPECT_EQ(session->intergral_ranking, 0);
    ASSERT_TRUE(vc->footView);
    EXPECT_EQ(vc->footView->nameLab->text(), "我的游戏人生");
    EXPECT_EQ(vc->userTable->frame().height(), ui::Screen::height() - 49 - 34);
    // Refused: a toast, the page as it was.
    center = refused("服务器繁忙");
    tabs()->setSelectedIndex(0);
    settle();
    tapMine();
    EXPECT_TRUE(h.toastShown("服务器繁忙"));
    EXPECT_EQ(vc->headView->nameLab->text(), "我自己");
    EXPECT_FALSE(LoginVC::current());
    EXPECT_TRUE(TempData::getuserdata());
    // A transport failure changes nothing.
    for (int line = 1; line <= 6; ++line) h.server().setFault(line, devserver::Fault{devserver::Fault::Kind::Refuse});
    // The faults are already set at this point, so the request of the coming appearance meets a
    // refused connection.
    tabs()->setSelectedIndex(0);
    settle();
    tapMine();
    // The longer settle comes before the faults are cleared, so whatever the page attempts in that
    // time still fails.
    settle(5);
    h.server().clearFaults();
    EXPECT_EQ(vc->headView->nameLab->text(), "我自己");
    EXPECT_FALSE(LoginVC::current());
    EXPECT_TRUE(TempData::getuserdata());
    // Neither the plain refusal nor the transport failure sets the jump. If one did, the next
    // signed-in appearance would go home instead of loading.
    EXPECT_FALSE(vc->jumpToHome);
    // "no_login": toast, user cleared, the login screen with the marker flag, and the jump set.
    center = refused("登录已过期", "no_login");
    // The second argument of refused is the status the page distinguishes: "no_login" ends the
    // session, while the refusal above left it alone.
    tabs()->setSelectedIndex(0);
    settle();
    tapMine();
    EXPECT_TRUE(h.toastShown("登录已过期"));
    EXPECT_FALSE(TempData::getuserdata());
    auto login = LoginVC::current();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->flag, "1");
    EXPECT_EQ(login->delegate.lock().get(), static_cast<LoginVCDelegate*>(vc.get()));
    EXPECT_TRUE(vc->jumpToHome);
    // Signing in there: the page loads and the tab goes home while it does.
    center.reset();
    // The counts below start here. The scripted reply was reset just before, since otherwise the
    // load after signing in would be refused once more.
    h.server().clearRequests();
    h.reply("login", ok({{"username", "demo"}, {"auth", "auth-1"}, {"token", "tok-1"}, {"uid", 7}, {"mob", ""},
                         {"pingtaibi", "3"}}));
    // A fatal failure inside a helper only leaves that helper; the wrapper ends the test here as
    // well.
    ASSERT_NO_FATAL_FAILURE(test::typeDemoLogin(h));
    settle(1);
    EXPECT_FALSE(LoginVC::current());
    // The load is counted although the tab has moved home: the jump set with the login screen was
    // still there, and the switch cleared it.
    EXPECT_EQ(asked("community_center"), 1u);
    EXPECT_EQ(tabs()->selectedIndex(), 0);
    EXPECT_FALSE(vc->jumpToHome);
    // From now on "我的" stays.
    tapMine();
    EXPECT_EQ(tabs()->selectedIndex(), 4);
    // One request from signing in plus one from this tap. With the jump cleared and a user stored,
    // the page takes the normal loading path.
    EXPECT_EQ(asked("community_center"), 2u);
}

// The status that ends the session on the tab root has no such effect on a page pushed for someone
// else: the user stays stored and no login is asked for.
TEST_F(UserHomeVCTest, AnotherUsersRefusalOnlyToasts) {
    signIn();
    other = refused("登录已过期", "no_login");
    auto vc = pushPage(2, 20008);
    EXPECT_TRUE(h.toastShown("登录已过期"));
    EXPECT_TRUE(TempData::getuserdata());
    EXPECT_FALSE(LoginVC::current());
    // The footer is created with the first data, so a page whose first reply was refused has none
    // and must not be asked for it.
    EXPECT_FALSE(vc->footView);
    // Until data comes, the rows read the empty model.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(row(*vc, i)->rankLab->text(), "未上榜");
    // The row titles are fixed by position and need no reply.
    EXPECT_EQ(row(*vc, 0)->nameLab->text(), "积分榜");
}

// Places 1 to 30 count as ranked and show "NO." with the number and the crown. 0, 31, a negative
// number and a string all read "未上榜" with a grey label background.
TEST_F(UserHomeVCTest, RankingRowsByPlace) {
    struct Case {
        // Kept as Json rather than an int so that the table can hold the string "x".
        Json rank;
        std::string text;
        bool crown;
    };
    const Case cases[] = {{0, "未上榜", false}, {1, "NO.1", true}, {30, "NO.30", true}, {31, "未上榜", false},
                          {-2, "未上榜", false}, {"x", "未上榜", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rank.dump());
        Json p = person(20008, "阿飞");
        // Changes the first row's field alone. The others keep 0 and 31 from person and stay
        // unranked in each case.
        p["intergral_ranking"] = c.rank;
        other = ok(p);
        auto vc = pushPage(2, 20008);
        auto cell = row(*vc, 0);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->nameLab->text(), "积分榜");
        EXPECT_EQ(cell->headImg->image()->name, "zrv_user_lv1");
        EXPECT_EQ(cell->rankLab->text(), c.text);
        EXPECT_EQ(cell->crownImg->isHidden(), !c.crown);
        EXPECT_EQ(cell->rankImg->isHidden(), !c.crown);
        EXPECT_EQ(cell->rankLab->backgroundColor(), c.crown ? ui::Color::clear() : ui::Color::fromHex(0xCCCCCC));
        // The other two rows as the reply has them.
        EXPECT_EQ(row(*vc, 1)->nameLab->text(), "土豪榜(周)");
        EXPECT_EQ(row(*vc, 1)->rankLab->text(), "未上榜");
        EXPECT_EQ(row(*vc, 2)->nameLab->text(), "签到榜");
        // The picture follows the row: row 0 has zrv_user_lv1, so row 2 has zrv_user_lv3.
        EXPECT_EQ(row(*vc, 2)->headImg->image()->name, "zrv_user_lv3");
        EXPECT_EQ(row(*vc, 2)->rankLab->text(), "未上榜");
        nav(0)->popToRoot(false);
        settle();
    }
}

// Walks through the entries of the root page. Each step undoes its navigation before the next,
// because the next tap needs the page back in front.
TEST_F(UserHomeVCTest, TapsOfTheTabRoot) {
    signIn();
    tapMine();
    auto vc = root();
    // A ranking row opens its board for the page's user, without the tab bar.
    const char* types[] = {"intergral", "pay_week", "sign"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(types[i]);
        tap(row(*vc, i));
        auto rank = std::dynamic_pointer_cast<UserRankVC>(nav(4)->topViewController());
        ASSERT_TRUE(rank);
        EXPECT_EQ(rank->rankType, types[i]);
        // The uid comes from the scripted own reply, which is also the session's 7.
        EXPECT_EQ(rank->uid, 7);
        EXPECT_TRUE(rank->hidesBottomBarWhenPushed);
        nav(4)->popToRoot(false);
        settle();
    }
    tap(vc->headView->mineBtn);
    EXPECT_TRUE(std::dynamic_pointer_cast<AccountSafeVC>(nav(4)->topViewController()));
    nav(4)->popToRoot(false);
    settle();
    ASSERT_TRUE(h.tap("商城"));
    settle(1);
    auto shop = std::dynamic_pointer_cast<PointShopVC>(nav(4)->topViewController());
    ASSERT_TRUE(shop);
    EXPECT_TRUE(shop->hidesBottomBarWhenPushed);
    nav(4)->popToRoot(false);
    settle();
    // This tap goes by title and not through the fixture's tap, so the throttle has to be passed
    // by hand.
    h.advance(2.1);
    ASSERT_TRUE(h.tap("任务中心"));
    settle(1);
    // The task centre is a tab switch and not a push, so the way back is selecting slot 4 rather
    // than popping.
    EXPECT_EQ(tabs()->selectedIndex(), 3);
    tabs()->setSelectedIndex(4);
    settle();
    // Medal i: its page for kind i + 1 at the model's level, presented in a container.
    const int levels[] = {3, 0, 2, 5};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Medal tags start at 100. For i = 2 the tag is 102, the kind is 3 and the level is 2,
        // taken from comment_level. A medal at level 0 opens its page too.
        tap(vc->headView->btnView->viewWithTag(100 + i));
        // The page is presented over the tabs, so it is found on the tab controller and not on the
        // stack of slot 4.
        auto container = std::dynamic_pointer_cast<BaseNavVC>(tabs()->presentedViewController());
        ASSERT_TRUE(container);
        auto level = std::dynamic_pointer_cast<UserLevelVC>(container->topViewController());
        ASSERT_TRUE(level);
        EXPECT_EQ(level->levelType, i + 1);
        EXPECT_EQ(level->level, levels[i]);
        EXPECT_EQ(level->backFlag, "1");
        // Each medal page has to be closed, or it would still cover the header when the next medal
        // is tapped.
        tap(Automation::first(Automation::findByIdentifier("UserLevelVC.close")));
        EXPECT_FALSE(tabs()->presentedViewController());
    }
    // The footer on the own tab: answers open the Q&A centre for the model's user; likes nothing.
    tap(vc->footView->btnView->viewWithTag(202));
    auto qa = std::dynamic_pointer_cast<UserAskQuestionVC>(nav(4)->topViewController());
    ASSERT_TRUE(qa);
    EXPECT_EQ(qa->uid, 7);
    EXPECT_TRUE(qa->hidesBottomBarWhenPushed);
    nav(4)->popToRoot(false);
    settle();
    tap(vc->footView->btnView->viewWithTag(203));
    EXPECT_EQ(nav(4)->topViewController(), vc);
    // The like count toast belongs to other users' pages; here the reply does hold 88 likes and
    // still nothing is shown.
    EXPECT_FALSE(h.toastShown("该用户被赞过88次，真棒！"));
}

// In mode 1 the answers counter navigates, as on the tab root. In mode 2 all four counters just
// show a toast, worded by whether the count is zero.
TEST_F(UserHomeVCTest, FootersOfPushedPages) {
    signIn();
    // The own page pushed: the Q&A centre for the page's uid.
    auto own = pushPage(1, 7);
    tap(own->footView->btnView->viewWithTag(202));
    auto qa = std::dynamic_pointer_cast<UserAskQuestionVC>(nav(0)->topViewController());
    ASSERT_TRUE(qa);
    EXPECT_EQ(qa->uid, 7);
    nav(0)->popToRoot(false);
    settle();
    // Another user's page: every counter toasts, by its number.
    struct Case {
        int index;
        std::string some, none;
    };
    const Case cases[] = {
        {0, "该用户玩过9款游戏，真棒！", "该用户暂无足迹！"},
        {1, "该用户发布过4条游戏点评，真棒！", "该用户暂未发布过点评！"},
        {2, "该用户解答游戏问题6次，真棒！", "该用户暂未参与回答"},
        {3, "该用户被赞过88次，真棒！", "该用户暂未收到赞"},
    };
    Json p = person(20008, "阿飞");
    // The default answer count is 0, so it is raised to give the first round a number for each
    // counter.
    p["answer_verify_count"] = 6;
    for (bool zero : {false, true}) {
        // The second round reuses the same record with its four counts set to zero, which selects
        // the other wording.
        if (zero)
            for (const char* k : {"history_count", "comment_verify_count", "answer_verify_count", "like_total_count"})
                p[k] = 0;
        other = ok(p);
        auto vc = pushPage(2, 20008);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.index);
            tap(vc->footView->btnView->viewWithTag(200 + c.index));
            EXPECT_TRUE(h.toastShown(zero ? c.none : c.some));
            EXPECT_EQ(nav(0)->topViewController(), vc);
        }
        nav(0)->popToRoot(false);
        settle();
    }
}

// A reply with fields of the wrong type or missing still gives a usable page: a string in place of
// the label list shows no label, and an array as a ranking reads as unranked.
TEST_F(UserHomeVCTest, BadShapesReadEmpty) {
    Json p = person(20008, "阿飞");
    p["labels"] = "剑客";
    p["sign_rangking"] = Json::array();
    p.erase("history_count");
    other = ok(p);
    auto vc = pushPage(2, 20008);
    EXPECT_FALSE(h.shows("剑客"));
    EXPECT_EQ(row(*vc, 2)->rankLab->text(), "未上榜");
    // Accepted, but with a string where the record belongs. This counts as data, so the name is
    // empty and the footer is created, unlike after a refusal.
    other = ok("not a user");
    nav(0)->popToRoot(false);
    settle();
    vc = pushPage(2, 20008);
    EXPECT_EQ(vc->headView->nameLab->text(), "");
    ASSERT_TRUE(vc->footView);
}

TEST_F(UserHomeVCTest, TheAddButtonAndTheTracksEntryOpenTheirScreens) {
    signIn();
    // The screens opened below send their own requests, so their replies are registered before any
    // tap.
    h.reply("community_label_page", ok(Json::object()));
    h.reply("community_history", ok(""));
    h.reply("community_other_history", ok(""));
    tapMine();
    auto vc = root();
    // The header's add button: the label editor, without the tab bar.
    tap(Automation::first(Automation::findByIdentifier("UserHeaderView.add")));
    auto labels = std::dynamic_pointer_cast<PersonalStyleSetVC>(nav(4)->topViewController());
    ASSERT_TRUE(labels);
    EXPECT_TRUE(labels->hidesBottomBarWhenPushed);
    nav(4)->popToRoot(false);
    settle();
    // "足迹" on the tab root: the signed-in user's tracks, with the page's user in the header.
    tap(vc->footView->btnView->viewWithTag(200));
    auto tracks = std::dynamic_pointer_cast<MyTracksVC>(nav(4)->topViewController());
    ASSERT_TRUE(tracks);
    EXPECT_TRUE(tracks->hidesBottomBarWhenPushed);
    // On the tab root the tracks page gets uid 0 and asks community_history. With a real uid, as
    // on the pushed page below, it asks community_other_history for that user.
    EXPECT_EQ(tracks->uid, 0);
    EXPECT_EQ(tracks->user_level, 2);
    EXPECT_EQ(tracks->nickname, "我自己");
    EXPECT_EQ(tracks->usericon, "http://img.invalid/u.png");
    EXPECT_EQ(asked("community_history"), 1u);
    nav(4)->popToRoot(false);
    settle();
    // On an own page pushed elsewhere: the tracks of the page's uid.
    tabs()->setSelectedIndex(0);
    settle();
    auto own = pushPage(1, 7);
    tap(own->footView->btnView->viewWithTag(200));
    tracks = std::dynamic_pointer_cast<MyTracksVC>(nav(0)->topViewController());
    ASSERT_TRUE(tracks);
    EXPECT_EQ(tracks->uid, 7);
    // This local hides the fixture's other for the rest of the test.
    auto other = h.requests("community_other_history");
    ASSERT_EQ(other.size(), 1u);
    EXPECT_EQ(other[0].value("uid"), "7");
}

TEST_F(UserHomeVCTest, TheCommentEntryAndTheShareButtonOpenTheirScreens) {
    signIn();
    h.reply("user_comment_list", ok(""));
    h.reply("community_user_journey", ok(Json::object()));
    tapMine();
    auto vc = root();
    // "点评" on the tab root: the comment list of the model's user, without the tab bar.
    tap(vc->footView->btnView->viewWithTag(201));
    auto income = std::dynamic_pointer_cast<CommentIncomeVC>(nav(4)->topViewController());
    ASSERT_TRUE(income);
    EXPECT_TRUE(income->hidesBottomBarWhenPushed);
    // The tab root takes the uid from the loaded model, so the page must have had its reply before
    // the tap.
    EXPECT_EQ(income->uid, 7);
    nav(4)->popToRoot(false);
    settle();
    // On an own page pushed elsewhere: the page's uid.
    tabs()->setSelectedIndex(0);
    settle();
    // The uid 9 differs from the session's 7, so a list opened for the signed-in user would fail
    // the check below.
    auto own = pushPage(1, 9);
    tap(own->footView->btnView->viewWithTag(201));
    income = std::dynamic_pointer_cast<CommentIncomeVC>(nav(0)->topViewController());
    ASSERT_TRUE(income);
    EXPECT_EQ(income->uid, 9);
    nav(0)->popToRoot(false);
    // The share button is part of the tab root and is not shown on pushed pages, so slot 4 has to
    // be in front again.
    tabs()->setSelectedIndex(4);
    settle();
    // "分享主页": the snapshot presented with its back flag and the page's record.
    h.advance(2.1);
    ASSERT_TRUE(h.tap("分享主页"));
    settle(1);
    auto share = std::dynamic_pointer_cast<ShareUserHomeVC>(tabs()->presentedViewController());
    ASSERT_TRUE(share);
    EXPECT_EQ(share->backFlag, "1");
    ASSERT_TRUE(share->userModel);
    EXPECT_EQ(share->userModel->uid, 7);
}
