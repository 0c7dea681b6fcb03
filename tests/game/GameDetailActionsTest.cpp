// Collecting, writing, signing in, sharing and starting an H5 game from the detail screens.
#include "DetailFixture.h"

#include "account/LoginVC.h"
#include "shell/ToolClass.h"
#include "shell/YQView.h"

namespace {
// The one copy of the collect toast's text. CollectAndCancelPerScreen proves that it appears; two
// later tests only assert its absence, and those would pass for nothing if this text drifted from
// the app's.
const char* kCollectedToast = "收藏成功！可在十字键[我的游戏]处查看";
}

// Each row opens a new screen, taps collect once and compares requests, toast, login and button
// label. Signed out, the discount screen still sends its request and the login follows from the
// no_login reply, while the BT screen asks for the login with no request at all.
TEST_F(DetailFixture, CollectAndCancelPerScreen) {
    struct Case {
        const char* name;
        int type;  // game_type: 1 BT, 2 discount, 3 H5
        bool signedIn;
        // Sets the state the screen starts in, and so also which endpoint is counted: 0 looks at
        // game_favorite_add, 1 at game_favorite_cancel.
        int favourite;
        Json reply;
        int requestsSent;
        const char* toast;  // "" none
        bool login;
        const char* label;
    } cases[] = {
        {"discount, signed out, no_login", 2, false, 0, refused("请先登录", "no_login"), 1, "", true, "收藏"},
        {"discount, collect ok", 2, true, 0, ok(""), 1, kCollectedToast, false, "已收藏"},
        {"discount, collect refused", 2, true, 0, refused("失败"), 1, "", false, "收藏"},
        {"discount, cancel ok", 2, true, 1, ok(""), 1, "已取消收藏", false, "收藏"},
        {"discount, cancel no_login", 2, true, 1, refused("请先登录", "no_login"), 1, "请先登录", true, "已收藏"},
        {"BT, signed out", 1, false, 0, ok(""), 0, "", true, "收藏"},
        {"BT, collect ok", 1, true, 0, ok(""), 1, kCollectedToast, false, "已收藏"},
        {"H5, cancel ok", 3, true, 1, ok(""), 1, "已取消收藏", false, "收藏"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one fixture, so the account is set in both directions; a signed-out row
        // would otherwise inherit the user of the row before.
        if (c.signedIn) signIn();
        else TempData::setuserdata(nullptr);
        // Gives 1001, 1002 or 1003, the ids opened below for types 1, 2 and 3.
        Json g = gameRecord(std::to_string(1000 + c.type), c.type);
        g["is_favorite"] = c.favourite;
        h.reply("gameinfo", ok(g));
        // Both endpoints get the row's reply, so a tap on the wrong one is still answered and
        // shows up in the request count instead.
        h.reply("game_favorite_add", c.reply);
        h.reply("game_favorite_cancel", c.reply);
        // The count below must cover this row alone; earlier rows have used the same endpoints.
        h.server().clearRequests();
        std::shared_ptr<MobGameDetailVC> vc;
        if (c.type == 1) vc = open<GameDetailVC>("1001");
        else if (c.type == 3) vc = open<H5GameDetailVC>("1003");
        else vc = open("1002");
        h.advance(4);  // earlier toasts gone
        ASSERT_TRUE(tapId("MobGameDetailVC.collect"));
        settle(1);
        auto sent = h.requests(c.favourite ? "game_favorite_cancel" : "game_favorite_add");
        EXPECT_EQ(static_cast<int>(sent.size()), c.requestsSent);
        if (!sent.empty() && !c.favourite) {
            // A tap on the button collects with type 2; the collect made by starting an H5 game
            // sends type 1.
            EXPECT_EQ(sent[0].value("type"), "2");
        }
        // Looks for a toast of whatever text, which is why the clock was moved past the previous
        // row's toast before the tap.
        if (std::string(c.toast).empty()) EXPECT_TRUE(ui::Automation::findByIdentifier("toast").empty());
        else EXPECT_TRUE(h.shows(c.toast));
        EXPECT_EQ(presented<LoginVC>() != nullptr, c.login);
        EXPECT_EQ(vc->collectLab->text(), c.label);
        // The login is closed before the stack is popped, so the next row's check for a presented
        // LoginVC starts from none.
        if (auto login = presented<LoginVC>()) {
            login->dismiss(false, {});
            settle(1);
        }
        nav()->popToRoot(false);
        settle();
    }
}

// Pins the boundary: an opening 1 second ahead gives the toast and no writer, while an opening at
// this very second, 60 seconds ago or not given lets the writer open.
TEST_F(DetailFixture, WritingWaitsForTheGameToOpen) {
    // The opening time relative to the moment of the tap; none: empty.
    struct Case {
        std::optional<int> ahead;
        bool writer;
    } cases[] = {{1, false}, {0, true}, {-60, true}, {std::nullopt, true}};
    signIn();
    for (const auto& c : cases) {
        // No row uses -1, so in a failure message it can only mean the row without a time.
        SCOPED_TRACE(c.ahead.value_or(-1));
        // The toast shows its time only to the minute, so one left from the first row could match
        // the text the later rows must not show.
        h.advance(4);
        h.reply("gameinfo", ok(gameRecord()));
        auto vc = open();
        const std::int32_t now = ToolClass::getCurrentTime();
        // Written into the loaded model, not the reply, because the time has to be relative to the
        // clock just before the tap.
        vc->gameModel->online_time = c.ahead ? std::to_string(now + *c.ahead) : "";
        ui::Automation::tap(byId("MobGameDetailVC.write"));
        // Built from now + 1 in each row: the first row must show exactly this text, and for the
        // others it is the text that must stay away.
        const std::string toast = "该游戏将于" + ToolClass::getDateFromTimestamp(now + 1, "yyyy-MM-dd HH:mm") +
                                  "开启，先体验游戏再来点评哦~";
        EXPECT_EQ(h.shows(toast), !c.writer);
        settle(1);
        auto writer = presented<WriteCommentVC>();
        EXPECT_EQ(writer != nullptr, c.writer);
        if (writer) {
            EXPECT_EQ(writer->gameid, "1002");
            EXPECT_EQ(writer->gamename, "剑影江湖");
            writer->dismiss(false, {});
            settle(1);
        }
        nav()->popToRoot(false);
        settle();
    }
}

TEST_F(DetailFixture, WritingSignedOutAsksForLogin) {
    h.reply("gameinfo", ok(gameRecord()));
    open();
    ASSERT_TRUE(tapId("MobGameDetailVC.write"));
    settle(1);
    EXPECT_NE(presented<LoginVC>(), nullptr);
}

TEST_F(DetailFixture, PublishedCommentReloadsTheFirstPage) {
    signIn();
    h.reply("gameinfo", ok(gameRecord()));
    h.reply("game_comment_list", ok(Json::array({Json{{"cid", "1"}, {"content", "好玩"}}})));
    auto vc = open();
    ASSERT_TRUE(h.tap("点评"));
    settle(1);
    ASSERT_TRUE(tapId("MobGameDetailVC.write"));
    settle(1);
    auto writer = presented<WriteCommentVC>();
    ASSERT_NE(writer, nullptr);
    // The writer holds its opener weakly, so the lock also proves that the screen is still alive
    // to be told.
    auto opener = writer->delegate.lock();
    ASSERT_TRUE(opener);
    // Nothing is really published; the test calls the delegate as the writer would, leaving the
    // reload as the only effect.
    opener->publishSuccess();
    settle(1);
    auto reqs = h.requests("game_comment_list");
    // One request from choosing the tab and one from the publish.
    ASSERT_EQ(reqs.size(), 2u);
    EXPECT_EQ(reqs[1].value("page"), "1");
}

TEST_F(DetailFixture, SignInReloadUpdatesOnlyTheCollectButton) {
    h.reply("gameinfo", ok(gameRecord()));
    h.reply("game_comment_list", ok(Json::array({Json{{"cid", "1"}, {"content", "好玩"}}})));
    auto vc = open();
    auto header = vc->headView;
    // No comment rows yet: the sign-in reloads the game only.
    Json g = gameRecord();
    // The reply changes only after the first load, so a collected label can come from nothing but
    // the reload.
    g["is_favorite"] = 1;
    h.reply("gameinfo", ok(g));
    signIn();
    vc->loginSuccess();
    settle(1);
    EXPECT_EQ(h.requests("gameinfo").size(), 2u);
    EXPECT_EQ(h.requests("gameinfo")[1].value("username"), "alice");
    EXPECT_TRUE(h.requests("game_comment_list").empty());
    EXPECT_EQ(vc->collectLab->text(), "已收藏");
    // The same object as before the reload: the header was kept, not rebuilt.
    EXPECT_EQ(vc->headView, header);
    EXPECT_FALSE(h.toastShown(kCollectedToast));
    // With rows shown, the comments start again at once.
    ASSERT_TRUE(h.tap("点评"));
    settle(1);
    vc->loginSuccess();
    settle(1);
    // One load from choosing the tab, one from this second sign-in.
    EXPECT_EQ(h.requests("game_comment_list").size(), 2u);
}

TEST_F(DetailFixture, RetryAfterAFailedSignInReloadReplacesThePage) {
    h.reply("gameinfo", ok(gameRecord()));
    auto vc = open();
    signIn();
    // All five lines refuse, so none of them can answer the reload.
    for (int line = 1; line <= 5; ++line) h.server().setFault(line, devserver::Fault{devserver::Fault::Kind::Refuse});
    vc->loginSuccess();
    settle(2);
    EXPECT_TRUE(h.logged("error"));
    auto retry = byId("MobGameDetailVC.retry");
    ASSERT_NE(retry, nullptr);
    // The gameinfo reply set at the start still stands, so lifting the faults is enough for the
    // retry to succeed.
    h.server().clearFaults();
    ui::Automation::tap(retry);
    settle(1);
    // The first load had already built the page. A count of one for each part shows that the retry
    // took the old parts away instead of stacking a second set on them.
    EXPECT_EQ(ui::Automation::findByClass("GameHeadView").size(), 1u);
    EXPECT_EQ(ui::Automation::findByIdentifier("MobGameDetailVC.tabs").size(), 1u);
    EXPECT_EQ(ui::Automation::findByIdentifier("MobGameDetailVC.bar").size(), 1u);
    EXPECT_EQ(ui::Automation::findByIdentifier("MobGameDetailVC.commentNum").size(), 1u);
}

TEST_F(DetailFixture, ShareByInvitationType) {
    signIn();
    h.reply("gameinfo", ok(gameRecord()));
    h.reply("invite_data", ok(Json{{"invite_info", Json{{"title", "一起玩"}}}}));
    // Type 0: the invitation page.
    TempData::setInvitationData(0);
    auto vc = open();
    vc->navView->shareClick();
    settle(1);
    auto invite = top<InviteVC>();
    ASSERT_NE(invite, nullptr);
    EXPECT_EQ(invite->gameid, 1002);
    // Nothing asked before the push: the only request is the page's own, for its numbers.
    ASSERT_EQ(h.requests("invite_data").size(), 1u);
    EXPECT_EQ(h.requests("invite_data")[0].value("invite_type"), "0");
    nav()->popToRoot(false);
    settle();
    // Without this the type 0 page's request would be counted again in the type 1 half.
    h.server().clearRequests();
    // Type 1: the panel slides up over a mask, a tap on the mask takes both away.
    TempData::setInvitationData(1);
    vc = open();
    vc->navView->shareClick();
    settle(1);
    ASSERT_EQ(h.requests("invite_data").size(), 1u);
    EXPECT_EQ(h.requests("invite_data")[0].value("invite_type"), "1");
    ASSERT_NE(vc->yqView, nullptr);
    EXPECT_EQ(vc->yqView->gameid, 1002);
    // The panel is 300 high and ends at the bottom of the 812 high screen, so its top is at 512.
    EXPECT_EQ(vc->yqView->frame().origin.y, 812 - 300);
    EXPECT_TRUE(ui::Automation::isVisible(*vc->yqView));
    // At y 100 the tap is well above the panel's top at 512, so it meets the mask.
    ui::Automation::tapAt({187, 100});
    settle(1);
    EXPECT_EQ(vc->yqView, nullptr);
    EXPECT_EQ(vc->mask, nullptr);
}

// The same no_login refusal on two screens: both ask for the login, but only the H5 screen also
// toasts the message.
TEST_F(DetailFixture, ShareRefusalsPerScreen) {
    signIn();
    TempData::setInvitationData(1);
    h.reply("gameinfo", ok(gameRecord()));
    h.reply("invite_data", refused("登录过期", "no_login"));
    auto vc = open();
    vc->navView->shareClick();
    settle(1);
    EXPECT_FALSE(h.toastShown("登录过期"));
    // The refusal signs the user out, so the H5 half has to sign in again before it shares.
    EXPECT_EQ(TempData::getuserdata(), nullptr);
    EXPECT_NE(presented<LoginVC>(), nullptr);
    presented<LoginVC>()->dismiss(false, {});
    settle(1);
    nav()->popToRoot(false);
    settle();
    signIn();
    auto h5 = open<H5GameDetailVC>("1003");
    h5->navView->shareClick();
    settle(1);
    EXPECT_TRUE(h.toastShown("登录过期"));
    EXPECT_NE(presented<LoginVC>(), nullptr);
}

TEST_F(DetailFixture, StartPlaySignedOutOnlyAsksForLogin) {
    h.reply("gameinfo", ok(gameRecord("1003", 3)));
    open<H5GameDetailVC>("1003");
    ASSERT_TRUE(h.tap("开始玩"));
    settle(1);
    EXPECT_NE(presented<LoginVC>(), nullptr);
    EXPECT_TRUE(h.requests("game_favorite_add").empty());
    EXPECT_EQ(presented<H5PlayyingVC>(), nullptr);
}

TEST_F(DetailFixture, StartPlayCollectsQuietlyAndOpensThePlayerAtOnce) {
    signIn();
    h.reply("gameinfo", ok(gameRecord("1003", 3)));
    // A payload the console must not show whole.
    h.reply("game_favorite_add", ok(Json{{"token", "secret-tk"}}));
    auto vc = open<H5GameDetailVC>("1003");
    ASSERT_TRUE(h.tap("开始玩"));
    // Looked up before the loop settles: the player must not wait for the collect reply.
    auto player = presented<H5PlayyingVC>();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->gameUrl, "https://h5.example/play");
    settle(1);
    ASSERT_EQ(h.requests("game_favorite_add").size(), 1u);
    EXPECT_EQ(h.requests("game_favorite_add")[0].value("type"), "1");
    EXPECT_EQ(vc->collectLab->text(), "已收藏");
    EXPECT_FALSE(h.toastShown(kCollectedToast));
    // The H5 screen writes the collect reply to the console, its payload named only by kind.
    EXPECT_TRUE(h.logged(R"(dic {"state":"ok","msg":"","data":"<dictionary>"})"));
    EXPECT_FALSE(h.logged("secret-tk"));
}

// The collect runs behind the player, so its no_login refusal must neither cover the game with a
// login nor mark the game as collected.
TEST_F(DetailFixture, NoLoginCollectReplyUnderThePlayerPresentsNothing) {
    signIn();
    h.reply("gameinfo", ok(gameRecord("1003", 3)));
    h.reply("game_favorite_add", refused("请先登录", "no_login"));
    auto vc = open<H5GameDetailVC>("1003");
    ASSERT_TRUE(h.tap("开始玩"));
    settle(1);
    EXPECT_NE(presented<H5PlayyingVC>(), nullptr);
    EXPECT_EQ(LoginVC::current(), nullptr);
    EXPECT_EQ(vc->collectLab->text(), "收藏");
}
