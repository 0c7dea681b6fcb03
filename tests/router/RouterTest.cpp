/*
 * Sends type strings and JSON parameters through the static jumpToAppointVC call and checks which
 * screen is then pushed on the selected tab or presented over it. Each test first sets the user
 * state, and the invite tests also set TempData's invitation number and, where an answer matters,
 * queue a reply, because the jump acts on what is already in place. Most tests go through a helper
 * that jumps and then lets a second of app time pass before the stack, the presented screen or the
 * recorded requests are read. The panel test steps the time itself to look at the stages of a
 * slide.
 */
#include <functional>

#include "account/LoginVC.h"
#include "platform/ui/Automation.h"
#include "platform/ui/Screen.h"
#include "router/RouterFixture.h"
#include "shell/JumpToAppointVC.h"
#include "game/GameDetailVC.h"
#include "game/H5GameDetailVC.h"
#include "game/MobGameDetailVC.h"
#include "home/GameCollectVC.h"
#include "home/GameVC.h"
#include "shell/StandIns.h"
#include "welfare/PlatGoldChargeVC.h"
#include "shell/YQView.h"
#include "shell/ZRVWebGameVC.h"

namespace {

class RouterTest : public RouterFixture {
protected:
    // Advances one second after the jump, so a check that follows sees the settled screens rather
    // than a transition under way.
    void route(const std::string& type, const Json& param) {
        JumpToAppointVC::jumpToAppointVC(type, param);
        settle();
    }
    // Pops without animation, leaving only the tab's root, so the next jump starts from a stack of
    // one.
    void backToRoot() {
        selectedNav()->popToRoot(false);
        settle();
    }
};

TEST_F(RouterTest, EveryRowReachesItsScreenWithItsValues) {
    signIn();
    struct Row {
        std::string type;
        Json param;
        std::function<bool(const std::shared_ptr<ui::ViewController>&)> is;
    };
    // Hands the lambda back unchanged. Each generic lambda then becomes its row's std::function,
    // which calls it with vc as a shared pointer to the base view controller.
    auto as = [](auto check) { return check; };
    // Values come as JSON numbers or strings and both must work: gameid 5 has to reach the screen
    // as "5", and game_type 3 and "3" must both open H5GameDetailVC. A nullptr parameter is a JSON
    // null, while Json::object() is an empty object.
    std::vector<Row> rows = {
        {"gameinfo", {{"game_type", 1}, {"gameid", 5}},
         as([](auto vc) { auto d = std::dynamic_pointer_cast<GameDetailVC>(vc); return d && d->gameid == "5"; })},
        {"gameinfo", {{"game_type", "2"}, {"gameid", "6"}},
         as([](auto vc) { auto d = std::dynamic_pointer_cast<MobGameDetailVC>(vc); return d && d->gameid == "6"; })},
        {"gameinfo", {{"game_type", 3}, {"gameid", 7}},
         as([](auto vc) { auto d = std::dynamic_pointer_cast<H5GameDetailVC>(vc); return d && d->gameid == "7"; })},
        {"gameinfo", {{"game_type", "3"}, {"gameid", "7"}},
         as([](auto vc) { auto d = std::dynamic_pointer_cast<H5GameDetailVC>(vc); return d && d->gameid == "7"; })},
        {"activityinfo", {{"newsid", 55}},
         as([](auto vc) { auto d = std::dynamic_pointer_cast<ActDetailVC>(vc); return d && d->newsid == "55"; })},
        {"url", {{"target_url", "http://www.quenzo.test/act"}},
         as([](auto vc) {
             auto d = std::dynamic_pointer_cast<ZRVWebGameVC>(vc);
             return d && d->webURL == "http://www.quenzo.test/act";
         })},
        {"reward", nullptr, as([](auto vc) { return bool(std::dynamic_pointer_cast<ChooseApplyGameTypeVC>(vc)); })},
        {"gamelist", {{"game_list_id", 9}},
         as([](auto vc) { auto d = std::dynamic_pointer_cast<GameCollectVC>(vc); return d && d->allId == "9"; })},
        {"gonglv", Json::object(), as([](auto vc) { return bool(std::dynamic_pointer_cast<GameGuideVC>(vc)); })},
        {"gamecenter", {{"game_type", "2"}},
         as([](auto vc) {
             // Here the conversion runs the other way: the string "2" must arrive as the number 2.
             auto d = std::dynamic_pointer_cast<GameVC>(vc);
             return d && d->gameType == 2 && d->classifyShow == 0;
         })},
        {"kefu", nullptr, as([](auto vc) { return bool(std::dynamic_pointer_cast<ServiceVC>(vc)); })},
        {"gold", nullptr, as([](auto vc) { return bool(std::dynamic_pointer_cast<PlatGoldChargeVC>(vc)); })},
        {"appopinion", nullptr, as([](auto vc) { return bool(std::dynamic_pointer_cast<AppSuggestVC>(vc)); })},
        {"transfer", nullptr, as([](auto vc) { return bool(std::dynamic_pointer_cast<MoveGameVC>(vc)); })},
        {"money", nullptr, as([](auto vc) { return bool(std::dynamic_pointer_cast<PointShopVC>(vc)); })},
    };
    for (const auto& row : rows) {
        route(row.type, row.param);
        auto nav = selectedNav();
        // Two controllers are the tab's root and one pushed screen, so a presented screen or a
        // double push fails here. The assertion ends the whole test, leaving later rows unchecked.
        ASSERT_EQ(nav->viewControllers().size(), 2u) << row.type << " " << row.param.dump();
        EXPECT_TRUE(row.is(nav->topViewController())) << row.type << " " << row.param.dump();
        EXPECT_TRUE(nav->topViewController()->hidesBottomBarWhenPushed) << row.type;
        // Without this the next row would count three controllers instead of two.
        backToRoot();
    }
}

TEST_F(RouterTest, UnknownTypesAndKindsOpenNothing) {
    signIn();
    // The near misses are a game_type outside 1 to 3, one left out, a type differing only in
    // letter case, and a string where an object is expected.
    for (const auto& [type, param] : std::vector<std::pair<std::string, Json>>{
             {"gameinfo", {{"game_type", 4}, {"gameid", 7}}},
             {"gameinfo", {{"gameid", 7}}},
             {"GameInfo", {{"game_type", 1}}},
             {"nothing", nullptr},
             {"activityinfo", "not a dictionary"},
             {"", nullptr}}) {
        route(type, param);
        // Nothing is popped between cases, so a screen pushed by one would also fail the cases
        // after it.
        EXPECT_EQ(selectedNav()->viewControllers().size(), 1u) << type;
        EXPECT_FALSE(presentedRoot<LoginVC>()) << type;
    }
}

TEST_F(RouterTest, PushesOntoTheSelectedTab) {
    h.app()->kbVC->setSelectedIndex(3);
    settle();
    route("kefu", nullptr);
    EXPECT_TRUE(top<ServiceVC>());
    // The first tab's stack must still hold its root alone, which shows the push went to tab 3 and
    // not to a fixed tab.
    EXPECT_EQ(std::dynamic_pointer_cast<ui::NavigationController>(h.app()->kbVC->viewControllers()[0])
                  ->viewControllers().size(),
              1u);
}

TEST_F(RouterTest, LoginGateAtTapTime) {
    for (const char* type : {"gold", "appopinion", "transfer"}) {
        TempData::setuserdata(nullptr);
        route(type, nullptr);
        EXPECT_EQ(selectedNav()->viewControllers().size(), 1u) << type;
        auto login = presentedRoot<LoginVC>();
        ASSERT_TRUE(login) << type;
        // The login screen's delegate is a weak pointer, and expired means no live object is
        // attached to hear from it.
        EXPECT_TRUE(login->delegate.expired());
        // A login left up would be found by presentedRoot on the next pass, which could then
        // succeed without that type presenting anything.
        login->dismiss(false);
        settle();
    }
    // "login" presents even for a signed-in user.
    signIn();
    route("login", nullptr);
    EXPECT_TRUE(presentedRoot<LoginVC>());
}

TEST_F(RouterTest, InviteTypeZeroPushesTheInvitePageWithoutARequest) {
    signIn();
    TempData::setInvitationData(0);
    route("inivite", nullptr);
    EXPECT_TRUE(top<InviteVC>());
    // Only the page's own request for its numbers.
    ASSERT_EQ(h.requests("invite_data").size(), 1u);
    EXPECT_EQ(h.requests("invite_data")[0].value("invite_type"), "0");
}

TEST_F(RouterTest, InviteSignedOutShowsTheLogin) {
    TempData::setuserdata(nullptr);
    // The invitation number is nonzero, as in the tests where a request is sent, so the empty
    // request list below comes from being signed out.
    TempData::setInvitationData(1);
    route("inivite", nullptr);
    EXPECT_TRUE(presentedRoot<LoginVC>());
    EXPECT_TRUE(h.requests("invite_data").empty());
}

TEST_F(RouterTest, InviteNoLoginReplyToastsSignsOutAndShowsTheLogin) {
    signIn();
    TempData::setInvitationData(1);
    // Queued before the jump so it is there when the request goes out. The user is signed in at
    // that point, so it is this reply that leads to the cleared user data checked below.
    h.reply("invite_data", Json{{"state", "error"}, {"data", "no_login"}, {"msg", "请先登录"}});
    route("inivite", nullptr);
    EXPECT_TRUE(h.toastShown("请先登录"));
    EXPECT_FALSE(TempData::getuserdata());
    EXPECT_TRUE(presentedRoot<LoginVC>());
}

TEST_F(RouterTest, InvitePanelSlidesUpOverAMaskAndClosesOnAMaskTap) {
    signIn();
    TempData::setInvitationData(2);
    h.reply("invite_data", Json{{"state", "ok"}, {"data", {{"invite_info", {{"url", "http://www.quenzo.test/i"}}}}}, {"msg", ""}});
    // Called directly because route() would let a whole second pass before the panel could be
    // examined.
    JumpToAppointVC::jumpToAppointVC("inivite", nullptr);
    h.idle();
    auto reqs = h.requests("invite_data");
    ASSERT_EQ(reqs.size(), 1u);
    EXPECT_EQ(reqs[0].value("invite_type"), "2");
    auto current = h.currentVC();
    auto panels = ui::Automation::findByClass("YQView");
    ASSERT_EQ(panels.size(), 1u);
    auto panel = std::static_pointer_cast<YQView>(panels[0]);
    // The address travels from data, then invite_info, then url in the reply into the panel's
    // shareDic.
    EXPECT_EQ(panel->shareDic["url"], "http://www.quenzo.test/i");
    EXPECT_TRUE(panel->isDescendantOf(current->view().get()));
    h.advance(0.3);
    const double H = ui::Screen::height();
    // After 0.3 seconds the slide is over: a panel 300 high with its top at H - 300 rests on the
    // bottom edge of the screen.
    EXPECT_DOUBLE_EQ(panel->frame().y(), H - 300);
    EXPECT_DOUBLE_EQ(panel->frame().height(), 300);
    auto mask = ui::Automation::first(ui::Automation::findByIdentifier("invite-mask"));
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->frame().size, ui::Screen::bounds().size);
    EXPECT_DOUBLE_EQ(mask->backgroundColor().a, 0.4);
    // The point lies above the panel as long as the screen is taller than 400, so the tap lands on
    // the mask.
    h.tapAt(100, 100);
    h.advance(0.26);
    EXPECT_DOUBLE_EQ(panel->frame().y(), H);
    // Closing has two stages: 0.26 seconds after the tap the panel is already below the screen but
    // the mask is still attached, and by 0.46 seconds both have left the tree.
    EXPECT_TRUE(mask->superview());
    h.advance(0.2);
    EXPECT_FALSE(mask->superview());
    EXPECT_FALSE(panel->superview());
    EXPECT_TRUE(ui::Automation::findByClass("YQView").empty());
}

}  // namespace
