#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/Log.h"
#include "platform/foundation/MainLoop.h"
#include "platform/services/Alipay.h"
#include "platform/services/Analytics.h"
#include "platform/services/OutsideApps.h"
#include "platform/services/PushClient.h"
#include "platform/services/QQ.h"
#include "platform/services/Reachability.h"
#include "platform/services/WeChat.h"

using namespace services;

namespace {

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        foundation::MainLoop::main().reset(true);
        OutsideApps::reset();
        WeChat::shared().reset();
        QQ::shared().reset();
        Alipay::shared().reset();
        PushClient::shared().reset();
        Analytics::shared().reset();
        Reachability::shared().reset();
        // The outside apps return to us through this app's open-URL entry.
        OutsideApps::setReturnToApp([this](const std::string& url) {
            opened.push_back(url);
            if (url.rfind("wxdemo://", 0) == 0) return WeChat::shared().handleOpenURL(url, &wechatDelegate);
            if (url.rfind("tencent42://", 0) == 0) return QQ::shared().handleOpenURL(url, &qqDelegate);
            if (url.find("://safepay/") != std::string::npos) {
                Alipay::shared().processOrderWithPaymentResult(url, [this](const Json& r) { standby.push_back(r); });
                return true;
            }
            return false;
        });
        foundation::setLogSink([this](const std::string& l) { logs.push_back(l); });
    }
    void TearDown() override {
        foundation::setLogSink(nullptr);
        OutsideApps::reset();
    }

    struct WeChatRecorder : WeChatDelegate {
        std::vector<WeChatResponse> got;
        void onResp(const WeChatResponse& r) override { got.push_back(r); }
    } wechatDelegate;
    struct QQRecorder : QQDelegate {
        std::vector<QQResponse> got;
        void onResp(const QQResponse& r) override { got.push_back(r); }
    } qqDelegate;
    std::vector<std::string> opened;
    std::vector<Json> standby;
    std::vector<std::string> logs;
};

TEST_F(ServicesTest, WeChatShareAnswersThroughTheReturnUrl) {
    ASSERT_TRUE(WeChat::shared().registerApp("wxdemo"));
    WeChatSendRequest req;
    req.scene = 1;
    req.message.title = "t";
    req.message.webpageUrl = "http://x";
    EXPECT_TRUE(WeChat::shared().sendReq(req));
    ASSERT_EQ(OutsideApps::pending().size(), 1u);
    EXPECT_EQ(OutsideApps::pending()[0].app, "wechat");
    EXPECT_TRUE(OutsideApps::answerNext(Outcome::Cancel));
    ASSERT_EQ(wechatDelegate.got.size(), 1u);
    EXPECT_EQ(wechatDelegate.got[0].kind, WeChatResponse::Kind::SendMessage);
    EXPECT_EQ(wechatDelegate.got[0].errCode, WeChat::kCancelled);
    ASSERT_EQ(opened.size(), 1u);
    // The same return URL a second time is not an answer any more.
    EXPECT_FALSE(WeChat::shared().handleOpenURL(opened[0], &wechatDelegate));
    EXPECT_FALSE(WeChat::shared().handleOpenURL("other://resp?id=1", &wechatDelegate));
}

TEST_F(ServicesTest, WeChatScriptedAnswersAndPayments) {
    WeChat::shared().registerApp("wxdemo");
    OutsideApps::script("wechat", Outcome::Success);
    OutsideApps::script("wechat", Outcome::Failure);
    EXPECT_TRUE(WeChat::shared().sendReq({}));
    EXPECT_TRUE(WeChat::shared().sendPay({}));
    EXPECT_TRUE(wechatDelegate.got.empty());  // answered after the hand-off returns
    foundation::MainLoop::main().runUntilIdle();
    ASSERT_EQ(wechatDelegate.got.size(), 2u);
    EXPECT_EQ(wechatDelegate.got[0].errCode, 0);
    EXPECT_EQ(wechatDelegate.got[1].kind, WeChatResponse::Kind::Pay);
    EXPECT_EQ(wechatDelegate.got[1].errCode, WeChat::kFailed);
}

TEST_F(ServicesTest, WeChatMissingOrUnregisteredSendsNothing) {
    EXPECT_FALSE(WeChat::shared().sendReq({}));  // not registered
    WeChat::shared().registerApp("wxdemo");
    WeChat::shared().setInstalled(false);
    EXPECT_FALSE(WeChat::shared().isWXAppInstalled());
    EXPECT_FALSE(WeChat::shared().isWXAppSupportApi());
    EXPECT_FALSE(WeChat::shared().sendReq({}));
    WeChat::shared().setInstalled(true);
    WeChat::shared().setSupportsApi(false);
    EXPECT_TRUE(WeChat::shared().isWXAppInstalled());
    EXPECT_FALSE(WeChat::shared().isWXAppSupportApi());
    EXPECT_TRUE(OutsideApps::pending().empty());
}

TEST_F(ServicesTest, ChooserSheetAnswersOnce) {
    WeChat::shared().registerApp("wxdemo");
    std::vector<Question> asked;
    OutsideApps::setChooser([&](const Question& q) { asked.push_back(q); });
    WeChat::shared().sendReq({});
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].title, "微信好友分享");
    asked[0].answer(Outcome::Success);
    asked[0].answer(Outcome::Failure);
    ASSERT_EQ(wechatDelegate.got.size(), 1u);
    EXPECT_EQ(wechatDelegate.got[0].errCode, 0);
}

TEST_F(ServicesTest, QQSendResultsAndAnswers) {
    QQNewsObject news{"http://x", "t", "d", "http://i", 1};
    EXPECT_EQ(QQ::shared().sendReq(news), QQ::kNotRegistered);
    auto reg = QQ::shared().registerApp("42");
    ASSERT_TRUE(reg);
    EXPECT_EQ(QQ::shared().sendReq(news), QQ::kSent);
    EXPECT_EQ(OutsideApps::pending().at(0).title, "QQ空间分享");
    OutsideApps::answerNext(Outcome::Success, "qq");
    ASSERT_EQ(qqDelegate.got.size(), 1u);
    EXPECT_EQ(qqDelegate.got[0].type, QQResponse::kSendMessage);
    EXPECT_EQ(qqDelegate.got[0].result, "0");

    QQ::shared().setInstalled(false);
    EXPECT_EQ(QQ::shared().sendReq(news), QQ::kNotInstalled);
    QQ::shared().setInstalled(true);
    QQ::shared().setNextSendResult(QQ::kApiNotSupported);
    EXPECT_EQ(QQ::shared().sendReq(news), QQ::kApiNotSupported);
    EXPECT_EQ(QQ::shared().sendReq({}), QQ::kParamError);
    // The registration lasts as long as a holder keeps it.
    reg.reset();
    EXPECT_FALSE(QQ::shared().isRegistered());
    EXPECT_EQ(QQ::shared().sendReq(news), QQ::kNotRegistered);
}

TEST_F(ServicesTest, AlipayResultReachesThePayingCallOrTheStandby) {
    std::vector<Json> results;
    Alipay::shared().payOrder("signed-order", "vorlgame", [&](const Json& r) { results.push_back(r); });
    OutsideApps::answerNext(Outcome::Success);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0]["resultStatus"], "9000");
    EXPECT_NE(opened.at(0).find("vorlgame://safepay/"), std::string::npos);

    Alipay::shared().payOrder("signed-order", "vorlgame", [&](const Json& r) { results.push_back(r); });
    Alipay::shared().dropWaitingCallbacks();
    OutsideApps::answerNext(Outcome::Cancel);
    EXPECT_EQ(results.size(), 1u);
    ASSERT_EQ(standby.size(), 1u);
    EXPECT_EQ(standby[0]["resultStatus"], "6001");
    EXPECT_EQ(Alipay::shared().ordersSent(), 2);
    // A hand-back naming no payment does nothing.
    Alipay::shared().processOrderWithPaymentResult("vorlgame://safepay/?id=999", [&](const Json& r) { standby.push_back(r); });
    EXPECT_EQ(standby.size(), 1u);
}

TEST_F(ServicesTest, PushClientStartsWithItsSettingsAndDelivers) {
    struct Rec : PushDelegate {
        std::vector<std::string> ids, payloads;
        void onRegisterClient(const std::string& id) override { ids.push_back(id); }
        void onReceivePayload(const std::string& p, const std::string&, const std::string&, bool,
                              const std::string&) override {
            payloads.push_back(p);
        }
    };
    auto rec = std::make_shared<Rec>();
    auto& push = PushClient::shared();
    push.start("", "key", "secret", rec);
    EXPECT_FALSE(push.isStarted());
    EXPECT_FALSE(push.deliverPayload("{}", "t", "m"));
    push.start("app-id-value", "key-value-1234", "secret-value-5678", rec);
    EXPECT_TRUE(push.isStarted());
    foundation::MainLoop::main().runUntilIdle();
    ASSERT_EQ(rec->ids.size(), 1u);
    EXPECT_EQ(rec->ids[0].size(), 32u);
    EXPECT_EQ(push.clientId(), rec->ids[0]);
    EXPECT_TRUE(push.deliverPayload("{\"page_type\":5}", "t1", "m1"));
    EXPECT_EQ(rec->payloads, std::vector<std::string>{"{\"page_type\":5}"});
    push.setBadge(3);
    EXPECT_EQ(push.badge(), 3);
    EXPECT_TRUE(push.sendFeedbackMessage(90001, "t1", "m1"));
    ASSERT_EQ(push.feedbacks().size(), 1u);
    EXPECT_EQ(push.feedbacks()[0].taskId, "t1");
    for (const auto& l : logs) {
        EXPECT_EQ(l.find("key-value"), std::string::npos);
        EXPECT_EQ(l.find("secret-value"), std::string::npos);
    }
}

TEST_F(ServicesTest, PushRegistrationAsksWhenSomeoneAnswers) {
    struct Rec : PushDelegate {
        std::vector<std::string> ids;
        void onRegisterClient(const std::string& id) override { ids.push_back(id); }
    };
    auto rec = std::make_shared<Rec>();
    auto& push = PushClient::shared();
    // A scripted failure: started, but the push server gives no client id.
    OutsideApps::script("push", Outcome::Failure);
    push.start("app-id-value", "key-value-1234", "secret-value-5678", rec);
    foundation::MainLoop::main().runUntilIdle();
    EXPECT_TRUE(push.isStarted());
    EXPECT_TRUE(rec->ids.empty());
    EXPECT_TRUE(push.clientId().empty());
    EXPECT_EQ(logs, std::vector<std::string>{"push client not registered: failure"});
    // With a chooser the question is "推送服务注册"; success brings the id.
    push.reset();
    std::vector<Question> asked;
    OutsideApps::setChooser([&](const Question& q) { asked.push_back(q); });
    push.start("app-id-value", "key-value-1234", "secret-value-5678", rec);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].app, "push");
    EXPECT_EQ(asked[0].title, "推送服务注册");
    asked[0].answer(Outcome::Success);
    ASSERT_EQ(rec->ids.size(), 1u);
    EXPECT_EQ(push.clientId(), rec->ids[0]);
    // Nobody to answer (tests, headless runs): no question, the id comes on the next turn.
    push.reset();
    OutsideApps::setChooser(nullptr);
    push.start("app-id-value", "key-value-1234", "secret-value-5678", rec);
    EXPECT_TRUE(OutsideApps::pending().empty());
    foundation::MainLoop::main().runUntilIdle();
    EXPECT_EQ(rec->ids.size(), 2u);
}

// A chooser that asks only about some apps: the others get their usual answer by themselves, a
// scripted answer still comes first, and a share still waits for the chooser.
TEST_F(ServicesTest, AChooserOfSomeAppsLeavesTheOthersToAnswerThemselves) {
    struct Rec : PushDelegate {
        std::vector<std::string> ids;
        void onRegisterClient(const std::string& id) override { ids.push_back(id); }
    };
    auto rec = std::make_shared<Rec>();
    auto& push = PushClient::shared();
    std::vector<Question> asked;
    OutsideApps::setChooser([&](const Question& q) { asked.push_back(q); },
                            [](const std::string& app) { return app != "push"; });
    EXPECT_TRUE(OutsideApps::willAnswer("push"));
    push.start("app-id-value", "key-value-1234", "secret-value-5678", rec);
    EXPECT_TRUE(rec->ids.empty());  // the answer comes later, as from the other side
    foundation::MainLoop::main().runUntilIdle();
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(OutsideApps::pending().empty());
    ASSERT_EQ(rec->ids.size(), 1u);
    EXPECT_EQ(push.clientId(), rec->ids[0]);

    push.reset();
    OutsideApps::script("push", Outcome::Failure);
    push.start("app-id-value", "key-value-1234", "secret-value-5678", rec);
    foundation::MainLoop::main().runUntilIdle();
    EXPECT_TRUE(push.clientId().empty());
    EXPECT_EQ(rec->ids.size(), 1u);

    ASSERT_TRUE(WeChat::shared().registerApp("wxdemo"));
    EXPECT_TRUE(WeChat::shared().sendReq({}));
    foundation::MainLoop::main().runUntilIdle();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].app, "wechat");
    EXPECT_TRUE(wechatDelegate.got.empty());
    asked[0].answer(Outcome::Cancel);
    ASSERT_EQ(wechatDelegate.got.size(), 1u);
    EXPECT_EQ(wechatDelegate.got[0].errCode, WeChat::kCancelled);
}

TEST_F(ServicesTest, AnalyticsNeedsAKeyAndRecordsEvents) {
    auto& a = Analytics::shared();
    a.event("early");
    a.start();
    EXPECT_FALSE(a.isStarted());
    a.setAppKey("0123456789abcdef01234567");
    a.setChannelId("7");
    a.setLogEnabled(true);
    a.start();
    a.event("updateFailedCount");
    EXPECT_TRUE(a.isStarted());
    EXPECT_EQ(a.events(), std::vector<std::string>{"updateFailedCount"});
    for (const auto& l : logs) EXPECT_EQ(l.find("0123456789abcdef"), std::string::npos);
}

TEST(ReturnTicketTest, ReadsOnlyAWholeNumber) {
    EXPECT_EQ(returnTicket("a://b?id=12"), 12u);
    EXPECT_EQ(returnTicket("a://b?x=1&id=3"), 3u);
    EXPECT_FALSE(returnTicket("a://b?id=1x"));
    EXPECT_FALSE(returnTicket("a://b?id="));
    EXPECT_FALSE(returnTicket("a://b"));
}

}  // namespace
