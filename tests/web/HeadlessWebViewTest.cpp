/*
 * Plays the part of the page against a headless web view and checks what the host side sees. A
 * followed link is first put to decidePolicy, if one is set, and a load then stays open until
 * finishLoad commits its address, whereas goBack commits at once. Script messages reach their
 * handler during the call, but script results wait for the main loop. That loop is shared by the
 * process, so the fixture resets it before each test.
 */
#include <gtest/gtest.h>

#include "platform/foundation/MainLoop.h"
#include "platform/web/HeadlessWebView.h"

using web::HeadlessWebView;
using web::NavigationAction;
using web::NavigationPolicy;

class HeadlessWebViewTest : public ::testing::Test {
protected:
    void SetUp() override { foundation::MainLoop::main().reset(true); }
};

TEST_F(HeadlessWebViewTest, CreateGivesTheStandInWithoutAWindow) {
    auto view = web::WebView::create(ui::Rect(0, 88, 375, 724));
    ASSERT_TRUE(view);
    // The factory returns the general type; newest() gives a test the same object with its
    // headless controls.
    EXPECT_EQ(HeadlessWebView::newest(), view);
    EXPECT_EQ(view->frame(), ui::Rect(0, 88, 375, 724));
}

TEST_F(HeadlessWebViewTest, LoadsFinishWhenThePageSaysSoAndKeepHistory) {
    auto view = HeadlessWebView::make({});
    std::vector<std::string> finished;
    view->onLoadFinished = [&](const std::string& url) { finished.push_back(url); };
    view->loadURL("http://a.test/1");
    EXPECT_TRUE(view->isLoading());
    // Starting a load does not change the address: it stays empty until finishLoad.
    EXPECT_EQ(view->url(), "");
    EXPECT_TRUE(view->finishLoad());
    EXPECT_EQ(view->url(), "http://a.test/1");
    EXPECT_FALSE(view->canGoBack());
    EXPECT_TRUE(view->followLink("http://a.test/2"));
    view->finishLoad();
    EXPECT_TRUE(view->canGoBack());
    view->goBack();
    // No finishLoad is needed after goBack: the address is already the old one, and onLoadFinished
    // has fired a third time.
    EXPECT_EQ(view->url(), "http://a.test/1");
    EXPECT_FALSE(view->canGoBack());
    EXPECT_EQ(finished, (std::vector<std::string>{"http://a.test/1", "http://a.test/2", "http://a.test/1"}));
    view->reload();
    view->finishLoad();
    // Going back to the first page and reloading it leaves one history entry, so neither step adds
    // one.
    EXPECT_EQ(view->history().size(), 1u);
    // The four are the first load, the link, the step back and the reload.
    EXPECT_EQ(view->navigationsRequested().size(), 4u);
    // Nothing is loading any more, so there is nothing to finish.
    EXPECT_FALSE(view->finishLoad());
}

TEST_F(HeadlessWebViewTest, NavigationDecisionCanRefuse) {
    auto view = HeadlessWebView::make({});
    std::vector<NavigationAction> asked;
    view->decidePolicy = [&](const NavigationAction& a) {
        asked.push_back(a);
        return a.url.rfind("http", 0) == 0 ? NavigationPolicy::Allow : NavigationPolicy::Cancel;
    };
    EXPECT_FALSE(view->followLink("weixin://pay"));
    EXPECT_FALSE(view->isLoading());
    EXPECT_TRUE(view->followLink("http://a.test/"));
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].kind, NavigationAction::Kind::Link);
    EXPECT_TRUE(asked[1].userGesture);
    // Refused addresses are recorded too, in the order they were asked for.
    EXPECT_EQ(view->navigationsRequested(), (std::vector<std::string>{"weixin://pay", "http://a.test/"}));
}

TEST_F(HeadlessWebViewTest, ScriptMessagesGoToTheNamedHandlerWithTheSendingPage) {
    auto view = HeadlessWebView::make({});
    view->loadURL("http://own.test/p");
    view->finishLoad();
    std::vector<web::ScriptMessage> got;
    view->addScriptMessageHandler("JumpAppAction", [&](const web::ScriptMessage& m) { got.push_back(m); });
    EXPECT_EQ(view->handlerNames(), std::vector<std::string>{"JumpAppAction"});
    EXPECT_TRUE(view->postMessage("JumpAppAction", "{\"page_type\":\"kefu\"}"));
    // The third argument names the sending page; without it the message carries the address of the
    // page now loaded, as got[0] shows.
    EXPECT_TRUE(view->postMessage("JumpAppAction", Json::object(), "http://other.test/"));
    // No handler has this name, so the message is not delivered and the call says so.
    EXPECT_FALSE(view->postMessage("wxPay", "x"));
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].pageURL, "http://own.test/p");
    EXPECT_EQ(got[0].body, Json("{\"page_type\":\"kefu\"}"));
    EXPECT_EQ(got[1].pageURL, "http://other.test/");
    view->removeScriptMessageHandler("JumpAppAction");
    EXPECT_FALSE(view->postMessage("JumpAppAction", "x"));
    EXPECT_TRUE(view->handlerNames().empty());
}

TEST_F(HeadlessWebViewTest, PageScriptAnswersLaterOnTheLoop) {
    auto view = HeadlessWebView::make({});
    // Answers with a result and an error text; an empty error goes with the good result, a null
    // result with the failure.
    view->setScriptResponder([](const std::string& s) {
        return s == "1+1" ? std::pair<Json, std::string>{2, ""} : std::pair<Json, std::string>{nullptr, "ReferenceError"};
    });
    std::vector<std::pair<Json, std::string>> answers;
    view->evaluateJavaScript("1+1", [&](const Json& r, const std::string& e) { answers.push_back({r, e}); });
    view->evaluateJavaScript("nope()", [&](const Json& r, const std::string& e) { answers.push_back({r, e}); });
    // Neither callback runs inside evaluateJavaScript, so a caller can't use the answer until the
    // loop has turned.
    EXPECT_TRUE(answers.empty());
    foundation::MainLoop::main().runUntilIdle();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].first, Json(2));
    EXPECT_EQ(answers[1].second, "ReferenceError");
    EXPECT_EQ(view->scriptsRun(), (std::vector<std::string>{"1+1", "nope()"}));
}

TEST_F(HeadlessWebViewTest, TitleCrashDialogsAndNewWindows) {
    web::Configuration config;
    auto view = HeadlessWebView::make({}, config);
    std::string title;
    bool crashed = false;
    view->onTitleChanged = [&](const std::string& t) { title = t; };
    view->onWebProcessTerminated = [&] { crashed = true; };
    view->setPageTitle("活动");
    EXPECT_EQ(title, "活动");
    EXPECT_EQ(view->title(), "活动");
    view->crashWebProcess();
    EXPECT_TRUE(crashed);
    // A default configuration suppresses both dialogs and new windows, so both calls report false.
    EXPECT_FALSE(view->scriptDialog("hi"));
    EXPECT_FALSE(view->followLink("http://a.test/popup", true));
    config.suppressDialogs = false;
    config.suppressNewWindows = false;
    // The switches are changed after the first view's checks, and a second view is built to take
    // them up.
    auto open = HeadlessWebView::make({}, config);
    EXPECT_TRUE(open->scriptDialog("hi"));
    EXPECT_TRUE(open->followLink("http://a.test/popup", true));
}
