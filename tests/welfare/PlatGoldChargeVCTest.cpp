// The gold charge: the opening choice, the amount rules, both payment roads to the outside-app
// stand-ins, the returns, the balance refresh and the success pop-up.
#include "welfare/PlatGoldChargeVC.h"

#include "WelfareFixture.h"
#include "platform/services/OutsideApps.h"
#include "platform/services/SecurePay.h"
#include "platform/ui/Application.h"
#include "shell/StandIns.h"
#include "welfare/ChargeSuccView.h"
#include "welfare/PayHandOff.h"

using services::OutsideApps;
using services::Outcome;
using welfare::ok;
using welfare::refused;

namespace {

class PlatGoldChargeVCTest : public WelfareFixture {
protected:
    void SetUp() override {
        WelfareFixture::SetUp();
        user = signIn();
        user->pingtaibi = "5";
        h.reply("pay_order", [](const devserver::RecordedRequest& r) {
            if (r.value("paytype") == "2") return ok(Json{{"pay_str", "app_id=1&sign=SIGNED"}});
            return ok(Json{{"out_trade_no", "QZORDER1"}, {"wx_url", "https://pay.quenzo.test/wx?o=QZORDER1"}});
        });
        // The number differs from the one the fixture signs in with, and 105 is the opening 5 plus
        // the preset 100, so a test can tell refreshed values from old ones.
        h.reply("get_user_info", ok(Json{{"mob", "13900000000"}, {"pingtaibi", "105"}}));
    }
    std::shared_ptr<PlatGoldChargeVC> open() { return push(std::make_shared<PlatGoldChargeVC>()); }
    // Climbs from each view showing the text to the nearest enclosing button. Null when there is
    // none, and callers use the result unchecked, so ask only for titles on the screen.
    std::shared_ptr<ui::Button> button(const std::string& title) const {
        for (const auto& v : ui::Automation::findByText(title))
            for (auto p = v; p; p = p->superview())
                if (auto b = std::dynamic_pointer_cast<ui::Button>(p)) return b;
        return nullptr;
    }
    // Enters one character at a time, so the field judges each key by itself; a paste arrives as
    // one piece instead. With empty text the field is only opened and closed.
    void typeAmount(const std::string& text) {
        tapId("PlatGoldChargeVC.amount");
        for (char c : text) ui::Automation::type(std::string(1, c));
        h.idle();
        tapText("完成");
    }
    std::string fieldText() {
        return std::dynamic_pointer_cast<ui::TextField>(byId("PlatGoldChargeVC.amount"))->text();
    }
    // Callers count orders and answer the outside app right after this call, without idling first,
    // so the order's reply has to be handled by the time it returns.
    void pay() {
        throttle();
        tapText("确认支付");
    }
    int popups() { return int(ui::Automation::findByClass("ChargeSuccView").size()); }

    std::shared_ptr<UserModel> user;
};

TEST_F(PlatGoldChargeVCTest, OpensOnOneHundredByWeChatAndPaysThroughTheInstalledCompanion) {
    auto vc = open();
    EXPECT_TRUE(h.shows("金币充值"));
    EXPECT_TRUE(h.shows("用户名 alice"));
    EXPECT_EQ(vc->chooseType, 1);
    EXPECT_EQ(vc->payType, 1);
    EXPECT_EQ(button("100")->currentTitleColor(), ui::Color::fromHex(0xFFFFFF));
    EXPECT_EQ(button("10")->currentTitleColor(), ui::Color::fromHex(0x666666));
    EXPECT_EQ(button("微信支付")->currentTitleColor(), ui::Color::fromHex(0xFF982C));

    // The companion is missing: the offer, its install, then the payment itself.
    pay();
    // The order goes out even though the companion is missing, so the payment after the install is
    // a second order.
    ASSERT_EQ(sent("pay_order"), 1u);
    EXPECT_EQ(h.requests("pay_order")[0].value("amount"), "100");
    // The screen's payType 1 travels as paytype 10; Alipay travels as 2.
    EXPECT_EQ(h.requests("pay_order")[0].value("paytype"), "10");
    EXPECT_TRUE(h.shows("请安装微信安全支付控件并信任"));
    tapText("确认");
    EXPECT_EQ(ui::Application::shared().openedURLs().back(),
              "itms-services://?action=download-manifest&url=https://www.quenzo.test/vadmo/ulbe/zrv/ulbe.plist");
    ASSERT_TRUE(OutsideApps::answerNext(Outcome::Success, "securepay-install"));

    pay();
    // The address joins three parts with "&": the order number, the payment address and the scheme
    // the companion uses to come back to this app.
    EXPECT_EQ(ui::Application::shared().openedURLs().back(),
              "KWMPRAX://info=QZORDER1&https://pay.quenzo.test/wx?o=QZORDER1&vorlgame");
    ASSERT_TRUE(OutsideApps::answerNext(Outcome::Success, "securepay"));
    h.idle();
    h.advance(0.5);
    EXPECT_EQ(sent("get_user_info"), 1u);
    EXPECT_TRUE(h.shows("            充值成功"));
    EXPECT_TRUE(h.shows("您充入了100平台币"));
    EXPECT_EQ(user->pingtaibi, "105");
    EXPECT_EQ(user->mob, "13900000000");
    EXPECT_TRUE(h.shows("金币 105"));

    tapText("立即查看");
    EXPECT_EQ(popups(), 0);
    auto ledger = top<OrderVC>();
    ASSERT_TRUE(ledger);
    EXPECT_EQ(ledger->goldOrPoint, 0);

    // No order value, payment address or token on the console.
    for (auto& line : h.logs())
        for (const char* secret : {"QZORDER1", "SIGNED", "pay.quenzo.test", "tk1"})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

TEST_F(PlatGoldChargeVCTest, TheAmountTable) {
    struct Case {
        const char* name;
        std::function<void()> steps;
        bool alipay;
        const char* toast;   // refused with this, or
        const char* amount;  // ordered for this
    };
    // Ten is the least amount, and 49999 the most by WeChat, while Alipay takes 99999. The later
    // of preset and typing wins. The "empty" row shows that opening the field already drops the
    // preset 100, or an order for 100 would go out. In the last row the sixth key is ignored,
    // leaving 12345.
    const Case table[] = {
        {"nine", [this] { typeAmount("9"); }, false, "金币数量10元起充", nullptr},
        {"empty", [this] { typeAmount(""); }, false, "金币数量10元起充", nullptr},
        {"50000 by WeChat", [this] { typeAmount("50000"); }, false, "微信支付金额不可大于49999", nullptr},
        {"49999 by WeChat", [this] { typeAmount("49999"); }, false, nullptr, "49999"},
        {"99999 by Alipay", [this] { typeAmount("99999"); }, true, nullptr, "99999"},
        {"a preset after typing", [this] { typeAmount("20"); tapText("50"); }, false, nullptr, "50"},
        {"typing after a preset", [this] { tapText("500"); typeAmount("20"); }, false, nullptr, "20"},
        {"a sixth digit", [this] { typeAmount("123456"); }, true, nullptr, "12345"},
    };
    // With the companion in place, no install offer comes between the tap and the payment.
    services::SecurePay::shared()->setInstalled(true);
    for (const auto& c : table) {
        SCOPED_TRACE(c.name);
        auto vc = open();
        if (c.alipay) tapText("支付宝支付");
        c.steps();
        // The count runs on across rows, so each row is measured from its own start.
        const auto before = sent("pay_order");
        pay();
        if (c.toast) {
            EXPECT_TRUE(h.toastShown(c.toast));
            EXPECT_EQ(sent("pay_order"), before);
        } else {
            ASSERT_EQ(sent("pay_order"), before + 1);
            EXPECT_EQ(h.requests("pay_order").back().value("amount"), c.amount);
            EXPECT_EQ(h.requests("pay_order").back().value("paytype"), c.alipay ? "2" : "10");
        }
        // Closes the row's payment so it cannot answer for the next one. The result is not
        // checked, because a refused amount leaves nothing to answer.
        OutsideApps::answerNext(Outcome::Cancel);
        h.idle();
        nav()->popToRoot(false);
        h.advance(0.5);
    }
}

TEST_F(PlatGoldChargeVCTest, OnlyDigitsEnterTheFieldAndNeverALeadingZero) {
    open();
    typeAmount("0");
    EXPECT_TRUE(h.toastShown("第一个数字不能为0"));
    EXPECT_EQ(fieldText(), "");
    // Refused whole: the field stays empty instead of keeping the 1.
    ui::Automation::type("1a");  // pasted
    EXPECT_EQ(fieldText(), "");
    typeAmount("10");
    EXPECT_EQ(fieldText(), "10");
    // 10 and 0000 would make six digits; the field keeps 10 and is not cut to 10000.
    ui::Automation::type("0000");  // pasted past five
    EXPECT_EQ(fieldText(), "10");
}

TEST_F(PlatGoldChargeVCTest, AlipayPaidCancelledFailed) {
    open();
    tapText("支付宝支付");
    // Cancel and failure look the same to the user. All three rounds use one screen, so the button
    // has to recover after each.
    const std::pair<Outcome, bool> table[] = {{Outcome::Success, true}, {Outcome::Cancel, false}, {Outcome::Failure, false}};
    for (auto [outcome, paid] : table) {
        SCOPED_TRACE(services::outcomeName(outcome));
        pay();
        // No second order while Alipay is paying.
        EXPECT_FALSE(button("确认支付")->isEnabled());
        ASSERT_TRUE(OutsideApps::answerNext(outcome, "alipay"));
        h.idle();
        h.advance(0.5);
        EXPECT_TRUE(button("确认支付")->isEnabled());
        EXPECT_EQ(popups(), paid ? 1 : 0);
        if (!paid) { EXPECT_TRUE(h.toastShown("支付失败")); }
        if (paid) tapText("再充一笔");
        EXPECT_EQ(popups(), 0);
    }
}

TEST_F(PlatGoldChargeVCTest, CompanionReturnsReachOnlyThePaymentUnderWay) {
    services::SecurePay::shared()->setInstalled(true);
    auto vc = open();
    struct Case {
        const char* url;
        bool paid;
    };
    // Only the exact result=0 counts as paid; an extra parameter or a missing result is a failure.
    const Case table[] = {
        {"vorlgame://pay?result=0", true},
        {"vorlgame://pay?result=1", false},
        {"vorlgame://pay?result=0&x=1", false},
        {"vorlgame://pay", false},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.url);
        pay();
        // Clears the toasts of earlier rows, which could otherwise satisfy this row's check.
        h.clearPosted();
        ASSERT_TRUE(PayHandOff::waitsFor(vc.get()));
        ui::Application::shared().handleOpenURL(c.url);
        h.idle();
        h.advance(0.5);
        EXPECT_EQ(popups(), c.paid ? 1 : 0);
        if (!c.paid) { EXPECT_TRUE(h.toastShown("支付失败")); }
        // Twice: the second finds nothing open.
        ui::Application::shared().handleOpenURL(c.url);
        h.idle();
        EXPECT_EQ(popups(), c.paid ? 1 : 0);
        if (c.paid) tapText("再充一笔");
        OutsideApps::reset();
        ui::Application::shared().handleOpenURL("vorlgame://pay?result=0");  // nothing open
        h.idle();
        EXPECT_EQ(popups(), 0);
    }
    // Four payments, one refresh: only the first row was paid, and neither repeated nor stray
    // returns ask for the balance.
    EXPECT_EQ(sent("get_user_info"), 1u);
}

TEST_F(PlatGoldChargeVCTest, TwoChargeScreensOnlyThePayingOneHearsItsReturn) {
    services::SecurePay::shared()->setInstalled(true);
    auto first = open();
    auto second = open();
    pay();
    EXPECT_FALSE(PayHandOff::waitsFor(first.get()));
    EXPECT_TRUE(PayHandOff::waitsFor(second.get()));
    ASSERT_TRUE(OutsideApps::answerNext(Outcome::Success, "securepay"));
    h.idle();
    h.advance(0.5);
    // Had both screens heard the return, there would be two pop-ups and two refreshes.
    EXPECT_EQ(popups(), 1);
    EXPECT_EQ(sent("get_user_info"), 1u);
}

TEST_F(PlatGoldChargeVCTest, ARefusedRefreshSignsOutAndTheNextChargeAsksForLogin) {
    services::SecurePay::shared()->setInstalled(true);
    h.reply("get_user_info", refused("请先登录", "no_login"));
    open();
    pay();
    OutsideApps::answerNext(Outcome::Success, "securepay");
    h.idle();
    h.advance(0.5);
    // The payment has succeeded, so the pop-up comes even though the refresh was refused and ended
    // the session.
    EXPECT_EQ(popups(), 1);
    EXPECT_FALSE(TempData::getuserdata());
    EXPECT_TRUE(h.shows("金币 5"));  // the old balance stays
    tapText("再充一笔");
    const auto orders = sent("pay_order");
    pay();
    // With no user left, the tap opens the login and sends no order.
    EXPECT_EQ(sent("pay_order"), orders);
    EXPECT_TRUE(login());
}

// A refresh that never gets an answer is only logged: the payment stands, the user stays signed in
// with the balance the screen had.
TEST_F(PlatGoldChargeVCTest, ALostRefreshKeepsTheUserAndTheOldBalance) {
    services::SecurePay::shared()->setInstalled(true);
    open();
    pay();
    ASSERT_EQ(sent("pay_order"), 1u);
    for (int line = 1; line <= 5; ++line) h.server().setFault(line, devserver::Fault{devserver::Fault::Kind::Refuse});
    ASSERT_TRUE(OutsideApps::answerNext(Outcome::Success, "securepay"));
    h.idle();
    h.advance(2);
    h.server().clearFaults();
    EXPECT_TRUE(h.logged("error"));
    EXPECT_EQ(popups(), 1);
    EXPECT_TRUE(h.shows("您充入了100平台币"));
    EXPECT_EQ(TempData::getuserdata(), user);
    EXPECT_EQ(user->pingtaibi, "5");
    EXPECT_TRUE(h.shows("金币 5"));
}

TEST_F(PlatGoldChargeVCTest, NoLoginOrderOpensLoginAndKeepsTheUser) {
    h.reply("pay_order", refused("请先登录", "no_login"));
    open();
    pay();
    h.advance(0.5);
    EXPECT_TRUE(h.toastShown("请先登录"));
    EXPECT_TRUE(login());
    // Unlike a refused refresh, a refused order opens the login without dropping the user.
    EXPECT_EQ(TempData::getuserdata(), user);
}

TEST_F(PlatGoldChargeVCTest, TheButtonWaitsForTheOrderAndABadOrderIsNotHandedOver) {
    services::SecurePay::shared()->setInstalled(true);
    // The "&" in the order number would be read as a separator in the companion's address, so this
    // order must not be passed on.
    h.reply("pay_order", ok(Json{{"out_trade_no", "QZ&1"}, {"wx_url", "https://pay.quenzo.test/wx"}}));
    open();
    throttle();
    auto btn = button("确认支付");
    // Tapped directly, not through pay(), to catch the button while the reply is still
    // outstanding. The second tap below must not add an order.
    ui::Automation::tap(btn);
    EXPECT_FALSE(btn->isEnabled());
    ui::Automation::tap(btn);
    h.idle();
    h.advance(0.5);
    EXPECT_EQ(sent("pay_order"), 1u);
    EXPECT_TRUE(btn->isEnabled());
    EXPECT_TRUE(h.toastShown("支付失败"));
    EXPECT_EQ(services::SecurePay::shared()->paymentsAsked(), 0);

    h.reply("pay_order", ok(Json{{"pay_str", ""}}));
    tapText("支付宝支付");
    pay();
    // Alipay follows the same rule: an unusable order leaves nothing pending, and the button comes
    // back.
    EXPECT_TRUE(OutsideApps::pending().empty());
    EXPECT_TRUE(btn->isEnabled());
}

}  // namespace
