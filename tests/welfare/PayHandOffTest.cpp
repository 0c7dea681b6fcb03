// The payment hand-off as a paying screen uses it: both roads against the outside-app stand-ins,
// the install offer, and which return reaches which screen.
#include "welfare/PayHandOff.h"

#include "WelfareFixture.h"
#include "platform/services/Alipay.h"
#include "platform/services/OutsideApps.h"
#include "platform/services/SecurePay.h"
#include "platform/ui/Application.h"

using services::OutsideApps;
using services::Outcome;

namespace {

class PayHandOffTest : public WelfareFixture {
protected:
    std::shared_ptr<ui::ViewController> screen() { return push(std::make_shared<ui::ViewController>()); }
    // Starts a companion payment on `vc`; its returns land in `got`.
    void payByCompanion(const std::shared_ptr<ui::ViewController>& vc, std::vector<std::string>& got,
                        const std::string& no = "QZ20261216001") {
        // The callback holds `got` by reference, so the vector must outlive the payment it belongs
        // to. The title 确认 is the button that accepts the install offer when the companion is
        // missing.
        PayHandOff::companion(vc, no, "https://pay.quenzo.test/wx?id=9&s=1", "确认", PayHandOff::Host::First,
                              [&got](const std::string& url) { got.push_back(url); });
        h.idle();
    }
    static std::vector<std::string> opened() { return ui::Application::shared().openedURLs(); }
};

TEST_F(PayHandOffTest, CompanionRoadOpensTheUnescapedFormAndReturnsEachAnswerOnce) {
    // Without this the call would bring up the install offer and open no payment.
    services::SecurePay::shared()->setInstalled(true);
    auto vc = screen();
    const std::pair<Outcome, const char*> table[] = {
        {Outcome::Success, "vorlgame://pay?result=0"},
        {Outcome::Cancel, "vorlgame://pay?result=-1"},
        {Outcome::Failure, "vorlgame://pay?result=-2"},
    };
    for (auto [outcome, url] : table) {
        std::vector<std::string> got;
        payByCompanion(vc, got);
        ASSERT_FALSE(opened().empty());
        // The pay address goes in as it is, with its own ? and &. The first & therefore ends the
        // order number and the last one precedes the return scheme, which works because
        // companionOrderOK refuses a number containing &.
        EXPECT_EQ(opened().back(), "KWMPRAX://info=QZ20261216001&https://pay.quenzo.test/wx?id=9&s=1&vorlgame");
        EXPECT_TRUE(PayHandOff::waitsFor(vc.get()));
        ASSERT_TRUE(OutsideApps::answerNext(outcome, "securepay"));
        h.idle();
        // The callback gets the whole return address, not just the code. Taking out the 0, -1 or
        // -2 is left to resultCode().
        EXPECT_EQ(got, std::vector<std::string>{url}) << outcomeName(outcome);
        EXPECT_FALSE(PayHandOff::waitsFor(vc.get()));
        // The same return again, or a stray one: nothing is open, nobody hears it.
        ui::Application::shared().handleOpenURL(url);
        h.idle();
        EXPECT_EQ(got.size(), 1u);
    }
    // One payment for each of the three rounds; the repeated returns add none.
    EXPECT_EQ(services::SecurePay::shared()->paymentsAsked(), 3);
}

TEST_F(PayHandOffTest, AReturnReachesOnlyTheScreenWhosePaymentIsOpen) {
    services::SecurePay::shared()->setInstalled(true);
    auto first = screen();
    auto second = screen();
    std::vector<std::string> a, b;
    payByCompanion(first, a);
    payByCompanion(second, b, "QZ2");  // replaces the first
    // One companion payment is open at a time, so starting the second ends the wait of the first.
    EXPECT_FALSE(PayHandOff::waitsFor(first.get()));
    // The return carries a result but no order number, so it can be matched only to whichever
    // payment is open, here the second.
    ui::Application::shared().handleOpenURL("vorlgame://pay?result=0");
    h.idle();
    EXPECT_TRUE(a.empty());
    EXPECT_EQ(b, std::vector<std::string>{"vorlgame://pay?result=0"});

    // A screen gone before its return hears nothing, and the return is used up.
    std::vector<std::string> c;
    {
        // This screen is not pushed, so the block holds it alone and it dies at the closing brace.
        // That works only if the hand-off does not keep the screen alive; otherwise `c` would
        // receive the return.
        auto gone = std::make_shared<ui::ViewController>();
        payByCompanion(gone, c);
    }
    ui::Application::shared().handleOpenURL("vorlgame://pay?result=0");
    h.idle();
    EXPECT_TRUE(c.empty());
}

TEST_F(PayHandOffTest, MissingCompanionOffersItsInstallThenPays) {
    auto vc = screen();
    std::vector<std::string> got;
    payByCompanion(vc, got);
    h.advance(0.5);
    EXPECT_TRUE(h.shows("提示"));
    EXPECT_TRUE(h.shows("请安装微信安全支付控件并信任"));
    // The offer is not a payment: while it is up nothing is waited for, so a stray return would
    // find no listener.
    EXPECT_FALSE(PayHandOff::waitsFor(vc.get()));
    auto before = opened().size();
    tapText("取消");
    EXPECT_EQ(opened().size(), before);
    EXPECT_TRUE(OutsideApps::pending().empty());

    // Cancelling left nothing behind, so the same call brings the offer up again.
    payByCompanion(vc, got);
    h.advance(0.5);
    tapText("确认");
    ASSERT_FALSE(opened().empty());
    EXPECT_EQ(opened().back(), "itms-services://?action=download-manifest&url=https://www.quenzo.test/vadmo/ulbe/zrv/ulbe.plist");
    ASSERT_TRUE(OutsideApps::answerNext(Outcome::Success, "securepay-install"));
    EXPECT_TRUE(services::SecurePay::shared()->installed());

    // Installing does not resume the payment that led to the offer; it has to be started again.
    payByCompanion(vc, got);
    EXPECT_TRUE(PayHandOff::waitsFor(vc.get()));
    ASSERT_TRUE(OutsideApps::answerNext(Outcome::Success, "securepay"));
    h.idle();
    // One entry from three calls: the cancelled offer and the install reported nothing to the
    // callback.
    EXPECT_EQ(got, std::vector<std::string>{"vorlgame://pay?result=0"});
}

TEST_F(PayHandOffTest, AnInstallRefusedLeavesTheCompanionMissingAndThePlayerUsesTheSecondHost) {
    auto vc = screen();
    std::vector<std::string> got;
    // The title passed here, 安装, becomes the button tapped below. Host::Second changes just the
    // host of the manifest address, from www to m; the path is the same as for Host::First.
    PayHandOff::companion(vc, "QZ1", "https://pay.quenzo.test/wx", "安装", PayHandOff::Host::Second,
                          [&got](const std::string& url) { got.push_back(url); });
    h.idle();
    h.advance(0.5);
    tapText("安装");
    EXPECT_EQ(opened().back(), "itms-services://?action=download-manifest&url=https://m.quenzo.test/vadmo/ulbe/zrv/ulbe.plist");
    ASSERT_TRUE(OutsideApps::answerNext(Outcome::Cancel, "securepay-install"));
    EXPECT_FALSE(services::SecurePay::shared()->installed());
    // The application can open the payment scheme only while the companion is installed, so a
    // refused install leaves it unavailable.
    EXPECT_FALSE(ui::Application::shared().canOpenURL("KWMPRAX://info=a&https://b&vorlgame"));
}

TEST_F(PayHandOffTest, AlipayRoadAnswersItsOwnCallOnce) {
    screen();
    const std::pair<Outcome, const char*> table[] = {
        {Outcome::Success, "9000"}, {Outcome::Cancel, "6001"}, {Outcome::Failure, "4000"}};
    for (auto [outcome, status] : table) {
        std::vector<std::string> got;
        // This road takes no screen. The answer goes to the callback of this very call, as a bare
        // status such as 9000 and not as a return address.
        PayHandOff::alipay("partner=\"2088\"&sign=\"x\"", [&got](const std::string& s) { got.push_back(s); });
        ASSERT_TRUE(OutsideApps::answerNext(outcome, "alipay"));
        h.idle();
        EXPECT_EQ(got, std::vector<std::string>{status});
    }
    // An Alipay hand-back is never a payment return.
    auto returns = h.posted("PayResult").size();
    // The count was taken just before, so the comparison covers this address alone and not earlier
    // posts.
    ui::Application::shared().handleOpenURL("other://safepay/?id=1");
    h.idle();
    EXPECT_EQ(h.posted("PayResult").size(), returns);
}

TEST_F(PayHandOffTest, ConsoleNeverCarriesOrderValues) {
    services::SecurePay::shared()->setInstalled(true);
    auto vc = screen();
    std::vector<std::string> got;
    // The order number and the signed text below are distinctive strings, so finding one in a log
    // line can only mean the order was written out.
    payByCompanion(vc, got, "QZSECRET77");
    OutsideApps::answerNext(Outcome::Success, "securepay");
    PayHandOff::alipay("SIGNEDORDER55", [](const std::string&) {});
    OutsideApps::answerNext(Outcome::Success, "alipay");
    h.idle();
    for (auto& line : h.logs()) {
        EXPECT_EQ(line.find("QZSECRET77"), std::string::npos) << line;
        // The host stands for the whole pay address that payByCompanion() passes.
        EXPECT_EQ(line.find("pay.quenzo.test"), std::string::npos) << line;
        EXPECT_EQ(line.find("SIGNEDORDER55"), std::string::npos) << line;
    }
}

TEST(PayHandOffRules, ResultCodeIsTheTextAfterTheFirstEquals) {
    // The code stops at the next equals sign: "result=0&x=1" splits into "0&x" and "1", and the
    // first is returned. Nothing after the sign gives an empty string, while an address without
    // any sign gives no value, so callers can tell the two apart.
    const std::pair<const char*, std::optional<std::string>> table[] = {
        {"vorlgame://pay?result=0", "0"},
        {"vorlgame://pay?result=1", "1"},
        {"vorlgame://pay?result=-2", "-2"},
        {"vorlgame://pay?result=0&x=1", "0&x"},
        {"vorlgame://pay?result=", ""},
        {"0", std::nullopt},
        {"vorlgame://pay", std::nullopt},
    };
    for (auto& [url, code] : table) EXPECT_EQ(PayHandOff::resultCode(url), code) << url;
}

TEST(PayHandOffRules, OrdersLackingFieldsAreNotHandedOver) {
    EXPECT_TRUE(PayHandOff::alipayOrderOK(Json{{"pay_str", "a=1&sign=2"}}));
    // A missing, empty or non-text pay_str is refused, and so is a reply that is not an object at
    // all.
    for (const Json& bad : {Json::object(), Json{{"pay_str", ""}}, Json{{"pay_str", 5}}, Json(nullptr)})
        EXPECT_FALSE(PayHandOff::alipayOrderOK(bad)) << bad.dump();

    // The order number may be a JSON number, but must not be empty or contain &, = or a space,
    // since it is put unescaped into the companion link. The pay address needs http or https in
    // any letter case, something after the slashes and no spaces; & is allowed there.
    const std::tuple<Json, Json, bool> table[] = {
        {"QZ1", "https://pay.quenzo.test/wx?a=1&b=2", true},
        {12345, "http://pay.quenzo.test/", true},
        {"QZ1", "HTTPS://pay.quenzo.test/", true},
        {"", "https://pay.quenzo.test/", false},
        {nullptr, "https://pay.quenzo.test/", false},
        {"QZ&1", "https://pay.quenzo.test/", false},
        {"QZ=1", "https://pay.quenzo.test/", false},
        {"QZ 1", "https://pay.quenzo.test/", false},
        {"QZ1", "", false},
        {"QZ1", "javascript:alert(1)", false},
        {"QZ1", "https://", false},
        {"QZ1", "https://pay.quenzo.test/a b", false},
    };
    for (auto& [no, url, ok] : table) {
        Json data = {{"out_trade_no", no}, {"wx_url", url}};
        EXPECT_EQ(PayHandOff::companionOrderOK(data), ok) << data.dump();
    }
}

TEST(SecurePayLinks, ClaimsOnlyItsSchemeAndItsManifest) {
    auto app = services::SecurePay::shared();
    app->reset();
    EXPECT_TRUE(app->claims("KWMPRAX://info=a&b&c"));
    EXPECT_TRUE(app->claims("kwmprax://info=a&b&c"));
    EXPECT_TRUE(app->claims("itms-services://?action=download-manifest&url=https://h.test/vadmo/ulbe/zrv/ulbe.plist"));
    // The install scheme alone is not enough: the path must be the companion's own manifest. The
    // next check has that path under https, and it is not claimed either.
    EXPECT_FALSE(app->claims("itms-services://?action=download-manifest&url=https://h.test/games/7.plist"));
    EXPECT_FALSE(app->claims("https://h.test/vadmo/ulbe/zrv/ulbe.plist"));
    // claims() judges the address alone, while canOpen() also needs the companion installed, so
    // the same link changes its answer after setInstalled(true).
    EXPECT_FALSE(app->canOpen("KWMPRAX://info=a&b&c"));
    app->setInstalled(true);
    EXPECT_TRUE(app->canOpen("KWMPRAX://info=a&b&c"));
    app->reset();
}

}  // namespace
