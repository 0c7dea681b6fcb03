#include "account/SwitchAccountView.h"
#include "data/DBHelper.h"
#include "platform/crypto/Crypto.h"
#include "platform/ui/Automation.h"
#include "router/RouterFixture.h"
#include "shell/BaseNavVC.h"
#include "shell/SDKJump.h"
#include "game/GameDetailVC.h"
#include "game/H5GameDetailVC.h"
#include "game/MobGameDetailVC.h"
#include "shell/StandIns.h"
#include "welfare/PlatGoldChargeVC.h"

namespace {

std::string payload(const Json& dic) { return crypto::base64Encode(dic.dump()); }

TEST(SDKJumpDecode, JumpTextAndPayload) {
    EXPECT_EQ(SDKJump::jumpText("vorlgame://sdk/QUJD/game"), "QUJD/game");
    // The payload itself may contain "sdk/": the cut is made after the first one, since cutting at
    // the last would leave just "ZGVm/game".
    EXPECT_EQ(SDKJump::jumpText("vorlgame://sdk/YWJjsdk/ZGVm/game"), "YWJjsdk/ZGVm/game");
    // Without a slash after "sdk" there is no jump text at all, which is told apart from an empty
    // one.
    EXPECT_FALSE(SDKJump::jumpText("vorlgame://sdk"));

    Json dic = {{"username", "u"}, {"action", "action_sdk_jump_pay_gold"}};
    auto link = SDKJump::decode(payload(dic) + "/game.scheme");
    ASSERT_TRUE(link);
    EXPECT_EQ(link->payload, dic);
    EXPECT_EQ(link->scheme, "game.scheme");

    // A Base64 payload holding "/" is kept whole: the scheme is what follows the last "/".
    Json slashy = {{"username", "u"}, {"pad", ""}};
    // '?' is byte 0x3F, whose low six bits are all ones, so a '?' that falls third in a three-byte
    // group encodes to '/'. Growing the pad by one character a pass puts one there after at most
    // three characters, whatever the length of the JSON before it.
    std::string text;
    for (int i = 0; i < 200; ++i) {
        slashy["pad"] = std::string(i, '?');
        text = payload(slashy);
        if (text.find('/') != std::string::npos) break;
    }
    // Guards the test's own input: with no slash in the payload, the checks below would pass
    // without trying the split.
    ASSERT_NE(text.find('/'), std::string::npos);
    auto whole = SDKJump::decode(text + "/gs");
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->payload, slashy);
    EXPECT_EQ(whole->scheme, "gs");

    // In order: no scheme part, an empty scheme, a scheme with a space, one starting with a digit,
    // a payload that is not Base64, JSON that is an array instead of an object, text that is not
    // JSON, an empty payload, and an empty text.
    for (const std::string& bad : {payload(dic), payload(dic) + "/", payload(dic) + "/a b", payload(dic) + "/1x",
                                   std::string("not base64!/game"), crypto::base64Encode("[1,2]") + "/game",
                                   crypto::base64Encode("plain") + "/game", std::string("/game"), std::string("")})
        EXPECT_FALSE(SDKJump::decode(bad)) << bad;
}

TEST(SDKJumpDecode, ActionTable) {
    using T = SDKJump::Target;
    auto target = [](const Json& dic) { return SDKJump::targetFor(dic); };
    EXPECT_EQ(target({{"action", "action_sdk_jump_game_detail"}, {"params", {{"game_type", 1}}}}), T::GameDetail);
    // The game type may come as a number or as text; 1 and "1" lead to the same screen.
    EXPECT_EQ(target({{"action", "action_sdk_jump_game_detail"}, {"params", {{"game_type", "1"}}}}), T::GameDetail);
    EXPECT_EQ(target({{"action", "action_sdk_jump_game_detail"}, {"params", {{"game_type", 3}}}}), T::MobGameDetail);
    // A game detail without a game type has no default screen, whether params is empty or absent.
    EXPECT_EQ(target({{"action", "action_sdk_jump_game_detail"}, {"params", Json::object()}}), T::None);
    EXPECT_EQ(target({{"action", "action_sdk_jump_game_detail"}}), T::None);
    EXPECT_EQ(target({{"action", "action_sdk_jump_customer_service_center"}}), T::Service);
    EXPECT_EQ(target({{"action", "action_sdk_jump_rebates_center"}}), T::Rebate);
    EXPECT_EQ(target({{"action", "action_sdk_jump_pay_gold"}}), T::GoldCharge);
    // Action names are matched with their case.
    EXPECT_EQ(target({{"action", "ACTION_SDK_JUMP_PAY_GOLD"}}), T::None);
    EXPECT_EQ(target(Json::object()), T::None);
}

class SDKJumpTest : public RouterFixture {
protected:
    // Builds a full link from the payload and lets the app finish its work, so a caller can check
    // the result on the next line.
    void open(const Json& dic, const std::string& scheme = "gamescheme") {
        ui::Application::shared().handleOpenURL("vorlgame://sdk/" + payload(dic) + "/" + scheme);
        settle();
    }
    // The screen presented modally from the root, in its own container.
    template <class T>
    std::shared_ptr<T> presented() {
        // Gives null when nothing is presented, when the container holds more than one screen, or
        // when the screen is of another type. So a false presented() for one type does not prove
        // that nothing is up; tests that need that ask kbVC directly.
        auto nav = std::dynamic_pointer_cast<BaseNavVC>(h.app()->kbVC->presentedViewController());
        if (!nav || nav->viewControllers().size() != 1) return nullptr;
        return std::dynamic_pointer_cast<T>(nav->topViewController());
    }
    // The token in the reply differs from the tokens the links carry, which lets a test see which
    // of the two was kept.
    void userInfoReply(const std::string& username) {
        h.reply("get_user_info", Json{{"state", "ok"},
                                      {"data", {{"username", username}, {"token", "srv-token"}, {"auth", "a1"}}},
                                      {"msg", ""}});
    }
};

TEST_F(SDKJumpTest, NoGameAccountJumpsAtOnce) {
    // An empty username means the game has no account to compare, so neither a question nor a
    // request comes before the screen.
    open({{"username", ""}, {"action", "action_sdk_jump_pay_gold"}});
    auto gold = presented<PlatGoldChargeVC>();
    ASSERT_TRUE(gold);
    EXPECT_EQ(gold->backFlag, "1");
    EXPECT_TRUE(h.requests("get_user_info").empty());
    // The same holds with somebody signed in: the empty name is not treated as a different
    // account.
    signIn("someone");
    gold->dismiss(false);
    settle();
    open({{"username", ""}, {"action", "action_sdk_jump_rebates_center"}});
    EXPECT_TRUE(presented<ChooseApplyGameTypeVC>());
}

TEST_F(SDKJumpTest, SameAccountOpensTheDetailModallyAndBackDismisses) {
    signIn("alice");
    // gameid is sent as a number and arrives on the screen as the text "88". The backFlag of "0"
    // is there to show that it does not override the "1" the jump sets.
    open({{"username", "alice"}, {"token", "t"}, {"action", "action_sdk_jump_game_detail"},
          {"params", {{"game_type", 1}, {"gameid", 88}, {"backFlag", "0"}, {"canScroll", 1}}}});
    auto detail = presented<GameDetailVC>();
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->gameid, "88");
    EXPECT_EQ(detail->backFlag, "1");  // params never reach other properties
    // With backFlag "1", back() takes the whole modal container down, since there is no earlier
    // screen in it to pop to.
    detail->back();
    settle();
    EXPECT_FALSE(h.app()->kbVC->presentedViewController());

    open({{"username", "alice"}, {"action", "action_sdk_jump_game_detail"}, {"params", {{"game_type", 3}, {"gameid", "9"}}}});
    auto mob = presented<MobGameDetailVC>();
    ASSERT_TRUE(mob);
    EXPECT_EQ(mob->gameid, "9");
}

TEST_F(SDKJumpTest, ASecondJumpReplacesWhatTheFirstPresented) {
    signIn("alice");
    open({{"username", "alice"}, {"action", "action_sdk_jump_pay_gold"}});
    ASSERT_TRUE(presented<PlatGoldChargeVC>());
    // Asked at once, one after the other: the dismissal ends before the new screen is presented.
    ui::Application::shared().handleOpenURL("vorlgame://sdk/" + payload({{"username", "alice"},
                                                                          {"action", "action_sdk_jump_rebates_center"}}) +
                                            "/gamescheme");
    settle();
    auto rebate = presented<ChooseApplyGameTypeVC>();
    ASSERT_TRUE(rebate);
    EXPECT_EQ(rebate->backFlag, "1");
    // Shows that the new screen stands in the old one's place and nothing is stacked on top of it.
    EXPECT_FALSE(rebate->presentedViewController());
    rebate->back();
    settle();
    EXPECT_FALSE(h.app()->kbVC->presentedViewController());
}

// The four links fail at different stages: unreadable Base64, no scheme after the payload, a game
// detail without game_type, and an unknown action. The last two name the signed-in account, so
// they get past the account check and stop at the action table.
TEST_F(SDKJumpTest, BrokenLinksEndQuietly) {
    signIn("alice");
    ui::Application::shared().handleOpenURL("vorlgame://sdk/%%%/gamescheme");
    ui::Application::shared().handleOpenURL("vorlgame://sdk/" + payload({{"username", "alice"}}));
    open({{"username", "alice"}, {"action", "action_sdk_jump_game_detail"}, {"params", {{"gameid", 5}}}});
    open({{"username", "alice"}, {"action", "action_unknown"}});
    settle();
    EXPECT_FALSE(h.app()->kbVC->presentedViewController());
    EXPECT_EQ(TempData::getuserdata()->username, "alice");
}

// The link's JSON nests `depth` levels deep: an object around arrays.
std::string deepLink(int depth) {
    // The object is one level and the arrays are the other depth - 1, so deepLink(255) holds 254
    // nested arrays. Action and username are valid, which leaves the depth as the one thing that
    // can stop the jump.
    std::string text = R"({"username":"","action":"action_sdk_jump_pay_gold","token":"tok-secret","deep":)" +
                       std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
    return "vorlgame://sdk/" + crypto::base64Encode(text) + "/gamescheme";
}

TEST_F(SDKJumpTest, DeepPayloadsJumpUpToTheLimitAndEndQuietlyPastIt) {
    ui::Application::shared().handleOpenURL(deepLink(255));
    settle();
    auto gold = presented<PlatGoldChargeVC>();
    ASSERT_TRUE(gold);
    gold->back();
    settle();
    ASSERT_FALSE(h.app()->kbVC->presentedViewController());

    // The test fixes 255 levels as accepted and 100000 as refused; it does not pin the exact limit
    // in between.
    ui::Application::shared().handleOpenURL(deepLink(100000));
    settle();
    EXPECT_FALSE(h.app()->kbVC->presentedViewController());
    EXPECT_TRUE(h.logged("game link without a readable payload"));
    // The payload carries the token "tok-secret", so a log line that quoted the refused payload
    // would be caught here.
    for (const auto& line : h.logs()) EXPECT_EQ(line.find("secret"), std::string::npos) << line;
    // Still running and answering taps on its own screen.
    EXPECT_TRUE(h.tap("我的"));
    settle();
}

TEST_F(SDKJumpTest, AnotherAccountAsksAndCancelGoesBackToTheGame) {
    signIn("abc");
    // Makes the game's scheme count as installed, so that cancelling has an app to return to.
    ui::Application::shared().setInstalledSchemes({"gamescheme"});
    open({{"username", "xyz"}, {"token", "t2"}, {"action", "action_sdk_jump_pay_gold"}}, "gamescheme");
    auto prompts = ui::Automation::findByClass("SwitchAccountView");
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_TRUE(h.shows("切换账号"));
    // The screen has to wait for the answer; nothing is presented behind the question.
    EXPECT_FALSE(presented<PlatGoldChargeVC>());
    ASSERT_TRUE(h.tap("取消"));
    settle();
    EXPECT_TRUE(ui::Automation::findByClass("SwitchAccountView").empty());
    ASSERT_FALSE(ui::Application::shared().openedURLs().empty());
    // The way back is the last part of the link with "://" added.
    EXPECT_EQ(ui::Application::shared().openedURLs().back(), "gamescheme://");
    EXPECT_EQ(TempData::getuserdata()->username, "abc");
    EXPECT_TRUE(h.requests("get_user_info").empty());
}

TEST_F(SDKJumpTest, SwitchSignsTheGameAccountInAndContinues) {
    signIn("abc");
    userInfoReply("xyz");
    open({{"username", "xyz"}, {"token", "t2"}, {"action", "action_sdk_jump_customer_service_center"}});
    // Drops what was posted so far, so the single "login" counted below belongs to the switch.
    h.clearPosted();
    ASSERT_TRUE(h.tap("切换"));
    settle();
    auto reqs = h.requests("get_user_info");
    ASSERT_EQ(reqs.size(), 1u);
    // The request is made with the name and token from the link, not with those of the account
    // being left.
    EXPECT_EQ(reqs[0].value("username"), "xyz");
    EXPECT_EQ(reqs[0].value("token"), "t2");
    ASSERT_TRUE(TempData::getuserdata());
    EXPECT_EQ(TempData::getuserdata()->username, "xyz");
    EXPECT_EQ(TempData::getuserdata()->autologin, 1);
    EXPECT_EQ(h.posted("login").size(), 1u);
    EXPECT_TRUE(presented<ServiceVC>());
    EXPECT_TRUE(h.toastShown("切换账号成功"));
}

TEST_F(SDKJumpTest, NobodySignedInSignsTheGameAccountIn) {
    // With nobody signed in there is no account to switch from, so the link's account is signed in
    // without a question.
    TempData::setuserdata(nullptr);
    userInfoReply("gamer");
    open({{"username", "gamer"}, {"token", "gt"}, {"action", "action_sdk_jump_pay_gold"}});
    auto user = TempData::getuserdata();
    ASSERT_TRUE(user);
    EXPECT_EQ(user->username, "gamer");
    // The session keeps the token from the reply; the link's "gt" served just to ask for it.
    EXPECT_EQ(user->token, "srv-token");
    EXPECT_EQ(user->autologin, 1);
    EXPECT_EQ(h.posted("login").size(), 1u);
    EXPECT_TRUE(presented<PlatGoldChargeVC>());
    EXPECT_TRUE(h.toastShown("登录成功"));
    // The sign-in must also reach the database, both as the user row with its autologin mark and
    // as an account row.
    DBHelper db;
    auto row = db.getOneUser();
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.stringForColumn("username"), "gamer");
    EXPECT_EQ(row.intForColumn("autologin"), 1);
    auto acc = db.getOneAcc();
    ASSERT_TRUE(acc.next());
    EXPECT_EQ(acc.stringForColumn("account"), "gamer");
    db.close();
}

TEST_F(SDKJumpTest, AReplyForAnotherUserOrARefusalEndsTheJump) {
    TempData::setuserdata(nullptr);
    // The reply is a success but names somebody else than the link did, so it must not become the
    // session.
    userInfoReply("somebody-else");
    open({{"username", "gamer"}, {"token", "gt"}, {"action", "action_sdk_jump_pay_gold"}});
    EXPECT_FALSE(TempData::getuserdata());
    EXPECT_TRUE(h.posted("login").empty());
    EXPECT_FALSE(h.app()->kbVC->presentedViewController());
    // The refusal's message is not shown to the user, and its data is a text instead of an object.
    h.reply("get_user_info", Json{{"state", "error"}, {"data", ""}, {"msg", "用户不存在"}});
    open({{"username", "gamer"}, {"token", "gt"}, {"action", "action_sdk_jump_pay_gold"}});
    EXPECT_FALSE(TempData::getuserdata());
    EXPECT_FALSE(h.app()->kbVC->presentedViewController());
    EXPECT_FALSE(h.toastShown("用户不存在"));
}

TEST_F(SDKJumpTest, PayloadWithASlashInItsBase64) {
    signIn("alice");
    Json dic = {{"username", "alice"}, {"action", "action_sdk_jump_pay_gold"}, {"pad", ""}};
    // Same search as in the decode test, re-encoding on each pass; the link then goes the whole
    // way through the app.
    for (int i = 0; i < 200 && payload(dic).find('/') == std::string::npos; ++i) dic["pad"] = std::string(i, '?');
    ASSERT_NE(payload(dic).find('/'), std::string::npos);
    open(dic);
    EXPECT_TRUE(presented<PlatGoldChargeVC>());
}

TEST_F(SDKJumpTest, APayloadWithoutANameMatchesNoAccount) {
    // A missing username is not the same as an empty one: the empty one jumps at once, this one
    // does not, even with nobody signed in.
    Json dic = {{"token", "t"}, {"action", "action_sdk_jump_pay_gold"}};
    open(dic);
    EXPECT_FALSE(presented<PlatGoldChargeVC>());
    EXPECT_TRUE(h.requests("get_user_info").empty());
    EXPECT_FALSE(TempData::getuserdata());
    signIn("alice");
    open(dic);
    EXPECT_FALSE(presented<PlatGoldChargeVC>());
    // Against a signed-in user the missing name counts as a different account, so the question
    // appears.
    EXPECT_EQ(ui::Automation::findByClass("SwitchAccountView").size(), 1u);
}

TEST_F(SDKJumpTest, ASwitchToAnotherAccountThanTheGamesOpensNothing) {
    signIn("abc");
    userInfoReply("not-xyz");
    open({{"username", "xyz"}, {"token", "t2"}, {"action", "action_sdk_jump_customer_service_center"}});
    ASSERT_TRUE(h.tap("切换"));
    settle();
    EXPECT_FALSE(presented<ServiceVC>());
    // Nobody new is signed in: the jump ends at the reply, as when nobody was signed in.
    ASSERT_TRUE(TempData::getuserdata());
    EXPECT_EQ(TempData::getuserdata()->username, "abc");
    EXPECT_TRUE(h.posted("login").empty());
}

}  // namespace
