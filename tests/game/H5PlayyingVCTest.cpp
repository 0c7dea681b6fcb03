// The H5 player as a person meets it: opened by "开始玩", the page playing its part through the
// headless web view (loads, links, script messages from an address), the outside payers answered
// through their stand-ins.
#include "game/H5PlayyingVC.h"

#include "DetailFixture.h"
#include "platform/services/Alipay.h"
#include "platform/services/OutsideApps.h"
#include "platform/services/SecurePay.h"
#include "platform/ui/AlertController.h"
#include "platform/web/HeadlessWebView.h"
#include "shell/StandIns.h"
#include "welfare/PayHandOff.h"

using services::OutsideApps;
using services::Outcome;

namespace {

const char* const kGame = "https://h5.example/play";
// The body is JSON text, not an object; out_trade_no and wx_url are what the companion's address
// is built from.
const char* const kWxBody = R"({"data":{"out_trade_no":"H5ORDER7","wx_url":"https://pay.quenzo.test/wx?o=H5ORDER7"}})";
const char* const kAliBody = R"({"data":{"pay_str":"app_id=9&biz=H5SIGNED"}})";

// Builds the exact script text the player should run, so field order and quotes matter. Status is
// 1 for paid, 2 for failed and 3 for cancelled; type is 2 for wxPay and 1 for aliPay.
std::string answer(const char* status, const char* msg, const char* type) {
    return std::string("backtogame('{\"status\":\"") + status + "\",\"msg\":\"" + msg + "\",\"type\":\"" + type + "\"}')";
}

class H5PlayyingVCTest : public DetailFixture {
protected:
    // The replies must stand before the detail opens and asks for gameinfo. The 3 in the record is
    // the game_type the prize screen is checked for later. The load stays unfinished so that each
    // test chooses how it ends.
    void SetUp() override {
        DetailFixture::SetUp();
        signIn();
        h.reply("gameinfo", ok(gameRecord("1003", 3)));
        h.reply("game_favorite_add", ok(""));
        open<H5GameDetailVC>("1003");
        ASSERT_TRUE(h.tap("开始玩"));
        settle(1);
        player = presented<H5PlayyingVC>();
        ASSERT_TRUE(player);
        page = std::dynamic_pointer_cast<web::HeadlessWebView>(byId("H5PlayyingVC.web"));
        ASSERT_TRUE(page);
    }
    // The page's side.
    void loaded(const std::string& landedAt = "") {
        page->finishLoad(landedAt);
        settle();
    }
    // The result says whether the page has a handler of that name, not whether the player acted: a
    // message from a foreign origin still gives true, wxPay2 gives false.
    bool message(const std::string& name, const Json& body = "", const std::string& from = "") {
        bool heard = page->postMessage(name, body, from);
        settle();
        return heard;
    }
    // The page calls made since the last look, in order.
    std::vector<std::string> calls() {
        // Reading consumes: seen_ marks how far earlier looks got in a list that keeps growing.
        // With two scripts read and a third run, the next call returns just the third.
        const auto& all = page->scriptsRun();
        std::vector<std::string> out(all.begin() + seen_, all.end());
        seen_ = all.size();
        return out;
    }
    bool closed() { return presented<H5PlayyingVC>() == nullptr; }
    static std::string lastOpened() {
        const auto& all = ui::Application::shared().openedURLs();
        return all.empty() ? "" : all.back();
    }
    std::shared_ptr<ui::AlertController> alert() {
        return std::dynamic_pointer_cast<ui::AlertController>(player->presentedViewController());
    }

    std::shared_ptr<H5PlayyingVC> player;
    std::shared_ptr<web::HeadlessWebView> page;
    // Belongs to the view now in page. A test that puts another view there must set this back to 0
    // before it uses calls().
    std::size_t seen_ = 0;
};

// The app id is told after each finished load, be it the first, a followed link or the reload
// after a crash, and not before the first has ended.
TEST_F(H5PlayyingVCTest, ThePageAloneTheSixHandlersAndTheAppIdAfterEveryLoad) {
    EXPECT_EQ(page->handlerNames(), (std::vector<std::string>{"wxPay", "aliPay", "goToAppKefuCenterPage",
                                                               "goToGiftPage", "goToH5Reward", "h5Goback"}));
    EXPECT_EQ(page->configuration().minimumFontSize, 10);
    EXPECT_FALSE(page->configuration().javaScriptCanOpenWindowsAutomatically);
    EXPECT_TRUE(player->navigationController()->isNavigationBarHidden());
    EXPECT_EQ(page->frame(), player->view()->bounds());
    EXPECT_EQ(page->pendingURL(), kGame);  // as given: nothing added
    EXPECT_TRUE(calls().empty());

    loaded();
    EXPECT_EQ(calls(), std::vector<std::string>{"getAppInfo('{appid:12}')"});
    EXPECT_FALSE(page->scriptDialog("hello"));
    EXPECT_FALSE(page->followLink("https://h5.example/popup", true));

    // The next level of the game, then a frame of it; the page's process ends and the last
    // main-frame address comes back, told the app id again.
    ASSERT_TRUE(page->followLink("https://h5.example/play/level2"));
    loaded();
    EXPECT_EQ(calls(), std::vector<std::string>{"getAppInfo('{appid:12}')"});
    EXPECT_TRUE(page->followFrameLink("https://ads.example/frame"));
    EXPECT_TRUE(page->followFrameLink("about:blank"));
    // The frames followed just before must not count: the player returns to level2, neither to the
    // start address nor to ads.example.
    page->crashWebProcess();
    settle();
    EXPECT_EQ(page->pendingURL(), "https://h5.example/play/level2");
    loaded();
    EXPECT_EQ(calls(), std::vector<std::string>{"getAppInfo('{appid:12}')"});

    // Only web addresses are followed (frames may also be blank).
    for (const char* url : {"weixin://pay?x=1", "file:///etc/passwd", "javascript:alert(1)", "about:blank", "KWMPRAX://info=1"})
        EXPECT_FALSE(page->followLink(url)) << url;
    EXPECT_FALSE(page->followFrameLink("file:///etc/passwd"));
    EXPECT_FALSE(page->isLoading());
}

TEST_F(H5PlayyingVCTest, CompanionPaymentsAnsweredByTheirCode) {
    services::SecurePay::shared()->setInstalled(true);
    loaded();
    // Drops the getAppInfo call of the load, so that from here on only payment answers are
    // compared.
    calls();
    const std::pair<Outcome, std::string> table[] = {
        {Outcome::Success, answer("1", "成功", "2")},
        {Outcome::Cancel, answer("3", "取消", "2")},
        {Outcome::Failure, answer("2", "失败", "2")},
    };
    for (const auto& [outcome, expected] : table) {
        ASSERT_TRUE(message("wxPay", kWxBody));
        // Order number, payment address and the app's own scheme are joined with &; the return
        // comes back on that scheme.
        EXPECT_EQ(lastOpened(), "KWMPRAX://info=H5ORDER7&https://pay.quenzo.test/wx?o=H5ORDER7&vorlgame");
        EXPECT_TRUE(calls().empty());  // nothing at the hand-off
        ASSERT_TRUE(OutsideApps::answerNext(outcome, "securepay"));
        settle();
        EXPECT_EQ(calls(), std::vector<std::string>{expected}) << services::outcomeName(outcome);
    }

    // Returns as they may come back: read as a whole number; each payment answered at most once.
    const std::pair<const char*, std::vector<std::string>> returns[] = {
        {"vorlgame://pay?result=0&x=1", {answer("1", "成功", "2")}},
        {"vorlgame://pay?result=-2", {answer("2", "失败", "2")}},
        {"vorlgame://pay?result=1", {}},
        {"vorlgame://pay?result=abc", {}},
        {"vorlgame://pay?result=99999999999999999999999", {}},
        {"vorlgame://pay", {}},
    };
    for (const auto& [url, expected] : returns) {
        // Each address needs a fresh payment, because a return uses up the open one even when its
        // code tells the page nothing.
        ASSERT_TRUE(message("wxPay", kWxBody));
        ui::Application::shared().handleOpenURL(url);
        settle();
        EXPECT_EQ(calls(), expected) << url;
        // The companion's own answer comes too late: nothing is open any more.
        ASSERT_TRUE(OutsideApps::answerNext(Outcome::Success, "securepay"));
        settle();
        EXPECT_TRUE(calls().empty()) << url;
    }
    // A return before any payment of this player: nobody asked.
    ui::Application::shared().handleOpenURL("vorlgame://pay?result=0");
    settle();
    EXPECT_TRUE(calls().empty());
}

// A payment in Alipay blocks further ones, but an open companion payment does not block Alipay:
// the newer one takes over.
TEST_F(H5PlayyingVCTest, AlipayPaymentsAnsweredByTheirStatusOnePaymentAtATime) {
    // With the companion installed, a wxPay slipping through during an Alipay payment would be
    // counted instead of ending at the install alert.
    services::SecurePay::shared()->setInstalled(true);
    loaded();
    calls();
    const std::pair<Outcome, std::string> table[] = {
        {Outcome::Success, answer("1", "成功", "1")},  // 9000
        {Outcome::Cancel, answer("3", "取消", "1")},   // 6001
        {Outcome::Failure, answer("2", "失败", "1")},  // 4000
    };
    int orders = services::Alipay::shared().ordersSent();
    for (const auto& [outcome, expected] : table) {
        ASSERT_TRUE(message("aliPay", kAliBody));
        EXPECT_EQ(services::Alipay::shared().ordersSent(), ++orders);
        // While Alipay pays, further payments of the page are not taken.
        message("aliPay", kAliBody);
        message("wxPay", kWxBody);
        EXPECT_EQ(services::Alipay::shared().ordersSent(), orders);
        EXPECT_EQ(services::SecurePay::shared()->paymentsAsked(), 0);
        ASSERT_TRUE(OutsideApps::answerNext(outcome, "alipay"));
        settle();
        EXPECT_EQ(calls(), std::vector<std::string>{expected}) << services::outcomeName(outcome);
    }

    // A companion payment, then Alipay: the companion's return is not read until the next wxPay.
    ASSERT_TRUE(message("wxPay", kWxBody));
    ASSERT_TRUE(message("aliPay", kAliBody));
    ASSERT_TRUE(OutsideApps::answerNext(Outcome::Success, "alipay"));
    settle();
    EXPECT_EQ(calls(), std::vector<std::string>{answer("1", "成功", "1")});
    ASSERT_TRUE(OutsideApps::answerNext(Outcome::Success, "securepay"));
    settle();
    EXPECT_TRUE(calls().empty());
    ASSERT_TRUE(message("wxPay", kWxBody));
    ASSERT_TRUE(OutsideApps::answerNext(Outcome::Cancel, "securepay"));
    settle();
    EXPECT_EQ(calls(), std::vector<std::string>{answer("3", "取消", "2")});

    // Order number, payment address, signed order and login token must not appear in any log line,
    // whichever way the payments above ended.
    for (const auto& line : h.logs())
        for (const char* secret : {"H5ORDER7", "pay.quenzo.test", "H5SIGNED", "tk1"})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

// Without the companion, wxPay opens an alert instead of the app. Cancelling it tells the page
// nothing.
TEST_F(H5PlayyingVCTest, MissingCompanionOffersItsInstallFromTheSecondHost) {
    loaded();
    calls();
    ASSERT_TRUE(message("wxPay", kWxBody));
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->message(), "请安装微信安全支付控件并信任");
    ASSERT_TRUE(h.tap("取消"));
    settle();
    EXPECT_FALSE(alert());
    EXPECT_TRUE(calls().empty());

    ASSERT_TRUE(message("wxPay", kWxBody));
    ASSERT_TRUE(h.tap("安装"));
    settle();
    EXPECT_EQ(lastOpened(), PayHandOff::installURL(PayHandOff::Host::Second));
    // Once the install is answered the companion counts as installed, so the next wxPay goes
    // straight to the payment.
    ASSERT_TRUE(OutsideApps::answerNext(Outcome::Success, "securepay-install"));
    settle();
    ASSERT_TRUE(message("wxPay", kWxBody));
    ASSERT_TRUE(OutsideApps::answerNext(Outcome::Success, "securepay"));
    settle();
    EXPECT_EQ(calls(), std::vector<std::string>{answer("1", "成功", "2")});
}

// An origin is scheme, host and port together, taken from where the load ended. Messages from
// elsewhere reach the handler but have no effect.
TEST_F(H5PlayyingVCTest, OnlyTheGamesOriginIsHeardAndPaymentsOnlyWithAnObject) {
    services::SecurePay::shared()->setInstalled(true);
    // Before the first load ends the game has no origin yet.
    message("h5Goback");
    EXPECT_FALSE(closed());
    // The game's address redirected: its origin is where the load ended.
    loaded("https://cdn.h5.example:8443/game/index.html");
    calls();
    // In turn: the address before the redirect, http for https, another host, and the default port
    // in place of 8443.
    for (const char* from : {"https://h5.example/play", "http://cdn.h5.example:8443/game", "https://evil.test/",
                             "https://cdn.h5.example/game"}) {
        for (const char* name : {"goToAppKefuCenterPage", "goToH5Reward", "goToGiftPage", "h5Goback"})
            EXPECT_TRUE(message(name, "", from));
        message("wxPay", kWxBody, from);
        message("aliPay", kAliBody, from);
        EXPECT_FALSE(closed()) << from;
        EXPECT_EQ(player->navigationController()->viewControllers().size(), 1u) << from;
    }
    EXPECT_EQ(services::SecurePay::shared()->paymentsAsked(), 0);
    EXPECT_EQ(services::Alipay::shared().ordersSent(), 0);
    EXPECT_FALSE(message("wxPay2", kWxBody));  // no such handler for the page

    // Bodies: what is not a JSON object is ignored; an object without a usable order is told it failed.
    const std::pair<Json, std::vector<std::string>> bodies[] = {
        {Json{{"data", {{"out_trade_no", "1"}}}}, {}},  // an object, not a text
        {"not json", {}},
        {"[1,2]", {}},
        {"\"text\"", {}},
        {"{\"data\":{\"out_trade_no\":\"A&B\",\"wx_url\":\"https://p.example/\"}}", {answer("2", "失败", "2")}},
        {"{\"data\":{\"out_trade_no\":\"A1\",\"wx_url\":\"javascript:x\"}}", {answer("2", "失败", "2")}},
        {"{}", {answer("2", "失败", "2")}},
    };
    // The & in A&B would blur the fields of the companion's address, which are joined with that
    // sign, and javascript:x is no web address, so neither order is usable.
    for (const auto& [body, expected] : bodies) {
        message("wxPay", body);
        EXPECT_EQ(calls(), expected) << body.dump();
    }
    message("aliPay", "{\"data\":{\"pay_str\":\"\"}}");
    EXPECT_EQ(calls(), std::vector<std::string>{answer("2", "失败", "1")});
    // Here data is a number, but the body itself is an object, so the page hears of a failure
    // instead of silence.
    message("aliPay", "{\"data\":7}");
    EXPECT_EQ(calls(), std::vector<std::string>{answer("2", "失败", "1")});
    EXPECT_EQ(services::SecurePay::shared()->paymentsAsked(), 0);
    EXPECT_EQ(services::Alipay::shared().ordersSent(), 0);
}

TEST_F(H5PlayyingVCTest, ScreensGoOnThePlayersStackAndAClosedPlayerEnds) {
    loaded();
    ASSERT_TRUE(message("goToAppKefuCenterPage"));
    settle();
    // The weak pointer lasts to the end of the test; the strong one beside it must be reset first,
    // or the container could not expire.
    std::weak_ptr<ui::NavigationController> container = player->navigationController();
    auto nav = container.lock();
    ASSERT_TRUE(std::dynamic_pointer_cast<ServiceVC>(nav->topViewController()));
    EXPECT_TRUE(nav->isNavigationBarHidden());  // the centre draws its own header
    nav->pop(false);
    settle();
    EXPECT_TRUE(nav->isNavigationBarHidden());
    ASSERT_TRUE(message("goToH5Reward"));
    settle();
    auto prize = std::dynamic_pointer_cast<H5ApplyPrizeVC>(nav->topViewController());
    ASSERT_TRUE(prize);
    EXPECT_EQ(prize->game_type, 3);
    nav->pop(false);
    settle();
    nav.reset();
    prize.reset();

    // goToGiftPage closes it; so does h5Goback on a player opened again.
    ASSERT_TRUE(message("goToGiftPage"));
    settle(1);
    EXPECT_TRUE(closed());
    std::weak_ptr<H5PlayyingVC> gone = player;
    std::weak_ptr<web::HeadlessWebView> goneView = page;
    // The fixture's own strong references have to go before the checks, or nothing would expire
    // whatever the player does.
    player.reset();
    page.reset();
    settle();
    EXPECT_TRUE(gone.expired());
    EXPECT_TRUE(goneView.expired());
    EXPECT_TRUE(container.expired());

    services::SecurePay::shared()->setInstalled(true);
    ASSERT_TRUE(h.tap("开始玩"));
    settle(1);
    player = presented<H5PlayyingVC>();
    page = std::dynamic_pointer_cast<web::HeadlessWebView>(byId("H5PlayyingVC.web"));
    ASSERT_TRUE(player && page);
    loaded();
    // The payment is left open while the page closes the player, which must not be kept alive by
    // it.
    ASSERT_TRUE(message("wxPay", kWxBody));
    ASSERT_TRUE(message("h5Goback"));
    settle(1);
    EXPECT_TRUE(closed());
    gone = player;
    player.reset();
    page.reset();
    settle();
    EXPECT_TRUE(gone.expired());
    // Its payment comes back to nobody.
    ASSERT_TRUE(OutsideApps::answerNext(Outcome::Success, "securepay"));
    settle();
    EXPECT_TRUE(web::HeadlessWebView::live().empty());
}

// A first load that fails and a swipe in from the edge lead to the same question. 取消 keeps the
// player open, so one test can try both in a row.
TEST_F(H5PlayyingVCTest, ASwipeFromTheEdgeOrAFailedFirstLoadAsksToLeave) {
    // The game does not come up.
    page->failLoad("no network");
    settle();
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->alertTitle(), "提示");
    EXPECT_EQ(alert()->message(), "确定退出游戏吗？");
    ASSERT_TRUE(h.tap("取消"));
    settle();
    EXPECT_FALSE(closed());

    ui::Automation::drag({2, 400}, {220, 400}, 0.3);
    settle();
    ASSERT_TRUE(alert());
    ASSERT_TRUE(h.tap("退出"));
    settle(1);
    EXPECT_TRUE(closed());
}

// What differs from the test above is the finished first load: with a game on show, a link that
// fails raises no question.
TEST_F(H5PlayyingVCTest, ALaterFailedLoadKeepsTheGameShowing) {
    loaded();
    ASSERT_TRUE(page->followLink("https://h5.example/play/2"));
    page->failLoad("timed out");
    settle();
    EXPECT_FALSE(alert());
    EXPECT_FALSE(closed());
}

// Reads an optional sign, then digits up to the first other character, so +2x gives 2. No digits
// give no code, and neither does 9223372036854775808, one more than a signed 64-bit integer holds.
TEST(H5PlayyingVCBridge, ReturnCodesAsWholeNumbers) {
    const std::pair<const char*, std::optional<std::int64_t>> table[] = {
        {"vorlgame://pay?result=0", 0},        {"vorlgame://pay?result=-1", -1},
        {"vorlgame://pay?result=+2x", 2},      {"vorlgame://pay?result=0&x=1", 0},
        {"vorlgame://pay?result=", std::nullopt}, {"vorlgame://pay?result=-", std::nullopt},
        {"vorlgame://pay", std::nullopt},      {"vorlgame://pay?result=9223372036854775808", std::nullopt},
    };
    for (const auto& [url, code] : table) EXPECT_EQ(H5PlayyingVC::returnCode(url), code) << url;
}

}  // namespace
