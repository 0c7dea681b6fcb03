// The centre hub against the dev server: what it shows from what it reads once, every control with
// its sign-in gate, and the invitation flow in both openings.
#include <gtest/gtest.h>

#include <algorithm>

#include "account/LoginVC.h"
#include "data/DBHelper.h"
#include "data/MsgModel.h"
#include "data/TempData.h"
#include "data/UserDefaultKey.h"
#include "data/UserModel.h"
#include "game/MobGameDetailVC.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Automation.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "shell/AppDelegate.h"
#include "shell/CenterView.h"
#include "shell/KBTabbarController.h"
#include "home/GameCollectVC.h"
#include "home/GameVC.h"
#include "shell/StandIns.h"
#include "shell/ToolClass.h"
#include "shell/YQView.h"
#include "support/AppHarness.h"

using test::AppHarness;
using ui::Automation;

namespace {

// Uses the same yyyy-MM-dd form that the hub writes to dataTime, so the two strings can be
// compared directly.
std::string today() { return ToolClass::getDateFromTimestamp(ToolClass::getCurrentTime(), "yyyy-MM-dd"); }

// Every test begins with a launched app past its splash. Session, invitation and festival values
// live in the static TempData store, so a test sets them before it opens the hub, which reads most
// of what it shows only then.
class CenterViewTest : public ::testing::Test {
protected:
    void SetUp() override { relaunch(); }
    // A fresh app on the demo server, the repair-tool prompt already seen.
    void relaunch(bool promptSeen = true) {
        // The old app must be gone before the next is built. The assignment alone would construct
        // the new harness first and have two alive for a moment.
        harness.reset();
        harness = std::make_unique<AppHarness>();
        harness->launchPastSplash();
        // Without this flag the first opening lays the repair prompt over the whole hub, as
        // RepairPromptOnTheFirstOpeningOnly checks.
        if (promptSeen) setDefault(UserDefaultKey::is_install, "yes");
    }
    AppHarness& hh() { return *harness; }
    static void setDefault(const char* key, const Json& value) {
        foundation::UserDefaults::standard().setObject(value, key);
    }
    // Puts a user straight into the session store with no login request. A hub that is already
    // open keeps the copy it took, which HubCopyAndSessionStoreGates depends on. The values
    // reappear in expectations: 66 gold, 120 points, 300 unclaimed, uid 7.
    std::shared_ptr<UserModel> signIn(const std::string& mob = "13800000000") {
        auto u = std::make_shared<UserModel>();
        u->username = "alice";
        u->token = "tok-a";
        u->auth = "auth-a";
        u->user_nickname = "小爱";
        u->mob = mob;
        u->pingtaibi = "66";
        u->intergral = "120";
        u->receive_intergral = "300";
        u->uid = 7;
        TempData::setuserdata(u);
        return u;
    }
    // The centre button (past its tap throttle), then the fade-in.
    std::shared_ptr<CenterView> open() {
        // The wait comes before the tap so that open() can be called repeatedly in one test. The
        // tap point is fixed, so the screen profile must be the one whose centre button lies
        // there.
        hh().advance(2.1);
        hh().tapAt(187, 720);
        hh().advance(0.2);
        return hh().app()->kbVC->cView;
    }
    bool hubShown() const { return !Automation::findByClass("CenterView").empty(); }
    // Gives "" for a view that is absent, hidden or not a label, so an empty result alone does not
    // tell these apart.
    static std::string textOf(const std::string& id) {
        auto l = std::dynamic_pointer_cast<ui::Label>(Automation::first(Automation::findByIdentifier(id)));
        return l && !l->isHidden() ? l->text() : "";
    }
    // Returns false when nothing carries the identifier, so an ASSERT_TRUE around it stops the
    // test at the missing control.
    static bool tapId(const std::string& id) {
        auto v = Automation::first(Automation::findByIdentifier(id));
        if (!v) return false;
        Automation::tap(v);
        return true;
    }
    // Back to the tab's root screen.
    void back() {
        // Does nothing if the current screen has no navigation controller. The pop is not
        // animated; the time that follows lets the rest settle before the next opening.
        if (auto vc = ToolClass::getCurrentVC(); vc && vc->navigationController()) {
            vc->navigationController()->popToRoot(false);
        }
        hh().advance(0.5);
    }
    // The screen on show, by its title ("" for none).
    std::string shownTitle() const {
        auto vc = ToolClass::getCurrentVC();
        return vc ? vc->title() : "";
    }
    std::unique_ptr<AppHarness> harness;
};

// What each control opens, signed out and in; "login" is the login screen.
TEST_F(CenterViewTest, EveryControlWithItsGate) {
    // An empty title means no screen is expected and the title goes unchecked. The closes flag is
    // also applied signed out, except in rows that expect the login screen, where the hub must be
    // gone anyway.
    struct Case {
        std::string control;  // text to tap, or "#id"
        std::string signedOut, signedIn;
        bool closes;  // the hub closes (signed in)
    };
    const std::vector<Case> cases = {
        {"#CenterView.card", "login", "个人资料", true},
        {"金币充值", "login", "金币充值", true},
        {"省钱攻略", "省钱攻略", "省钱攻略", true},
        {"消息", "login", "我的消息", true},
        {"货币明细", "login", "货币明细", true},
        {"设置", "更多设置", "更多设置", true},
        {"我的游戏", "login", "我的游戏", true},
        {"奖励申请", "login", "自助申请", true},
        {"转游福利", "login", "停运转游", true},
        {"开服表", "开服表", "开服表", true},
        {"活动&公告", "活动&公告", "活动&公告", true},
        {"联系客服", "客服中心", "客服中心", true},
        {"邀请赚钱", "login", "邀请好友", true},  // invite type 0: the invite screen
        {"敬请期待", "", "", false},
        {"防闪修复", "", "", false},
        {"#CenterView.close", "", "", true},
    };
    for (bool signedIn : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.control + (signedIn ? " signed in" : " signed out"));
            // Sixteen rows in two session states make 32 launches. A new app for each keeps a
            // pushed screen, a login screen or a toast from one row out of the next.
            relaunch();
            auto& fresh = hh();
            // Must come before the hub opens, because the card goes by the user the hub read at
            // that moment.
            if (signedIn) signIn();
            // Taps directly instead of through open(): the app is new, so no earlier tap can
            // throttle this one.
            fresh.tapAt(187, 720);
            fresh.advance(0.2);
            ASSERT_TRUE(hubShown());
            // A leading '#' selects by identifier: "#CenterView.card" becomes "CenterView.card".
            // Other rows are tapped by their visible text.
            if (c.control[0] == '#') {
                ASSERT_TRUE(tapId(c.control.substr(1)));
            } else {
                ASSERT_TRUE(fresh.tap(c.control));
            }
            fresh.advance(0.8);
            const std::string& want = signedIn ? c.signedIn : c.signedOut;
            if (want == "login") {
                EXPECT_TRUE(LoginVC::current());
                EXPECT_FALSE(hubShown());
                continue;
            }
            EXPECT_FALSE(LoginVC::current());
            if (!want.empty()) EXPECT_EQ(shownTitle(), want);
            EXPECT_EQ(hubShown(), !c.closes);
            // The button has the same words as its toast, so the check asks for a toast and not
            // merely for text on screen.
            if (c.control == "敬请期待") EXPECT_TRUE(fresh.toastShown("敬请期待"));
            if (c.control == "防闪修复") {
                // Tapped from the button, the tool goes on the tab controller's view. The prompt
                // of a first opening is a child of the hub instead.
                auto tool = Automation::first(Automation::findByClass("InstallToolView"));
                ASSERT_TRUE(tool);
                EXPECT_EQ(tool->superview(), fresh.app()->kbVC->view());
            }
        }
    }
}

TEST_F(CenterViewTest, HubCopyAndSessionStoreGates) {
    // Signed in when the hub opened, signed out since: the card still goes by the hub's copy.
    signIn();
    open();
    // Only the session store is emptied; the open hub still holds the user it read.
    TempData::setuserdata(nullptr);
    ASSERT_TRUE(tapId("CenterView.card"));
    hh().advance(0.8);
    EXPECT_EQ(shownTitle(), "个人资料");
    EXPECT_FALSE(LoginVC::current());
    back();

    // Signed out when it opened, signed in since: the card asks to sign in, "消息" does not.
    open();
    signIn();
    // This control asks the session store at the time of the tap, so the later sign-in is enough.
    ASSERT_TRUE(hh().tap("消息"));
    hh().advance(0.8);
    EXPECT_EQ(shownTitle(), "我的消息");
    back();
    // The store has to be empty before this opening so that the hub's copy is empty too; signing
    // in afterwards then changes only the store.
    TempData::setuserdata(nullptr);
    open();
    signIn();
    ASSERT_TRUE(tapId("CenterView.card"));
    hh().advance(0.8);
    EXPECT_TRUE(LoginVC::current());
    EXPECT_FALSE(hubShown());
}

TEST_F(CenterViewTest, PointsRowStampsTodayAndSwitchesToTheTaskTab) {
    // Any stored day other than today makes the dot appear, and a long past one can never match.
    setDefault(UserDefaultKey::dataTime, "2001-01-01");
    open();
    EXPECT_FALSE(Automation::findByIdentifier("CenterView.pointTip").empty());  // the dot shows
    ASSERT_TRUE(hh().tap("我的积分："));
    hh().advance(0.5);
    EXPECT_EQ(foundation::UserDefaults::standard().stringForKey(UserDefaultKey::dataTime), today());
    // Indexes count from zero, so this is the fourth tab.
    EXPECT_EQ(hh().app()->kbVC->selectedIndex(), 3);
    EXPECT_FALSE(hubShown());
    // The next opening that day shows no dot.
    open();
    EXPECT_TRUE(Automation::findByIdentifier("CenterView.pointTip").empty());
}

TEST_F(CenterViewTest, WhatItShowsSignedOutAndIn) {
    struct Case {
        Json stored;  // the user-default receive_intergral (null: none)
        std::string hint;
    };
    // Signed out, the hint comes from the user defaults. A missing value and an empty string both
    // fall back to 1800, while "500" is shown as stored.
    for (const Case& c : {Case{nullptr, "您有1800积分未领取"}, Case{"", "您有1800积分未领取"},
                          Case{"500", "您有500积分未领取"}}) {
        SCOPED_TRACE(c.stored.dump());
        if (c.stored.is_null()) {
            foundation::UserDefaults::standard().removeObjectForKey(UserDefaultKey::receive_intergral);
        } else {
            setDefault(UserDefaultKey::receive_intergral, c.stored);
        }
        auto hub = open();
        EXPECT_TRUE(hh().shows(c.hint));
        EXPECT_TRUE(hh().shows("点击登录"));
        EXPECT_TRUE(hh().shows("欢迎您的到来~", true));
        EXPECT_TRUE(hh().shows("邀请赚钱"));
        EXPECT_EQ(Automation::findByText("0").size(), 2u);  // gold and points
        // Takes the hub away without its close control, so the next round builds one that reads
        // the changed value.
        hub->removeFromSuperview();
    }

    // Signed in, with and without a bound mobile; invite type 1 names the button "邀请好友".
    TempData::setInvitationData(1);
    // The last round above left "500" in the user defaults, yet 300 is expected here: a signed-in
    // user's own figure takes precedence. An empty mobile reads as unbound.
    for (const std::string mob : {"13800000000", ""}) {
        signIn(mob);
        auto hub = open();
        EXPECT_TRUE(hh().shows("小爱"));
        EXPECT_TRUE(hh().shows("用户名：alice\n绑定手机：" + (mob.empty() ? std::string("未绑定") : mob)));
        EXPECT_TRUE(hh().shows("66"));
        EXPECT_TRUE(hh().shows("120"));
        EXPECT_TRUE(hh().shows("您有300积分未领取"));
        EXPECT_TRUE(hh().shows("邀请好友"));
        EXPECT_FALSE(hh().shows("点击登录"));
        hub->removeFromSuperview();
    }
}

TEST_F(CenterViewTest, UnreadBadge) {
    struct Case {
        int unread, read;
        std::string badge;  // "" hidden
    };
    // Read messages do not count: {1, 2} stores three and shows "1". The cap lies between 99,
    // shown in full, and 100, shown as "99+".
    for (const Case& c : {Case{0, 0, ""}, Case{0, 3, ""}, Case{1, 2, "1"}, Case{99, 1, "99"}, Case{100, 0, "99+"}}) {
        SCOPED_TRACE(c.unread);
        relaunch();
        {
            DBHelper db;
            for (int i = 0; i < c.unread + c.read; ++i) {
                auto m = std::make_shared<MsgModel>();
                m->title = "通知" + std::to_string(i);
                db.addmsgWithMid(m);
            }
            // The ids are gathered first and marked afterwards, so rows are not changed while the
            // result is still being walked. Marking the first c.read of them leaves exactly
            // c.unread unread.
            std::vector<std::int64_t> mids;
            auto rows = db.getallmsg();
            while (rows.next()) mids.push_back(rows.longForColumn("mid"));
            for (int i = 0; i < c.read; ++i) db.changeRead(mids[static_cast<std::size_t>(i)]);
            // The store is filled and closed before the hub opens, since the hub counts unread
            // messages at opening.
            db.close();
        }
        open();
        EXPECT_EQ(textOf("CenterView.msgNum"), c.badge);
        EXPECT_EQ(Automation::findByIdentifier("CenterView.msgNum").empty(), c.badge.empty());
    }
}

TEST_F(CenterViewTest, RepairPromptOnTheFirstOpeningOnly) {
    // SetUp has already stored is_install, so this relies on a new harness starting without it.
    relaunch(false);
    auto hub = open();
    auto prompt = Automation::first(Automation::findByClass("InstallToolView"));
    ASSERT_TRUE(prompt);
    EXPECT_EQ(prompt->superview(), hub);
    EXPECT_EQ(prompt->frame(), hub->bounds());
    // The flag is written when the prompt appears, before it is closed, so leaving it open would
    // still count as seen.
    EXPECT_EQ(foundation::UserDefaults::standard().stringForKey(UserDefaultKey::is_install), "yes");
    hh().advance(0.3);  // the card zooms in over 0.25 s
    ASSERT_TRUE(tapId("InstallToolView.close"));
    EXPECT_TRUE(Automation::findByClass("InstallToolView").empty());
    ASSERT_TRUE(tapId("CenterView.close"));
    hh().advance(0.5);
    open();
    EXPECT_TRUE(Automation::findByClass("InstallToolView").empty());
}

TEST_F(CenterViewTest, HeaderBySizeAndTheFestivalBanner) {
    struct Case {
        ui::DeviceProfile profile;
        double header, cardY;
    };
    // The two layouts differ by 24 points throughout: the card starts 144 above the end of the
    // header in both, 204 - 60 and 180 - 36.
    for (const Case& c : {Case{ui::DeviceProfile::notched(), 204, 60}, Case{ui::DeviceProfile::standard(), 180, 36}}) {
        ui::Screen::setProfile(c.profile);
        // Built by hand after the profile is set, so that it takes its size from the new screen
        // and not from the window of the launched app.
        auto hub = CenterView::create(ui::Screen::bounds());
        hh().app()->window->addSubview(hub);
        auto card = Automation::first(Automation::findByIdentifier("CenterView.card"));
        ASSERT_TRUE(card);
        EXPECT_DOUBLE_EQ(card->frame().y(), c.cardY);
        auto gold = Automation::findByText("金币余额：").at(0);
        EXPECT_DOUBLE_EQ(gold->superview()->frame().y(), c.header);
        hub->removeFromSuperview();
    }
    // The profile is static and outlasts the loop; the fixed tap point in open() needs the notched
    // screen back.
    ui::Screen::setProfile(ui::DeviceProfile::notched());

    // Without an entry the shortcuts follow the box; with one a banner routes it and closes the hub.
    open();
    EXPECT_TRUE(Automation::findByIdentifier("CenterView.festival").empty());
    const double W = ui::Screen::width();
    // Measured before there is an entry, as the base for the shift. The banner should push the
    // shortcuts down by exactly its own height, about 67 on a screen 375 wide.
    const double shortcutsWithout = Automation::findByText("省钱攻略").at(0)->superview()->frame().y();
    ASSERT_TRUE(tapId("CenterView.close"));
    hh().advance(0.5);
    // Set while no hub is open, because the entry is read at opening. The height is checked
    // against the width alone, so it must not depend on the picture loading.
    TempData::setFestivalData({{"pic", "http://127.0.0.1:9/none.png"}, {"page_type", "money"}, {"param", ""}});
    open();
    auto banner = Automation::first(Automation::findByIdentifier("CenterView.festival"));
    ASSERT_TRUE(banner);
    EXPECT_DOUBLE_EQ(banner->frame().height(), W / 5.6);
    EXPECT_DOUBLE_EQ(Automation::findByText("省钱攻略").at(0)->superview()->frame().y(), shortcutsWithout + W / 5.6);
    Automation::tap(banner);
    hh().advance(0.8);
    EXPECT_FALSE(hubShown());
    EXPECT_EQ(shownTitle(), "积分商城");
}

Json inviteInfo() {
    return {{"url", "http://www.quenzo.test/invite?u=alice"}, {"icon", ""}, {"wx_title", "一起来玩"}};
}

// The index of `v` among its siblings.
std::size_t depth(const ui::ViewPtr& v) {
    const auto& siblings = v->superview()->subviews();
    return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), v) - siblings.begin());
}

TEST_F(CenterViewTest, InvitationPanelAboveTheHubInBothOpenings) {
    // The hub's parent differs between the two openings. The panel has to join that same parent,
    // after the hub, or it would end up beneath it.
    for (bool overWindow : {false, true}) {
        SCOPED_TRACE(overWindow ? "over the app window" : "centre button");
        relaunch();
        // Must follow relaunch(), which replaces the harness and with it any scripted reply.
        hh().reply("invite_data", Json{{"state", "ok"}, {"msg", ""}, {"data", {{"invite_info", inviteInfo()}}}});
        signIn();
        // A type other than 0 is needed, since 0 pushes the invite screen instead. The same number
        // is sent as invite_type "2".
        TempData::setInvitationData(2);
        std::shared_ptr<CenterView> hub;
        if (overWindow) {
            auto window = hh().app()->window;
            hub = CenterView::create(window->bounds());
            window->addSubview(hub);
        } else {
            hub = open();
        }
        ASSERT_TRUE(hh().tap("邀请好友"));
        hh().advance(0.5);
        auto sent = hh().requests("invite_data");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].value("username"), "alice");
        EXPECT_EQ(sent[0].value("invite_type"), "2");
        auto panel = Automation::first(Automation::findByClass("YQView"));
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->superview(), hub->superview());
        EXPECT_GT(depth(panel), depth(hub));
        // The panel is 300 high and rests on the bottom edge once its slide-in has ended.
        EXPECT_DOUBLE_EQ(panel->frame().y(), ui::Screen::height() - 300);
        EXPECT_TRUE(hubShown());
        EXPECT_TRUE(Automation::isTextShown("面对面邀请"));

        // The mask closes the hub, slides the panel out and fades itself.
        hh().tapAt(187, 100);
        hh().advance(1.0);
        EXPECT_FALSE(hubShown());
        EXPECT_TRUE(Automation::findByClass("YQView").empty());
        EXPECT_TRUE(Automation::findByIdentifier("invite-mask").empty());
    }
}

TEST_F(CenterViewTest, InvitationRefusedExpiredOrUnreachable) {
    struct Case {
        std::string name;
        Json reply;  // null: the server is gone
        std::string toast;
        // The expected outcome, not the start: each case begins signed in.
        bool signedOut;
    };
    // Only the plain string "no_login" ends the session. The same word inside an array is treated
    // as an ordinary refusal: its message is shown and the user stays signed in.
    const std::vector<Case> cases = {
        {"refused", Json{{"state", "error"}, {"msg", "活动已结束"}, {"data", ""}}, "活动已结束", false},
        {"expired", Json{{"state", "error"}, {"msg", "请重新登录"}, {"data", "no_login"}}, "请重新登录", true},
        {"odd data", Json{{"state", "error"}, {"msg", "稍后再试"}, {"data", Json::array({"no_login"})}}, "稍后再试",
         false},
        {"unreachable", nullptr, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        relaunch();
        signIn();
        TempData::setInvitationData(1);
        if (c.reply.is_null()) {
            // Stopped only after the launch, so the invitation request is what fails. That is
            // logged and raises no toast.
            hh().server().stop();
        } else {
            hh().reply("invite_data", c.reply);
        }
        open();
        ASSERT_TRUE(hh().tap("邀请好友"));
        hh().advance(0.8);
        EXPECT_TRUE(Automation::findByClass("YQView").empty());
        if (!c.toast.empty()) EXPECT_TRUE(hh().toastShown(c.toast));
        EXPECT_EQ(TempData::getuserdata() == nullptr, c.signedOut);
        EXPECT_EQ(static_cast<bool>(LoginVC::current()), c.signedOut);
        // A refusal or a failed request leaves the hub up for another try; an expired session
        // replaces it with the login screen.
        EXPECT_EQ(hubShown(), !c.signedOut);
        if (c.reply.is_null()) {
            EXPECT_TRUE(hh().logged("error"));
            EXPECT_TRUE(hh().toasts().empty());
        }
    }
}

// Calls the hub's methods directly, since no button leads to them, and checks what each passes to
// the screen it opens.
TEST_F(CenterViewTest, OperationsNoControlReaches) {
    auto user = signIn();
    TempData::setViewShowTypeData(2);
    struct Hall {
        int kind, gameType;
    };
    // Kinds 1 and 3 pass through as the game type; others, here 0 and 9, become 2.
    for (const Hall c : {Hall{1, 1}, Hall{3, 3}, Hall{0, 2}, Hall{9, 2}}) {
        auto hub = open();
        hub->to_gameHall(c.kind);
        hh().advance(0.8);
        auto vc = std::dynamic_pointer_cast<GameVC>(ToolClass::getCurrentVC());
        ASSERT_TRUE(vc) << c.kind;
        EXPECT_EQ(vc->gameType, c.gameType);
        EXPECT_EQ(vc->classifyShow, 1);
        EXPECT_FALSE(hubShown());
        // Without this the next round could find the previous hall as the current screen.
        vc->navigationController()->popToRoot(false);
    }

    auto hub = open();
    hub->to_askAndQuestion();
    hh().advance(0.8);
    auto ask = std::dynamic_pointer_cast<UserAskQuestionVC>(ToolClass::getCurrentVC());
    ASSERT_TRUE(ask);
    EXPECT_EQ(ask->uid, 7);
    ask->navigationController()->popToRoot(false);

    hub = open();
    hub->to_gameDetail(4, "57");  // no such kind: nothing opens, the hub stays
    hh().advance(0.8);
    EXPECT_TRUE(hubShown());
    // The id is given as a number here and arrives as the text "57".
    hub->to_gameDetail(2, 57);
    hh().advance(0.8);
    auto detail = std::dynamic_pointer_cast<MobGameDetailVC>(ToolClass::getCurrentVC());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->gameid, "57");
    EXPECT_EQ(detail->backFlag, "1");
    // This screen is presented in its own navigation controller, not pushed, so it is dismissed
    // below where the others are popped.
    EXPECT_TRUE(detail->navigationController()->presentingViewController());
    EXPECT_FALSE(hubShown());
    detail->navigationController()->dismiss(false);
    hh().advance(0.5);

    hub = open();
    hub->to_gameCollect("12");
    hh().advance(0.8);
    auto collect = std::dynamic_pointer_cast<GameCollectVC>(ToolClass::getCurrentVC());
    ASSERT_TRUE(collect);
    EXPECT_EQ(collect->allId, "12");
    collect->navigationController()->popToRoot(false);

    TempData::setuserdata(nullptr);
    hub = open();
    hub->to_submitSuggest();
    hh().advance(0.8);
    EXPECT_TRUE(LoginVC::current());

    // The hub has left the screen, but the shared pointer keeps it alive for these calls. A
    // non-empty third argument adds exactly one subview, the tag.
    auto plain = hub->createBtn1("zrv_cen_act", "活动", "");
    auto tagged = hub->createBtn1("zrv_cen_act", "活动", "新");
    EXPECT_EQ(tagged->subviews().size(), plain->subviews().size() + 1);
}

}  // namespace
