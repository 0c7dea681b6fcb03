// The invitation page against scripted replies: signed out and in, the numbers and the reply's odd
// shapes, the waiting toast, the share panel on the virtual clock, a share from it (popping only a
// page opened for a game), the ledger button and the top clamp.
#include "CommentFixture.h"

#include <algorithm>

#include "account/LoginVC.h"
#include "community/InviteVC.h"
#include "platform/services/OutsideApps.h"
#include "platform/services/WeChat.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Settings.h"
#include "points/OrderVC.h"
#include "shell/StandIns.h"
#include "shell/YQView.h"

using namespace commenttest;
using ui::Automation;

namespace {

Json inviteInfo() {
    return {{"url", "http://www.quenzo.test/invite?u=alice"}, {"icon", ""}, {"wx_title", "一起来玩"},
            {"wx_description", "送你金币"}};
}
Json inviteData(Json sum = "1200", Json count = "3") {
    return ok({{"invite_info", inviteInfo()}, {"sum", std::move(sum)}, {"count", std::move(count)}});
}

}  // namespace

class InviteVCTest : public CommentFixture {
protected:
    void SetUp() override {
        CommentFixture::SetUp();
        TempData::setInvitationData(0);
        services::WeChat::shared().reset();
        services::WeChat::shared().registerApp(foundation::Settings::shared().text("wechat_app_id"));
    }
    // Pushed over a screen of its own, as the openers push it.
    std::shared_ptr<InviteVC> open(int gameid = 0, bool wait = true) {
        nav()->push(std::make_shared<BaseVC>(), false);
        auto vc = std::make_shared<InviteVC>();
        vc->setGameid(gameid);
        nav()->push(vc, false);
        if (wait) settle();
        return vc;
    }
    static std::string figure(const std::string& id) {
        auto l = std::dynamic_pointer_cast<ui::Label>(Automation::first(Automation::findByIdentifier(id)));
        return l ? l->text() : "?";
    }
    std::pair<std::string, std::string> figures() { return {figure("InviteVC.income"), figure("InviteVC.count")}; }
    // On screen (a panel slid below the bottom is not).
    bool panelShown() { return !Automation::findByClass("YQView").empty(); }
    // The invite button, past the buttons' tap throttle.
    void tapInvite(double then = 0.3) {
        h.advance(2.1);
        ASSERT_TRUE(h.tap("立即邀请好友"));
        h.idle();
        h.advance(then);
    }
};

TEST_F(InviteVCTest, SignedOutAsksNothingAndEveryButtonSignsInThenTheNumbersLoad) {
    h.reply("invite_data", inviteData());
    auto vc = open();
    EXPECT_TRUE(vc->hidesBottomBarWhenPushed);
    EXPECT_TRUE(nav()->isNavigationBarHidden());
    EXPECT_TRUE(h.requests("invite_data").empty());
    EXPECT_EQ(figures(), (std::pair<std::string, std::string>{"0", "0"}));
    for (const std::string button : {"立即邀请好友", "奖励明细"}) {
        SCOPED_TRACE(button);
        h.advance(2.1);
        ASSERT_TRUE(h.tap(button));
        settle();
        auto login = LoginVC::current();
        ASSERT_TRUE(login);
        EXPECT_EQ(login->delegate.lock().get(), static_cast<LoginVCDelegate*>(vc.get()));
        if (button == "奖励明细") break;
        login->back();
        settle();
    }
    signInOnLoginScreen();
    ASSERT_FALSE(LoginVC::current());
    auto sent = h.requests("invite_data");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].value("username"), "alice");
    EXPECT_EQ(sent[0].value("invite_type"), "0");
    EXPECT_EQ(figures(), (std::pair<std::string, std::string>{"1200", "3"}));
    // Signed in, the ledger opens on the gold side.
    h.advance(2.1);
    ASSERT_TRUE(h.tap("奖励明细"));
    settle();
    EXPECT_TRUE(top<OrderVC>());
}

TEST_F(InviteVCTest, RepliesOfEveryShape) {
    struct Case {
        std::string name;
        Json reply;  // null: the server is gone
        std::pair<std::string, std::string> shown;
        std::string toast;
        bool panelOnInvite;  // else "数据获取中，请稍候"
        bool signedOut;
    };
    const std::vector<Case> cases = {
        {"ok", inviteData(), {"1200", "3"}, "", true, false},
        {"numbers", inviteData(35, 12.5), {"35", "12.5"}, "", true, false},
        {"odd kinds", ok({{"invite_info", Json::array({1})}, {"sum", Json::array()}, {"count", Json::object()}}),
         {"", ""}, "", false, false},
        {"data not a dictionary", ok("x"), {"", ""}, "", false, false},
        {"refused", refused("活动已结束"), {"0", "0"}, "活动已结束", false, false},
        {"expired", refused("请重新登录", "no_login"), {"0", "0"}, "请重新登录", false, true},
        {"unreachable", nullptr, {"0", "0"}, "", false, false},  // last: the server stays down
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        signIn();
        if (c.reply.is_null()) {
            h.server().stop();
        } else {
            h.reply("invite_data", c.reply);
        }
        auto vc = open();
        // (Under the login screen when the login expired.)
        EXPECT_EQ(std::make_pair(vc->incomeLab->text(), vc->numLab->text()), c.shown);
        if (!c.toast.empty()) { EXPECT_TRUE(h.toastShown(c.toast)); }
        EXPECT_EQ(TempData::getuserdata() == nullptr, c.signedOut);
        auto login = LoginVC::current();
        EXPECT_EQ(static_cast<bool>(login), c.signedOut);
        if (c.reply.is_null()) {
            EXPECT_TRUE(h.logged("error"));
            for (const auto& line : h.logs()) EXPECT_EQ(line.find("tk1"), std::string::npos) << line;
        }
        if (login) {
            EXPECT_EQ(login->delegate.lock().get(), static_cast<LoginVCDelegate*>(vc.get()));
            h.reply("invite_data", inviteData());
            signInOnLoginScreen();
            EXPECT_EQ(figures(), (std::pair<std::string, std::string>{"1200", "3"}));
        } else {
            tapInvite();
            EXPECT_EQ(panelShown(), c.panelOnInvite);
            EXPECT_EQ(Automation::isTextShown("数据获取中，请稍候"), !c.panelOnInvite);
        }
        nav()->popToRoot(false);
        settle(4);
    }
}

TEST_F(InviteVCTest, WaitsForTheReplyThenThePanelSlidesInAndOutOnTheClock) {
    signIn();
    h.reply("invite_data", inviteData());
    auto vc = open(0, false);
    // Tapped before the reply came back.
    ASSERT_TRUE(h.tap("立即邀请好友"));
    EXPECT_TRUE(h.toastShown("数据获取中，请稍候"));
    EXPECT_FALSE(panelShown());
    settle();
    EXPECT_EQ(figures(), (std::pair<std::string, std::string>{"1200", "3"}));

    const double H = ui::Screen::height();
    tapInvite(0);
    auto panel = std::dynamic_pointer_cast<YQView>(Automation::first(Automation::findByClass("YQView")));
    ASSERT_TRUE(panel);
    auto mask = Automation::first(Automation::findByIdentifier("invite-mask"));
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->frame(), (ui::Rect{0, 0, ui::Screen::width(), H}));
    EXPECT_DOUBLE_EQ(mask->presentationAlpha(), 1.0);
    EXPECT_EQ(mask->backgroundColor(), ui::Color::black(0.4));
    EXPECT_EQ(panel->gameid, 0);
    EXPECT_EQ(panel->shareDic, inviteInfo());
    EXPECT_EQ(panel->frame(), (ui::Rect{0, H - 300, ui::Screen::width(), 300}));
    h.advance(0.1);
    EXPECT_GT(panel->presentationFrame().minY(), H - 300);
    EXPECT_LT(panel->presentationFrame().minY(), H);
    h.advance(0.2);
    EXPECT_DOUBLE_EQ(panel->presentationFrame().minY(), H - 300);
    // A second tap on the button while it is up adds nothing (the mask is in the way anyway).
    vc->invite();
    EXPECT_EQ(Automation::findByClass("YQView").size(), 1u);

    // The dimmed area: 0.25 s down, then 0.15 s of fading, then both go.
    h.tapAt(187, 100);
    h.advance(0.2);
    EXPECT_GT(panel->presentationFrame().minY(), H - 300);
    EXPECT_DOUBLE_EQ(mask->presentationAlpha(), 1.0);
    h.advance(0.15);
    EXPECT_DOUBLE_EQ(panel->presentationFrame().minY(), H);
    EXPECT_LT(mask->presentationAlpha(), 1.0);
    EXPECT_TRUE(panel->superview() && mask->superview());
    h.advance(0.1);
    EXPECT_FALSE(panel->superview() || mask->superview());
    EXPECT_FALSE(panelShown());
    EXPECT_TRUE(Automation::findByIdentifier("invite-mask").empty());
    EXPECT_EQ(vc->mask, nullptr);
    EXPECT_TRUE(h.requests("add_invite").empty());
    // It opens again.
    tapInvite(0.3);
    EXPECT_TRUE(panelShown());
}

TEST_F(InviteVCTest, AShareClosesThePanelAndPopsOnlyAPageOpenedForAGame) {
    signIn();
    h.reply("invite_data", inviteData());
    h.reply("add_invite", ok(""));
    for (int gameid : {0, 1002}) {
        SCOPED_TRACE(gameid);
        h.server().clearRequests();
        auto vc = open(gameid);
        tapInvite();
        h.advance(2.1);
        auto panel = Automation::first(Automation::findByClass("YQView"));
        ASSERT_TRUE(panel);
        auto wechat = Automation::findByIdentifier("share.102");
        ASSERT_FALSE(wechat.empty());
        Automation::tap(wechat.back());
        h.idle();
        ASSERT_TRUE(services::OutsideApps::answerNext(services::Outcome::Success, "wechat"));
        h.advance(0.1);
        EXPECT_TRUE(panel->superview());  // sliding out
        EXPECT_FALSE(panelShown());
        settle();
        EXPECT_FALSE(panel->superview());
        EXPECT_TRUE(Automation::findByIdentifier("invite-mask").empty());
        EXPECT_EQ(top<InviteVC>() == vc, gameid == 0);
        // The report is the panel's own, once.
        auto reports = h.requests("add_invite");
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].value("type"), gameid ? "2" : "1");
        EXPECT_EQ(reports[0].value("gameid"), gameid ? "1002" : "");
        nav()->popToRoot(false);
        settle();
    }
}

// A share made elsewhere while the page waits under another screen is not the page's: nothing
// closes and nothing is popped.
TEST_F(InviteVCTest, AShareFromElsewhereLeavesThePageAndTheScreenAboveIt) {
    signIn();
    h.reply("invite_data", inviteData());
    auto vc = open(1002);
    auto above = std::make_shared<BaseVC>();
    nav()->push(above, false);
    settle();
    foundation::NotificationCenter::defaultCenter().post("gameShareSuccess", nullptr, Json{{"flag", "1"}});
    settle();
    EXPECT_EQ(nav()->topViewController(), above);
    // Nor when it is on top without its panel.
    nav()->pop(false);
    settle();
    foundation::NotificationCenter::defaultCenter().post("gameShareSuccess", nullptr, Json{{"flag", "1"}});
    settle();
    EXPECT_EQ(top<InviteVC>(), vc);
}

TEST_F(InviteVCTest, NeverMovesPastItsTop) {
    // The small phone, where the 600-high page is taller than the screen.
    ui::Screen::setProfile(ui::DeviceProfile::small());
    auto vc = open();
    auto scroll = vc->mainScroll;
    EXPECT_EQ(scroll->contentSize().height, 600);
    EXPECT_EQ(scroll->frame(), (ui::Rect{0, 0, 320, 480}));
    struct Drag {
        double by;  // finger movement down (+) or up (-)
        bool moves;
    };
    for (const Drag d : {Drag{200, false}, Drag{-150, true}}) {
        SCOPED_TRACE(d.by);
        scroll->setContentOffset({0, 0}, false);
        double lowest = 0;
        Automation::drag({160, 200}, {160, 200 + d.by}, 0.3, 12);
        for (int i = 0; i < 20; ++i) {
            lowest = std::min(lowest, scroll->contentOffset().y);
            h.advance(0.05);
        }
        EXPECT_GE(lowest, 0);
        EXPECT_EQ(scroll->contentOffset().y > 0, d.moves);
    }
    auto bar = Automation::first(Automation::findByIdentifier("InviteVC.bottom"));
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->frame(), (ui::Rect{0, 480 - 70, 320, 70}));
    ui::Screen::setProfile(ui::DeviceProfile::notched());
}

TEST_F(InviteVCTest, ThePageAsItIsBuilt) {
    auto vc = open();
    // The bottom bar stays where it is: 104 on the 812 phone.
    auto bar = Automation::first(Automation::findByIdentifier("InviteVC.bottom"));
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->frame(), (ui::Rect{0, ui::Screen::height() - 104, ui::Screen::width(), 104}));
    EXPECT_TRUE(Automation::isTextShown(
        "        邀请好友在本APP充值游戏，您可以获得充值金额5%的金币奖励。单个好友奖励100金币封顶，邀请人数不限（1元=1金币）。"));
    for (const char* t : {"奖励规则", "累计收入", "邀请人数", "（金币）", "（人）", "奖励明细", "立即邀请好友"}) {
        EXPECT_TRUE(h.shows(t)) << t;
    }
}
