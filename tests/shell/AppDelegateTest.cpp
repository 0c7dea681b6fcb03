#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "data/DBHelper.h"
#include "data/TempData.h"
#include "data/UserModel.h"
#include "platform/crypto/Crypto.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/Alipay.h"
#include "platform/services/Analytics.h"
#include "platform/services/OutsideAppSheet.h"
#include "platform/services/OutsideApps.h"
#include "platform/services/PushClient.h"
#include "platform/services/QQ.h"
#include "platform/services/WeChat.h"
#include "platform/ui/Application.h"
#include "shell/AppDelegate.h"
#include "shell/KBTabbarController.h"
#include "home/HomeVC.h"
#include "shell/StandIns.h"
#include "support/AppHarness.h"

using test::AppHarness;

namespace {

int storedMessages() {
    DBHelper db;
    auto rows = db.getallmsg();
    db.close();
    return static_cast<int>(rows.rowCount());
}

TEST(StartUpTest, FreshInstallOpensHomeSignedOutWithoutRelogin) {
    AppHarness h;
    auto app = h.launchPastSplash();
    ASSERT_TRUE(app->window);
    EXPECT_EQ(app->window->rootViewController(), app->kbVC);
    EXPECT_TRUE(app->window->isKeyWindow());
    EXPECT_EQ(app->kbVC->selectedIndex(), 0);
    EXPECT_TRUE(std::dynamic_pointer_cast<HomeVC>(h.currentVC()));
    EXPECT_TRUE(h.shows("首页"));
    EXPECT_FALSE(TempData::getuserdata());
    EXPECT_TRUE(h.requests("login_by_auth").empty());
    // The endpoints, the outside services and the badge, as launched.
    auto& settings = foundation::Settings::shared();
    EXPECT_EQ(TempData::getAppBaseURl(), settings.lines().front());
    EXPECT_EQ(TempData::getAppBaseURl1(), settings.secondEndpoint());
    EXPECT_TRUE(services::WeChat::shared().isRegistered());
    auto& push = services::PushClient::shared();
    EXPECT_TRUE(push.isStarted());
    EXPECT_TRUE(push.backgroundEnabled());
    EXPECT_TRUE(ui::Application::shared().isRegisteredForRemoteNotifications());
    auto categories = ui::Application::shared().notificationSettings()["categories"];
    ASSERT_EQ(categories.size(), 1u);
    EXPECT_EQ(categories[0]["identifier"], "ACTIONABLE");
    EXPECT_EQ(categories[0]["actions"][0]["title"], "取消");
    EXPECT_EQ(categories[0]["actions"][1]["title"], "回复");
    EXPECT_TRUE(services::Analytics::shared().isStarted());
    EXPECT_FALSE(services::Analytics::shared().logEnabled());
    EXPECT_EQ(services::Analytics::shared().channelId(), "999");
    EXPECT_EQ(app->badge, 0);
    // The push client's id is kept for the sign-in requests, and the device token reached it.
    EXPECT_EQ(foundation::UserDefaults::standard().stringForKey("clientId"), push.clientId());
    EXPECT_FALSE(push.deviceToken().empty());
    // No secret of the settings reaches the console.
    for (const char* key :
         {"push_app_id", "push_app_key", "push_app_secret", "analytics_key", "wechat_app_id", "qq_app_id"}) {
        EXPECT_FALSE(h.logged(settings.text(key))) << key;
    }
}

TEST(StartUpTest, StoredRowSignedOutLastTimeSendsNothing) {
    AppHarness h;
    h.storeUser("alice", "auth-a", "tok-a", 0);
    h.launchPastSplash();
    EXPECT_FALSE(TempData::getuserdata());
    EXPECT_TRUE(h.requests("login_by_auth").empty());
}

TEST(StartUpTest, StoredRowRestoresTheUserAndSignsInAgain) {
    AppHarness h;
    h.storeUser("alice", "auth-a", "tok-a", 1);
    h.reply("login_by_auth", Json{{"state", "ok"},
                                  {"data", {{"username", "alice"}, {"auth", "auth-b"}, {"token", "tok-b"}}},
                                  {"msg", ""}});
    h.launch(false);
    // Restored at once, before any reply.
    auto user = TempData::getuserdata();
    ASSERT_TRUE(user);
    EXPECT_EQ(user->username, "alice");
    EXPECT_EQ(user->auth, "auth-a");
    EXPECT_EQ(user->autologin, 1);
    h.idle();
    auto sent = h.requests("login_by_auth");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].value("username"), "alice");
    EXPECT_EQ(sent[0].value("auth"), "auth-a");
    EXPECT_TRUE(sent[0].signOk);
    ASSERT_TRUE(TempData::getuserdata());
    EXPECT_EQ(TempData::getuserdata()->token, "tok-b");
    EXPECT_EQ(h.posted("login").size(), 1u);
    // The row keeps the new credentials for the next launch.
    DBHelper db;
    auto row = db.getOneUser();
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.stringForColumn("auth"), "auth-b");
    EXPECT_EQ(row.intForColumn("autologin"), 1);
    // Neither the stored nor the new credentials reach the console.
    for (const char* secret : {"auth-a", "tok-a", "auth-b", "tok-b"}) EXPECT_FALSE(h.logged(secret)) << secret;
}

TEST(StartUpTest, RefusedReloginSignsOutAndKeepsTheRow) {
    AppHarness h;
    h.storeUser("alice", "auth-a", "tok-a", 1);
    h.reply("login_by_auth", Json{{"state", "error"}, {"data", ""}, {"msg", "auth expired"}});
    h.launchPastSplash();
    EXPECT_FALSE(TempData::getuserdata());
    EXPECT_TRUE(h.posted("login").empty());
    DBHelper db;
    auto row = db.getOneUser();
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.intForColumn("autologin"), 1);
}

class PushTest : public ::testing::Test {
protected:
    void SetUp() override { h.launchPastSplash(); }
    void deliver(const std::string& payload, const std::string& task = "task-1", const std::string& msg = "msg-1") {
        ASSERT_TRUE(services::PushClient::shared().deliverPayload(payload, task, msg));
        h.idle();
    }
    AppHarness h;
};

TEST_F(PushTest, CommentNoticeIsAnnouncedOnly) {
    deliver(R"({"page_type":12,"title":"t","msg":"m","comment_id":"3"})");
    ASSERT_EQ(h.posted("getMessage").size(), 1u);
    EXPECT_EQ(h.posted("getMessage")[0], (Json{{"msg", "12"}}));
    EXPECT_EQ(storedMessages(), 0);
    ASSERT_EQ(services::PushClient::shared().feedbacks().size(), 1u);
    EXPECT_EQ(services::PushClient::shared().feedbacks()[0].actionId, 90001);
    EXPECT_EQ(services::PushClient::shared().feedbacks()[0].taskId, "task-1");
    EXPECT_EQ(services::PushClient::shared().feedbacks()[0].msgId, "msg-1");
}

TEST_F(PushTest, OtherKindsAreStoredThenAnnounced) {
    int rowsWhenAnnounced = -1;
    std::size_t acksWhenAnnounced = 99;
    foundation::NotificationCenter::defaultCenter().addObserver("getMessage", [&](const foundation::Notification&) {
        rowsWhenAnnounced = storedMessages();
        acksWhenAnnounced = services::PushClient::shared().feedbacks().size();
    });
    deliver(R"({"page_type":5,"title":"新游上线","msg":"快来玩","gameid":"7","add_time":1767225600})");
    EXPECT_EQ(rowsWhenAnnounced, 1);
    EXPECT_EQ(acksWhenAnnounced, 0u);  // the acknowledgement comes last
    ASSERT_EQ(h.posted("getMessage").size(), 1u);
    EXPECT_EQ(h.posted("getMessage")[0], (Json{{"msg", "1"}}));
    DBHelper db;
    auto rows = db.getallmsg();
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.stringForColumn("title"), "新游上线");
    EXPECT_EQ(rows.stringForColumn("content"), "快来玩");
    EXPECT_EQ(rows.intForColumn("page_type"), 5);
    EXPECT_EQ(services::PushClient::shared().feedbacks().size(), 1u);
}

// Payloads of any size and shape are handled at once: a megabyte of 60,000 keys is read in time
// linear in its size (it froze the app for many seconds once), and a 10 MB title is stored capped.
TEST_F(PushTest, AWideOrHugePayloadIsHandledAtOnceAndStoredCapped) {
    std::string wide = R"({"page_type":5,"title":"宽","msg":"m")";
    char member[32];
    for (int i = 0; i < 60000; ++i) {
        std::snprintf(member, sizeof member, ",\"k%05d\":%d", i, 10000000 + i);
        wide += member;
    }
    wide += "}";
    ASSERT_GT(wide.size(), 1000000u);
    auto start = std::chrono::steady_clock::now();
    deliver(wide);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Seconds even in release when objects were read in quadratic time, many more in this unoptimised,
    // sanitized build; one or two seconds here now, most of it the unoptimised reading of a megabyte.
    EXPECT_LT(seconds, 10.0);
    EXPECT_EQ(storedMessages(), 1);

    deliver(R"({"page_type":5,"title":")" + std::string(10u << 20, 'x') + R"(","msg":"m","add_time":9})");
    ASSERT_EQ(storedMessages(), 2);
    DBHelper db;
    auto rows = db.getallmsg();
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.stringForColumn("title"), std::string(1024, 'x'));
    EXPECT_EQ(services::PushClient::shared().feedbacks().size(), 2u);
}

TEST_F(PushTest, NothingUsablePostsNothingButIsAcknowledged) {
    for (const char* payload : {R"({"page_type":0})", R"({"title":"x"})", "not json", "[1,2]", R"({"page_type":"abc"})", ""}) {
        deliver(payload);
    }
    EXPECT_TRUE(h.posted("getMessage").empty());
    EXPECT_EQ(storedMessages(), 0);
    EXPECT_EQ(services::PushClient::shared().feedbacks().size(), 6u);
    // The payload never reaches the console.
    EXPECT_FALSE(h.logged("not json"));
}

// A payload whose "deep" member nests arrays so that the whole text is `depth` levels deep.
std::string deepPayload(int depth) {
    return R"({"page_type":5,"title":"深层","msg":"m","token":"tok-secret","deep":)" + std::string(depth - 1, '[') +
           std::string(depth - 1, ']') + "}";
}

TEST_F(PushTest, DeepPayloadsAreJsonUpToTheLimitAndNothingPastIt) {
    deliver(deepPayload(255));
    ASSERT_EQ(h.posted("getMessage").size(), 1u);
    EXPECT_EQ(storedMessages(), 1);

    // Far past the limit: not JSON, so nothing usable; the app keeps running and showing home.
    deliver(deepPayload(100000));
    EXPECT_EQ(h.posted("getMessage").size(), 1u);
    EXPECT_EQ(storedMessages(), 1);
    EXPECT_EQ(services::PushClient::shared().feedbacks().size(), 2u);
    EXPECT_TRUE(h.logged("JSON refused: nested deeper than 256 levels"));
    for (const auto& line : h.logs()) EXPECT_EQ(line.find("secret"), std::string::npos) << line;
    EXPECT_TRUE(std::dynamic_pointer_cast<HomeVC>(h.currentVC()));
    EXPECT_TRUE(h.tap("我的"));
}

TEST_F(PushTest, BadgeCountsNotificationsUntilActive) {
    auto& app = ui::Application::shared();
    for (int i = 0; i < 3; ++i) app.delegate()->didReceiveRemoteNotification(Json{{"aps", {{"alert", "x"}}}});
    EXPECT_EQ(app.iconBadgeNumber(), 3);
    EXPECT_EQ(services::PushClient::shared().badge(), 3);
    EXPECT_EQ(h.app()->badge, 3);
    app.resignActive();
    app.becomeActive();
    EXPECT_EQ(app.iconBadgeNumber(), 0);
    EXPECT_EQ(h.app()->badge, 0);
    // The push client's own badge is left alone.
    EXPECT_EQ(services::PushClient::shared().badge(), 3);
    int result = -1;
    h.app()->application_didReceiveRemoteNotification(Json::object(), [&](int r) { result = r; });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(app.iconBadgeNumber(), 1);
}

// A game link whose payload breaks off inside the token: nothing runs and the token stays off the console.
TEST(GameLinkTest, BrokenPayloadIsIgnoredWithoutNamingIt) {
    AppHarness h;
    h.launchPastSplash();
    std::string payload = crypto::base64Encode(R"({"username":"alice","token":"tok-secret-7)");
    EXPECT_TRUE(ui::Application::shared().handleOpenURL("vorlgame://sdk/" + payload + "/gamescheme"));
    h.idle();
    EXPECT_TRUE(h.logged("game link without a readable payload"));
    EXPECT_TRUE(std::dynamic_pointer_cast<HomeVC>(h.currentVC()));
    for (const auto& line : h.logs()) EXPECT_EQ(line.find("secret"), std::string::npos) << line;
}

TEST(DeviceTokenTest, BracketsAndBlanksAreDropped) {
    AppHarness h;
    auto app = h.launchPastSplash();
    app->application_didRegisterForRemoteNotificationsWithDeviceToken("<0a1b2c3d 4e5f6071 8293a4b5>");
    EXPECT_EQ(services::PushClient::shared().deviceToken(), "0a1b2c3d4e5f60718293a4b5");
    app->application_didFailToRegisterForRemoteNotificationsWithError("no network");
    EXPECT_TRUE(h.logged("远程通知注册失败 no network"));
}

// Records the in-game SDK jump's text instead of running it.
class RecordingAppDelegate : public AppDelegate {
public:
    std::vector<std::string> sdk;
    void openApp(const std::string& text) override { sdk.push_back(text); }
};

class OpenURLTest : public ::testing::Test {
protected:
    OpenURLTest() : h(options()) {}
    static AppHarness::Options options() {
        AppHarness::Options o;
        o.makeDelegate = [] { return std::make_shared<RecordingAppDelegate>(); };
        return o;
    }
    void SetUp() override {
        h.launchPastSplash();
        app = std::static_pointer_cast<RecordingAppDelegate>(h.app());
    }
    bool open(const std::string& url) {
        bool r = ui::Application::shared().handleOpenURL(url);
        h.idle();
        return r;
    }
    AppHarness h;
    std::shared_ptr<RecordingAppDelegate> app;
};

TEST_F(OpenURLTest, OwnSchemeOtherHostIsAPaymentReturn) {
    EXPECT_TRUE(open("vorlgame://pay?result=0"));
    ASSERT_EQ(h.posted("PayResult").size(), 1u);
    EXPECT_EQ(h.posted("PayResult")[0], (Json{{"result", "vorlgame://pay?result=0"}}));
    EXPECT_TRUE(app->sdk.empty());
}

TEST_F(OpenURLTest, SdkHostPassesTheTextAfterSdk) {
    EXPECT_TRUE(open("vorlgame://sdk/eyJ1c2VyIjoiYSJ9/gamescheme"));
    EXPECT_EQ(app->sdk, std::vector<std::string>{"eyJ1c2VyIjoiYSJ9/gamescheme"});
    // A Base64 payload holding "sdk/" is not cut short.
    EXPECT_TRUE(open("vorlgame://sdk/YWJjsdk/ZGVm/gamescheme"));
    EXPECT_EQ(app->sdk.back(), "YWJjsdk/ZGVm/gamescheme");
    // No "sdk/" at all: accepted, nothing runs.
    EXPECT_TRUE(open("vorlgame://sdk"));
    EXPECT_EQ(app->sdk.size(), 2u);
    EXPECT_TRUE(h.posted("PayResult").empty());
    // The console names the branch only.
    EXPECT_FALSE(h.logged("eyJ1c2VyIjoiYSJ9"));
    EXPECT_TRUE(h.logged("openURL: in-game SDK jump"));
}

TEST_F(OpenURLTest, TheConsoleNamesTheBranchNeverTheLink) {
    auto& settings = foundation::Settings::shared();
    std::string wx = settings.text("wechat_app_id");
    std::string qq = settings.text("qq_app_id");
    struct Case {
        std::string url, branch;
    } cases[] = {
        {"vorlgame://safepay/tok-secret-1?auth=auth-secret-1", "Alipay hand-back"},
        {"vorlgame://sdk/tok-secret-2/game", "in-game SDK jump"},
        {"vorlgame://tok-secret-3/?token=tok-secret-3", "payment return"},
        {wx + "://tok-secret-4?id=1", "WeChat answer"},
        {"tencent" + qq + "://tok-secret-5?id=1", "QQ answer"},
        {"other://user:auth-secret-6@tok-secret-6/path", "not ours, ignored"},
    };
    for (const auto& c : cases) {
        open(c.url);
        EXPECT_TRUE(h.logged("openURL: " + c.branch)) << c.url;
    }
    for (const auto& line : h.logs()) EXPECT_EQ(line.find("secret"), std::string::npos) << line;
    // Nor the outside apps' ids, which their answers carry as schemes.
    EXPECT_FALSE(h.logged(wx));
    EXPECT_FALSE(h.logged("tencent" + qq));
}

TEST_F(OpenURLTest, SafepayHostComesFirst) {
    std::vector<Json> results;
    services::Alipay::shared().payOrder("order", "vorlgame", [&](const Json& r) { results.push_back(r); });
    ASSERT_TRUE(services::OutsideApps::answerNext(services::Outcome::Success));
    h.idle();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0]["resultStatus"], "9000");
    EXPECT_TRUE(h.posted("PayResult").empty());
    // Any safepay link is the payment app's, never a payment return of ours.
    EXPECT_TRUE(open("vorlgame://safepay/?id=77"));
    EXPECT_TRUE(h.posted("PayResult").empty());
}

TEST_F(OpenURLTest, WeChatAndQQCallbacksAndOtherLinks) {
    auto& settings = foundation::Settings::shared();
    std::string wx = settings.text("wechat_app_id");
    std::string qq = settings.text("qq_app_id");
    EXPECT_FALSE(open(wx + "://resp?id=999"));  // what the WeChat client returns
    EXPECT_FALSE(open("tencent" + qq + "://resp?id=999"));
    EXPECT_TRUE(open("https://example.com/page"));
    EXPECT_TRUE(open("other://anything"));
    EXPECT_TRUE(h.posted("PayResult").empty());
}

TEST_F(OpenURLTest, WeChatShareResults) {
    auto& wechat = services::WeChat::shared();
    TempData::setShareTypeData(Json{{"flag", "2"}, {"gameid", "57"}});
    TempData::setcontrollerdata(Json{{"flag", "1"}});
    ASSERT_TRUE(wechat.sendReq({}));
    ASSERT_TRUE(services::OutsideApps::answerNext(services::Outcome::Success));
    h.idle();
    EXPECT_TRUE(h.toastShown("分享成功"));
    ASSERT_EQ(h.posted("gameShareSuccess").size(), 1u);
    EXPECT_EQ(h.posted("gameShareSuccess")[0], (Json{{"flag", "2"}, {"gameid", "57"}}));
    EXPECT_TRUE(TempData::getShareTypeData().is_null());
    EXPECT_TRUE(TempData::getcontrollerdata().is_null());

    // Cancelled: a toast, no notification, and the return dictionary is still cleared.
    TempData::setShareTypeData(Json{{"flag", "1"}});
    TempData::setcontrollerdata(Json{{"flag", "1"}});
    ASSERT_TRUE(wechat.sendReq({}));
    services::OutsideApps::answerNext(services::Outcome::Cancel);
    h.idle();
    EXPECT_TRUE(h.toastShown("分享失败"));
    EXPECT_EQ(h.posted("gameShareSuccess").size(), 1u);
    EXPECT_TRUE(TempData::getcontrollerdata().is_null());
    EXPECT_EQ(TempData::getShareTypeData(), (Json{{"flag", "1"}}));
}

TEST_F(OpenURLTest, WeChatPaymentResultsArePosted) {
    auto& wechat = services::WeChat::shared();
    ASSERT_TRUE(wechat.sendPay({}));
    services::OutsideApps::answerNext(services::Outcome::Success);
    ASSERT_TRUE(wechat.sendPay({}));
    services::OutsideApps::answerNext(services::Outcome::Cancel);
    h.idle();
    ASSERT_EQ(h.posted("PayResult").size(), 2u);
    EXPECT_EQ(h.posted("PayResult")[0], (Json{{"result", "0"}}));
    EXPECT_EQ(h.posted("PayResult")[1], (Json{{"result", "-2"}}));
}

TEST_F(OpenURLTest, OtherWeChatResponsesOnlyClearTheReturnDictionary) {
    TempData::setShareTypeData(Json{{"flag", "1"}});
    TempData::setcontrollerdata(Json{{"flag", "1"}});
    services::WeChatResponse other;
    other.kind = services::WeChatResponse::Kind::Other;
    app->onResp(other);
    h.idle();
    EXPECT_TRUE(h.toasts().empty());
    EXPECT_TRUE(h.posted("gameShareSuccess").empty());
    EXPECT_TRUE(h.posted("PayResult").empty());
    EXPECT_EQ(TempData::getShareTypeData(), (Json{{"flag", "1"}}));
    EXPECT_TRUE(TempData::getcontrollerdata().is_null());
}

TEST_F(OpenURLTest, QQShareResults) {
    auto reg = services::QQ::shared().registerApp(foundation::Settings::shared().text("qq_app_id"));
    TempData::setShareTypeData(Json{{"flag", "3"}});
    TempData::setcontrollerdata(Json{{"flag", "1"}});
    services::QQNewsObject news{"http://x", "t", "d", "", 0};
    ASSERT_EQ(services::QQ::shared().sendReq(news), services::QQ::kSent);
    services::OutsideApps::answerNext(services::Outcome::Success);
    h.idle();
    EXPECT_TRUE(h.toastShown("分享成功"));
    EXPECT_EQ(h.posted("gameShareSuccess").size(), 1u);
    EXPECT_TRUE(TempData::getcontrollerdata().is_null());
    ASSERT_EQ(services::QQ::shared().sendReq(news), services::QQ::kSent);
    services::OutsideApps::answerNext(services::Outcome::Failure);
    h.idle();
    EXPECT_TRUE(h.toastShown("分享失败"));
    EXPECT_EQ(h.posted("gameShareSuccess").size(), 1u);
}

// The window's sheet, driven the way a person would: the push service registers by itself at
// launch, then a WeChat share, an Alipay payment and a QQ share each ask, answered by a tap.
TEST(OutsideAppSheetTest, EachOutsideAppAsksOnASheet) {
    using services::OutsideAppSheet;
    AppHarness h;
    AppDelegate::installOutsideAppSheet();
    h.launch();
    h.advance(0.4);
    EXPECT_FALSE(OutsideAppSheet::isShowing());
    EXPECT_FALSE(h.shows("推送服务注册"));
    auto& push = services::PushClient::shared();
    EXPECT_FALSE(push.clientId().empty());
    EXPECT_EQ(foundation::UserDefaults::standard().stringForKey("clientId"), push.clientId());
    h.advance(6.5);

    // A WeChat share that the person cancels.
    TempData::setShareTypeData(Json{{"flag", "1"}});
    ASSERT_TRUE(services::WeChat::shared().sendReq({}));
    h.advance(0.4);
    EXPECT_TRUE(h.shows("微信好友分享"));
    ASSERT_TRUE(h.tap("取消"));
    h.advance(0.3);
    EXPECT_TRUE(h.toastShown("分享失败"));
    EXPECT_TRUE(h.posted("gameShareSuccess").empty());
    h.advance(3.5);  // the toast fades
    EXPECT_FALSE(h.shows("分享失败"));

    // Two questions at once: one sheet at a time, in order. A failed payment, then a QQ share.
    std::vector<Json> paid;
    services::Alipay::shared().payOrder("order", "vorlgame", [&](const Json& r) { paid.push_back(r); });
    auto reg = services::QQ::shared().registerApp(foundation::Settings::shared().text("qq_app_id"));
    ASSERT_EQ(services::QQ::shared().sendReq({"http://x", "t", "d", "", 0}), services::QQ::kSent);
    h.advance(0.4);
    EXPECT_TRUE(h.shows("支付宝支付"));
    EXPECT_FALSE(h.shows("QQ好友分享"));
    ASSERT_TRUE(h.tap("失败"));
    h.advance(0.6);
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0]["resultStatus"], "4000");
    // A tap on the dimmed area answers "取消".
    EXPECT_TRUE(h.shows("QQ好友分享"));
    h.tapAt(187, 100);
    h.advance(0.3);
    EXPECT_FALSE(OutsideAppSheet::isShowing());
    EXPECT_TRUE(h.shows("分享失败"));
    EXPECT_TRUE(h.posted("gameShareSuccess").empty());
    EXPECT_TRUE(services::OutsideApps::pending().empty());
}


// With "ask_all_outside_answers" on, the push service's registration asks too, above the launch
// cover, and the person's answer decides it.
TEST(OutsideAppSheetTest, AskingEverythingPutsThePushRegistrationOnTheSheet) {
    using services::OutsideAppSheet;
    for (auto [choice, registered] : {std::pair{"成功", true}, {"失败", false}, {"取消", false}}) {
        SCOPED_TRACE(choice);
        AppHarness::Options o;
        o.settings = Json{{"ask_all_outside_answers", true}};
        AppHarness h(o);
        AppDelegate::installOutsideAppSheet();
        h.launch();
        h.advance(0.4);
        ASSERT_TRUE(OutsideAppSheet::isShowing());
        EXPECT_TRUE(h.shows("推送服务注册"));
        EXPECT_TRUE(h.shows("请选择对方应用的答复"));
        EXPECT_FALSE(foundation::UserDefaults::standard().stringForKey("clientId"));
        ASSERT_TRUE(h.tap(choice));
        h.advance(0.3);
        EXPECT_FALSE(OutsideAppSheet::isShowing());
        auto& push = services::PushClient::shared();
        EXPECT_EQ(!push.clientId().empty(), registered);
        if (registered) EXPECT_EQ(foundation::UserDefaults::standard().stringForKey("clientId"), push.clientId());
        else EXPECT_FALSE(foundation::UserDefaults::standard().stringForKey("clientId"));
    }
}

}  // namespace
