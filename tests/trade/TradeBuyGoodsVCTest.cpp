// Buying a listing: the screen and its rules overlay, both payment roads to the outside-app
// stand-ins (paid, cancelled, failed), the companion's returns, the held button, orders that cannot
// be handed over, refusals of the order and of the cancel, the opener's callback and the success page.
#include "TradeFixture.h"
#include "game/GameDetailVC.h"
#include "game/H5GameDetailVC.h"
#include "game/MobGameDetailVC.h"
#include "platform/services/Alipay.h"
#include "platform/services/OutsideApps.h"
#include "platform/services/SecurePay.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "shell/StandIns.h"
#include "trade/TradeBuyGoodsSuccessVC.h"
#include "trade/TradeBuyGoodsVC.h"
#include "trade/TradeRuleView2.h"
#include "welfare/PayHandOff.h"

using services::OutsideApps;
using services::Outcome;
using trade::ok;
using trade::refused;

namespace {

// The two orders carry different numbers, so a later cancel shows which road it belongs to.
// Alipay's order has an order string to hand over, WeChat's a web address.
const Json kAlipayOrder = {{"out_trade_no", "QZT1"}, {"pay_str", "app_id=1&biz_content=QZT1&sign=SIGNED"}};
const Json kWeChatOrder = {{"out_trade_no", "QZT4"}, {"wx_url", "https://pay.quenzo.test/wx?o=QZT4"}};

class TradeBuyGoodsVCTest : public TradeFixture {
protected:
    // Runs after the base set-up, so the two replies below are the defaults for a signed-in user.
    // A test that needs another answer calls h.reply again for the same name.
    void SetUp() override {
        TradeFixture::SetUp();
        user = signIn();
        // The reply is a function, so the road is read from each request: pay_type "1" gets the
        // Alipay order, any other value the WeChat one. A test can then switch rows without
        // scripting a new reply.
        h.reply("trade_goods_order", [](const devserver::RecordedRequest& r) {
            return ok(r.value("pay_type") == "1" ? kAlipayOrder : kWeChatOrder);
        });
        h.reply("trade_pay_cancel", ok(""));
    }
    // The defaults are what the checks look for: gid 57 comes back in the order request, price 68
    // shows as "￥68" and "-68", and gameid 1001 reaches the download's detail screen. gameType
    // matters only to the success page's download test.
    static std::shared_ptr<GoodsModel> listing(int gid = 57, int gameType = 1) {
        return GoodsModel::modelWithDict(Json{{"gid", gid},
                                              {"goods_status", 3},
                                              {"gameid", "1001"},
                                              {"gamename", "星河战纪"},
                                              {"game_type", gameType},
                                              {"goods_title", "满级战神号"},
                                              {"goods_price", 68}});
    }
    // Model, picture and overlay flag are set before the push, so the screen has them when it
    // appears. The callback is set after it, which is early enough because it is called only once
    // a payment succeeds.
    std::shared_ptr<TradeBuyGoodsVC> open(int showAlert = 0, std::shared_ptr<GoodsModel> goods = listing()) {
        auto vc = std::make_shared<TradeBuyGoodsVC>();
        vc->setGoodsModel(std::move(goods));
        vc->setPic("http://p/cover.png");
        vc->setIs_showAlert(showAlert);
        push(vc);
        vc->setBuySuccess([this] { ++bought; });
        return vc;
    }
    // Gives null when there is no container or when the top screen is of another class, so the
    // result also serves as a yes-or-no check of which screen is on show.
    template <class T>
    std::shared_ptr<T> top() {
        auto n = nav();
        return n ? std::dynamic_pointer_cast<T>(n->topViewController()) : nullptr;
    }
    // Only sends the order. The payment stays open until answer() or a return address ends it, so
    // a test can look at the state in between.
    void pay() {
        throttle();
        tapId("TradeBuyGoodsVC.pay");
    }
    // Fails unless a request to the named app is waiting. A failed ASSERT leaves only this helper,
    // and the test goes on with its next line.
    void answer(Outcome outcome, const std::string& app) {
        ASSERT_TRUE(OutsideApps::answerNext(outcome, app)) << app;
        settle();
    }
    std::shared_ptr<ui::Button> payButton() { return std::dynamic_pointer_cast<ui::Button>(byId("TradeBuyGoodsVC.pay")); }
    // Looked up anew on each call, so it turns null once the overlay has gone. A test that wants
    // the overlay's own buttons keeps the pointer from one call.
    std::shared_ptr<TradeRuleView2> rules() {
        return std::dynamic_pointer_cast<TradeRuleView2>(ui::Automation::first(ui::Automation::findByIdentifier("TradeRuleView2")));
    }
    // Requests count from 0, so with two cancels sent the last is number 1. At least one cancel
    // must have been sent before the call.
    std::string lastCancel() const { return asked("trade_pay_cancel", "orderid", sent("trade_pay_cancel") - 1); }
    // A login screen on show is closed first, then the stack is cut to its root, so the next case
    // in a loop does not start on top of the last one's screens.
    void backToRoot() {
        if (auto login = LoginVC::current()) login->back();
        settle();
        nav()->popToRoot(false);
        settle();
    }

    // A person signing in on the login screen on show.
    void signInOnLoginScreen() {
        h.reply("login", ok(Json{{"username", "alice"}, {"auth", "auth-1"}, {"token", "tk2"}, {"uid", 7}, {"mob", ""}}));
        // Each pair is a field's identifier and the text typed into it. The field is tapped first
        // because typing goes to the field that has the focus.
        for (auto [id, text] : {std::pair{"LoginVC.account", "alice"}, std::pair{"LoginVC.password", "secret1"}}) {
            auto f = byId(id);
            ASSERT_TRUE(f) << id;
            ui::Automation::tap(f);
            ui::Automation::type(text);
            h.idle();
        }
        ASSERT_TRUE(h.tap("登录"));
        settle(1);
    }

    // Kept to compare with the stored user: a plain refusal must leave this same object in place,
    // while an expired login clears it.
    std::shared_ptr<UserModel> user;
    // Counts calls of the callback that open() sets. It starts at 0 for each test, but tests that
    // loop over cases have to reset it themselves.
    int bought = 0;
};

TEST_F(TradeBuyGoodsVCTest, LaysOutTheListingThePayRowsAndTheTips) {
    auto vc = open();
    for (const char* t : {"购买商品", "商品信息", "满级战神号", "星河战纪", "订单有效支付时间15分钟", "支付宝支付", "微信支付",
                          "-68", "温馨提示", "1.角色信息已通过APP官方审验；", "确认支付"})
        EXPECT_TRUE(h.shows(t)) << t;
    // Alipay is chosen from the start, and there is no order number until an order has been
    // answered. The pay_type values, 1 and 4, are the ones the order request carries.
    EXPECT_EQ(vc->numLab->text(), "￥68");
    EXPECT_EQ(vc->pay_type, 1);
    EXPECT_EQ(vc->out_trade_no, "");
    // Alipay chosen: the tick and the amount in its row; WeChat takes them over.
    EXPECT_EQ(vc->tickImg->superview(), vc->zfbBtn);
    EXPECT_EQ(vc->payNumLab->superview(), vc->zfbBtn);
    // There is one tick and one amount label, moved between the rows, so their superview tells
    // which road is chosen.
    tapId("TradeBuyGoodsVC.wx");
    EXPECT_EQ(vc->pay_type, 4);
    EXPECT_EQ(vc->tickImg->superview(), vc->wxBtn);
    EXPECT_EQ(vc->payNumLab->superview(), vc->wxBtn);
    throttle();
    tapId("TradeBuyGoodsVC.zfb");
    EXPECT_EQ(vc->pay_type, 1);
    EXPECT_EQ(vc->tickImg->superview(), vc->zfbBtn);
    // "不支持退货" in red in the last tip, the rest grey.
    auto tip = std::dynamic_pointer_cast<ui::Label>(ui::Automation::first(ui::Automation::findByText("4.购买后不支持退货。")));
    // Positions count characters, not bytes: "4.购买后" fills 0 to 4, "不支持退货" 5 to 9 and the full
    // stop is 10. The four checks below sit on both sides of each colour change.
    ASSERT_TRUE(tip && tip->attributedText());
    EXPECT_EQ(tip->attributedText()->attributesAt(4).color, ui::Color::fromHex(0x999999));
    EXPECT_EQ(tip->attributedText()->attributesAt(5).color, ui::Color::fromHex(0xFF0000));
    EXPECT_EQ(tip->attributedText()->attributesAt(9).color, ui::Color::fromHex(0xFF0000));
    EXPECT_EQ(tip->attributedText()->attributesAt(10).color, ui::Color::fromHex(0x999999));
    // Without the overlay flag there are no rules.
    EXPECT_FALSE(rules());
    // Opening the screen and switching between the rows must not create an order.
    EXPECT_EQ(sent("trade_goods_order"), 0u);
}

TEST_F(TradeBuyGoodsVCTest, RulesOverlayNeedsTheTickBeforeItGoes) {
    // Only the value 1 brings up the overlay; 2 shows that other non-zero values do not.
    for (int flag : {0, 2}) {
        open(flag);
        EXPECT_FALSE(rules()) << flag;
        backToRoot();
    }
    open(1);
    auto r = rules();
    ASSERT_TRUE(r);
    // Over the navigation container, its bar and back button included.
    EXPECT_EQ(r->superview(), nav()->view());
    EXPECT_EQ(r->frame(), nav()->view()->bounds());
    EXPECT_FALSE(r->knowBtn->isEnabled());
    // A tap on the disabled button must leave the overlay where it is.
    tapId("TradeRuleView2.know");
    EXPECT_TRUE(rules());
    tapId("TradeRuleView2.tick");
    EXPECT_TRUE(r->knowBtn->isEnabled());
    EXPECT_EQ(r->tickImg->displayedImageNames(), std::vector<std::string>{"zrv_tra_tick"});
    throttle();
    tapId("TradeRuleView2.tick");
    EXPECT_FALSE(r->knowBtn->isEnabled());
    EXPECT_EQ(r->tickImg->displayedImageNames(), std::vector<std::string>{"zrv_tra_untick1"});
    throttle();
    // The second tap took the tick away, so a third is needed before the button can close the
    // overlay.
    tapId("TradeRuleView2.tick");
    tapId("TradeRuleView2.know");
    EXPECT_FALSE(rules());
    EXPECT_EQ(sent("trade_goods_order"), 0u);
}

TEST_F(TradeBuyGoodsVCTest, BothRoadsPaidCancelledFailed) {
    // Without the companion installed, the WeChat cases would end at the offer to install it and
    // there would be nothing to answer.
    services::SecurePay::shared()->setInstalled(true);
    struct Case {
        const char* road;  // "alipay" or "securepay"
        Outcome outcome;
        bool paid;
    };
    const Case cases[] = {
        {"alipay", Outcome::Success, true},     {"alipay", Outcome::Cancel, false},
        {"alipay", Outcome::Failure, false},    {"securepay", Outcome::Success, true},
        {"securepay", Outcome::Cancel, false},  {"securepay", Outcome::Failure, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.road) + " " + services::outcomeName(c.outcome));
        const bool alipay = std::string(c.road) == "alipay";
        bought = 0;
        // The records are cleared for each case, so the counts and the request number 0 below
        // refer to this case alone.
        h.server().clearRequests();
        auto vc = open();
        if (!alipay) tapId("TradeBuyGoodsVC.wx");
        pay();
        ASSERT_EQ(sent("trade_goods_order"), 1u);
        EXPECT_EQ(asked("trade_goods_order", "gid", 0), "57");
        EXPECT_EQ(asked("trade_goods_order", "pay_type", 0), alipay ? "1" : "4");
        EXPECT_EQ(vc->out_trade_no, alipay ? "QZT1" : "QZT4");
        // The companion is opened with the order number, the payment address and the scheme it
        // returns by, joined with "&". The scheme is the one the return addresses in the next test
        // begin with.
        if (!alipay) {
            EXPECT_EQ(ui::Application::shared().openedURLs().back(),
                      "KWMPRAX://info=QZT4&https://pay.quenzo.test/wx?o=QZT4&vorlgame");
        }
        answer(c.outcome, c.road);
        EXPECT_EQ(bought, c.paid ? 1 : 0);
        if (c.paid) {
            auto done = top<TradeBuyGoodsSuccessVC>();
            ASSERT_TRUE(done);
            // The success page gets the buy screen's own model, which its download button relies
            // on for the game.
            EXPECT_EQ(done->goodsModel, vc->goodsModel);
            EXPECT_EQ(sent("trade_pay_cancel"), 0u);
            // The buy screen stays under the success page.
            EXPECT_EQ(nav()->viewControllers().at(nav()->viewControllers().size() - 2), vc);
        } else {
            EXPECT_TRUE(h.toastShown("支付失败"));
            EXPECT_TRUE(top<TradeBuyGoodsVC>());
            ASSERT_EQ(sent("trade_pay_cancel"), 1u);
            EXPECT_EQ(lastCancel(), alipay ? "QZT1" : "QZT4");
        }
        // After a paid case the success page is on top and the button may not be found, so null is
        // accepted. Where it is found, it must be enabled again.
        EXPECT_TRUE(payButton() == nullptr || payButton()->isEnabled());
        backToRoot();
    }
    // Order values never reach the console.
    EXPECT_FALSE(h.logged("QZT1"));
    EXPECT_FALSE(h.logged("QZT4"));
    EXPECT_FALSE(h.logged("SIGNED"));
    EXPECT_FALSE(h.logged("pay.quenzo.test"));
}

TEST_F(TradeBuyGoodsVCTest, CompanionReturnsCountOnlyForThePaymentUnderWay) {
    services::SecurePay::shared()->setInstalled(true);
    struct Case {
        const char* url;
        bool paid;
    };
    // Only the exact address ending in "result=0" counts as paid. An added parameter or no result
    // at all is taken as a failure, and that cancels the order.
    const Case cases[] = {
        {"vorlgame://pay?result=0", true},
        {"vorlgame://pay?result=1", false},
        {"vorlgame://pay?result=0&x=1", false},
        {"vorlgame://pay", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        bought = 0;
        h.server().clearRequests();
        auto vc = open();
        // None open yet: a return changes nothing and cancels nothing.
        ui::Application::shared().handleOpenURL(c.url);
        settle();
        EXPECT_EQ(bought, 0);
        EXPECT_EQ(sent("trade_pay_cancel"), 0u);
        EXPECT_TRUE(top<TradeBuyGoodsVC>());

        tapId("TradeBuyGoodsVC.wx");
        pay();
        // This is what sets the next return apart from the one above: the screen is now registered
        // as waiting, so the same address has an effect.
        ASSERT_TRUE(PayHandOff::waitsFor(vc.get()));
        ui::Application::shared().handleOpenURL(c.url);
        settle();
        EXPECT_EQ(bought, c.paid ? 1 : 0);
        EXPECT_EQ(static_cast<bool>(top<TradeBuyGoodsSuccessVC>()), c.paid);
        EXPECT_EQ(sent("trade_pay_cancel"), c.paid ? 0u : 1u);
        if (!c.paid) { EXPECT_TRUE(h.toastShown("支付失败")); }
        // Twice: the second finds nothing open.
        ui::Application::shared().handleOpenURL(c.url);
        settle();
        EXPECT_EQ(bought, c.paid ? 1 : 0);
        EXPECT_EQ(sent("trade_pay_cancel"), c.paid ? 0u : 1u);
        // The return came through handleOpenURL and not through answerNext, so the request to the
        // companion is still waiting. It is dropped here so that it does not reach the next case.
        OutsideApps::reset();
        backToRoot();
    }
}

TEST_F(TradeBuyGoodsVCTest, MissingCompanionIsOfferedAndDecliningLeavesTheOrderOpen) {
    // The companion is not installed in this test, so the WeChat road first leads to the offer.
    open();
    tapId("TradeBuyGoodsVC.wx");
    pay();
    auto offer = alert();
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->alertTitle(), "提示");
    EXPECT_EQ(offer->message(), "请安装微信安全支付控件并信任");
    ASSERT_TRUE(h.tap("取消"));
    settle();
    EXPECT_FALSE(alert());
    // Declining is not a failed payment: the order is left open, no cancel is sent, and the button
    // can be used again at once.
    EXPECT_EQ(sent("trade_pay_cancel"), 0u);
    EXPECT_TRUE(payButton()->isEnabled());

    pay();
    ASSERT_TRUE(h.tap("确认"));
    settle();
    EXPECT_EQ(ui::Application::shared().openedURLs().back(),
              "itms-services://?action=download-manifest&url=https://www.quenzo.test/vadmo/ulbe/zrv/ulbe.plist");
    // Answering the install request makes the companion available but does not resume the order
    // that led to it, so the payment needs a new order.
    answer(Outcome::Success, "securepay-install");
    EXPECT_EQ(sent("trade_pay_cancel"), 0u);
    // One order from the declined offer and one from the accepted offer; the third comes with the
    // pay() below.
    EXPECT_EQ(sent("trade_goods_order"), 2u);
    // Installed: the next order goes to the companion.
    pay();
    answer(Outcome::Success, "securepay");
    EXPECT_EQ(bought, 1);
}

TEST_F(TradeBuyGoodsVCTest, TheButtonIsHeldUnderAnOrder) {
    // Alipay: held from the order until Alipay answers.
    open();
    throttle();
    auto btn = payButton();
    // Tapped directly and not through pay(), because the button has to be checked before the
    // order's reply arrives.
    ui::Automation::tap(btn);
    EXPECT_FALSE(btn->isEnabled());
    h.advance(2.1);
    ui::Automation::tap(btn);
    settle();
    EXPECT_EQ(sent("trade_goods_order"), 1u);
    // The order has reached Alipay once, but the button stays disabled because Alipay has not
    // answered. The reply alone does not release it on this road.
    EXPECT_EQ(services::Alipay::shared().ordersSent(), 1);
    EXPECT_FALSE(btn->isEnabled());
    throttle();
    ui::Automation::tap(btn);
    settle();
    EXPECT_EQ(sent("trade_goods_order"), 1u);
    answer(Outcome::Cancel, "alipay");
    EXPECT_TRUE(btn->isEnabled());
    // WeChat: held until the order's reply; then a new order replaces the number, and a later
    // cancel names the newer one.
    services::SecurePay::shared()->setInstalled(true);
    // The reply captures n by reference and numbers the orders QZW1, QZW2, so n must live as long
    // as orders are sent.
    int n = 0;
    h.reply("trade_goods_order", [&n](const devserver::RecordedRequest&) {
        ++n;
        return ok(Json{{"out_trade_no", "QZW" + std::to_string(n)}, {"wx_url", "https://pay.quenzo.test/wx"}});
    });
    // The cancelled Alipay payment left the same screen on top, so the road is switched there and
    // btn still points to its button.
    auto vc = top<TradeBuyGoodsVC>();
    tapId("TradeBuyGoodsVC.wx");
    throttle();
    ui::Automation::tap(btn);
    EXPECT_FALSE(btn->isEnabled());
    settle();
    EXPECT_TRUE(btn->isEnabled());
    pay();
    EXPECT_EQ(vc->out_trade_no, "QZW2");
    // Any result other than 0 is a failure, -1 included, so this return cancels the order under
    // way.
    ui::Application::shared().handleOpenURL("vorlgame://pay?result=-1");
    settle();
    EXPECT_EQ(lastCancel(), "QZW2");
}

TEST_F(TradeBuyGoodsVCTest, AnOrderLackingFieldsIsNotHandedOver) {
    services::SecurePay::shared()->setInstalled(true);
    struct Case {
        const char* name;
        int payType;
        Json data;
        const char* cancelled;  // the cancel's orderid; nullptr: none sent
    };
    // The expected cancel follows one rule: an order with a usable number that cannot be handed
    // over is cancelled under that number, and one without a usable number sends nothing, since
    // there is nothing to name.
    const Case cases[] = {
        {"alipay without a number", 1, {{"pay_str", "app_id=1"}}, nullptr},
        {"alipay without an order string", 1, {{"out_trade_no", "QZA"}, {"pay_str", ""}}, "QZA"},
        {"alipay order string not text", 1, {{"out_trade_no", "QZB"}, {"pay_str", 5}}, "QZB"},
        {"wechat without a number", 4, {{"wx_url", "https://pay.quenzo.test/wx"}}, nullptr},
        // A number that would change the cancel's parameters is neither handed over nor cancelled.
        {"alipay number with &", 1, {{"out_trade_no", "QZ&orderid=QZT9"}, {"pay_str", "app_id=1"}}, nullptr},
        {"wechat number with &", 4, {{"out_trade_no", "QZ&1"}, {"wx_url", "https://pay.quenzo.test/wx"}}, nullptr},
        {"wechat number with =", 4, {{"out_trade_no", "QZ=1"}, {"wx_url", "https://pay.quenzo.test/wx"}}, nullptr},
        {"wechat number with a blank", 4, {{"out_trade_no", "QZ 1"}, {"wx_url", "https://pay.quenzo.test/wx"}}, nullptr},
        {"wechat url not http", 4, {{"out_trade_no", "QZC"}, {"wx_url", "javascript:alert(1)"}}, "QZC"},
        {"wechat without a url", 4, {{"out_trade_no", "QZD"}}, "QZD"},
        {"data not a dictionary", 4, Json::array({1, 2}), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        h.server().clearRequests();
        h.reply("trade_goods_order", ok(c.data));
        open();
        if (c.payType == 4) tapId("TradeBuyGoodsVC.wx");
        pay();
        EXPECT_TRUE(h.toastShown("支付失败"));
        // These counters are not reset between cases, so zero here also means that no earlier case
        // handed anything over.
        EXPECT_EQ(services::Alipay::shared().ordersSent(), 0);
        EXPECT_EQ(services::SecurePay::shared()->paymentsAsked(), 0);
        EXPECT_TRUE(OutsideApps::pending().empty());
        EXPECT_TRUE(payButton()->isEnabled());
        if (c.cancelled) {
            ASSERT_EQ(sent("trade_pay_cancel"), 1u);
            EXPECT_EQ(lastCancel(), c.cancelled);
        } else {
            EXPECT_EQ(sent("trade_pay_cancel"), 0u);
        }
        backToRoot();
    }
}

TEST_F(TradeBuyGoodsVCTest, RefusedOrderToastsAndAnExpiredLoginAsksWithoutDelegate) {
    auto vc = open();
    pay();
    // Cancelled on purpose, so that the screen holds the number QZT1 before the refusals. A
    // refused order must not overwrite or clear it.
    answer(Outcome::Cancel, "alipay");
    ASSERT_EQ(vc->out_trade_no, "QZT1");
    h.reply("trade_goods_order", refused("商品已下架"));
    pay();
    EXPECT_TRUE(h.toastShown("商品已下架"));
    EXPECT_EQ(vc->out_trade_no, "QZT1");
    EXPECT_EQ(TempData::getuserdata(), user);
    EXPECT_FALSE(LoginVC::current());
    EXPECT_TRUE(payButton()->isEnabled());

    // The "no_login" state makes the difference: with it the stored user is cleared and the login
    // screen opens, where the refusal above showed only its toast.
    h.reply("trade_goods_order", refused("请先登录", "no_login"));
    pay();
    EXPECT_TRUE(h.toastShown("请先登录"));
    EXPECT_FALSE(TempData::getuserdata());
    auto login = LoginVC::current();
    ASSERT_TRUE(login);
    // No delegate means the buy screen is not told of the sign-in, so a refused order is not sent
    // again by itself.
    EXPECT_TRUE(login->delegate.expired());
    EXPECT_EQ(sent("trade_pay_cancel"), 1u);  // only the one after Alipay's cancel
}

TEST_F(TradeBuyGoodsVCTest, ExpiredLoginOnTheCancelCancelsAgainAfterSigningIn) {
    auto vc = open();

    // Only the cancel is refused. The order still succeeds, so there is a number, QZT1, to cancel
    // again later.
    h.reply("trade_pay_cancel", refused("请先登录", "no_login"));
    pay();
    answer(Outcome::Failure, "alipay");
    ASSERT_EQ(sent("trade_pay_cancel"), 1u);
    EXPECT_TRUE(h.toastShown("请先登录"));
    EXPECT_FALSE(TempData::getuserdata());
    auto login = LoginVC::current();
    ASSERT_TRUE(login);
    // The screen is cast to the delegate type before comparing, because with several base classes
    // the two addresses can differ for the same object.
    EXPECT_EQ(login->delegate.lock().get(), static_cast<LoginVCDelegate*>(vc.get()));

    // Signing in on the login screen sends the cancel again.
    h.reply("trade_pay_cancel", refused("订单不存在"));
    // The second cancel is refused without "no_login", so it ends in a toast and does not open the
    // login screen again.
    signInOnLoginScreen();
    EXPECT_TRUE(TempData::getuserdata());
    ASSERT_EQ(sent("trade_pay_cancel"), 2u);
    EXPECT_EQ(lastCancel(), "QZT1");
    EXPECT_TRUE(h.toastShown("订单不存在"));
    EXPECT_FALSE(LoginVC::current());
    // Once: a later sign-in with the screen as delegate sends nothing.
    TempData::setuserdata(nullptr);
    // The screen is made the delegate by hand here, so the count staying at 2 shows that the
    // pending cancel was used up by the first sign-in.
    LoginVC::presentFrom(vc, true);
    settle();
    signInOnLoginScreen();
    EXPECT_EQ(sent("trade_pay_cancel"), 2u);
}

TEST_F(TradeBuyGoodsVCTest, OnlyThePayingScreensOpenerHearsOfThePurchase) {
    services::SecurePay::shared()->setInstalled(true);
    int firstBought = 0, secondBought = 0;
    // Built without open(), which would make both screens count into the same variable. The gids
    // 11 and 12 tell the two apart.
    auto first = std::make_shared<TradeBuyGoodsVC>();
    first->setGoodsModel(listing(11));
    push(first);
    first->setBuySuccess([&firstBought] { ++firstBought; });
    auto second = std::make_shared<TradeBuyGoodsVC>();
    second->setGoodsModel(listing(12));
    push(second);
    second->setBuySuccess([&secondBought] { ++secondBought; });
    tapId("TradeBuyGoodsVC.wx");
    pay();
    EXPECT_EQ(asked("trade_goods_order", "gid", 0), "12");
    // The first screen is still on the stack below, but it has no payment under way and must not
    // take the companion's answer.
    EXPECT_FALSE(PayHandOff::waitsFor(first.get()));
    answer(Outcome::Success, "securepay");
    EXPECT_EQ(secondBought, 1);
    EXPECT_EQ(firstBought, 0);
    EXPECT_EQ(top<TradeBuyGoodsSuccessVC>()->goodsModel->gid, 12);

    // Without a callback the purchase still ends on the success page.
    nav()->popToRoot(false);
    settle();
    // No callback is set on this screen, so the success path has to work with an empty one.
    auto plain = std::make_shared<TradeBuyGoodsVC>();
    plain->setGoodsModel(listing(13));
    push(plain);
    pay();
    answer(Outcome::Success, "alipay");
    EXPECT_TRUE(top<TradeBuyGoodsSuccessVC>());
}

TEST_F(TradeBuyGoodsVCTest, SuccessPageDownloadsByKindAndReturnsToTheRoot) {
    struct Case {
        int gameType;
        const char* opens;  // nullptr: nothing
    };
    // Kinds 1 to 3 each open their own detail screen. 0 and 4 lie just outside that range and
    // leave the success page on top.
    const Case cases[] = {{1, "GameDetailVC"}, {2, "MobGameDetailVC"}, {3, "H5GameDetailVC"}, {0, nullptr}, {4, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gameType);
        auto page = std::make_shared<TradeBuyGoodsSuccessVC>();
        page->setGoodsModel(listing(57, c.gameType));
        push(page);
        for (const char* t : {"购买成功", "交易成功", "下载游戏", "返回"}) EXPECT_TRUE(h.shows(t)) << t;
        EXPECT_TRUE(h.shows("在游戏中登录购买时所用的账号", true));
        throttle();
        tapId("TradeBuyGoodsSuccessVC.download", 1);
        if (c.opens) {
            EXPECT_EQ(topClass(), c.opens);
            // One cast serves all three kinds, which holds only while the other two detail screens
            // derive from MobGameDetailVC.
            auto detail = std::dynamic_pointer_cast<MobGameDetailVC>(h.currentVC());
            ASSERT_TRUE(detail);
            EXPECT_EQ(detail->gameid, "1001");
        } else {
            EXPECT_EQ(topClass(), "TradeBuyGoodsSuccessVC");
        }
        nav()->popToRoot(false);
        settle();
    }
    // "返回" goes to the root of the stack, past the buy screen.
    open();
    auto page = std::make_shared<TradeBuyGoodsSuccessVC>();
    page->setGoodsModel(listing());
    push(page);
    throttle();
    tapId("TradeBuyGoodsSuccessVC.back", 1);
    // The stack held the root, the buy screen and the success page, so a size of 1 means that both
    // upper screens went, not just the top one.
    EXPECT_EQ(nav()->viewControllers().size(), 1u);
}

}  // namespace
