/*
 * Tests the web page screen from the address it loads to its teardown. Most cases open a page
 * through JumpToAppointVC, drive its headless web view by hand and then look at the address, the
 * scripts run or the screen on top. One rule runs through many of them: the page's origin decides
 * both whether the address gets the session suffix and whether the page's messages are obeyed. A
 * stored user must be in the database before the page opens, and a test ends each load itself with
 * finishLoad().
 */
#include "account/LoginVC.h"
#include "data/DBHelper.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/Automation.h"
#include "platform/web/HeadlessWebView.h"
#include "router/RouterFixture.h"
#include "shell/BaseNavVC.h"
#include "shell/JumpToAppointVC.h"
#include "game/GameDetailVC.h"
#include "game/H5GameDetailVC.h"
#include "game/MobGameDetailVC.h"
#include "shell/StandIns.h"
#include "shell/ZRVWebGameVC.h"
#include "shell/ZRVWebShareView.h"

namespace {

// The last argument decides whether appid is added. The suffix starts with "&" when the address
// already has a "?", even a bare "?x", and with "?" otherwise. Of the addresses that stay
// unchanged, the one with "@" has evil.test as its host, because what stands before the "@" is
// user information.
TEST(WebPageAddress, SuffixOnlyOnOwnHosts) {
    EXPECT_EQ(ZRVWebGameVC::pageAddress("https://www.quenzo.test/a?x=1", "tk", "bob", true),
              "https://www.quenzo.test/a?x=1&appid=12&token=tk&username=bob");
    EXPECT_EQ(ZRVWebGameVC::pageAddress("https://www.quenzo.test/a", "tk", "bob", true),
              "https://www.quenzo.test/a?appid=12&token=tk&username=bob");
    EXPECT_EQ(ZRVWebGameVC::pageAddress("https://m.quenzo.test/a", "", "", true),
              "https://m.quenzo.test/a?appid=12&token=&username=");
    EXPECT_EQ(ZRVWebGameVC::pageAddress("https://www.quenzo.test/a?x", "tk", "bob", false),
              "https://www.quenzo.test/a?x&token=tk&username=bob");
    // The whole origin counts: plain http, another port, or a loopback page of an own host get nothing.
    for (const char* other : {"http://evil.test/a?www.quenzo.test", "https://www.quenzo.test.evil.test/",
                              "https://www.quenzo.test@evil.test/", "http://evil.test/", "http://www.quenzo.test/a",
                              "https://www.quenzo.test:8443/a", "http://127.0.0.1:1/p", "http://localhost:8080/"})
        EXPECT_EQ(ZRVWebGameVC::pageAddress(other, "tk", "bob", true), other);
    // The own origin is recognised despite the capitals and the written-out default port, yet the
    // address keeps its spelling.
    EXPECT_EQ(ZRVWebGameVC::pageAddress("HTTPS://WWW.quenzo.test:443/a", "tk", "bob", false),
              "HTTPS://WWW.quenzo.test:443/a?token=tk&username=bob");
}

// Leaves the load unfinished after openPage(), so that a test can read the address asked for
// before the page arrives.
class WebPageTest : public RouterFixture {
protected:
    std::shared_ptr<ZRVWebGameVC> openPage(const std::string& url) {
        JumpToAppointVC::jumpToAppointVC("url", {{"target_url", url}});
        settle();
        auto page = top<ZRVWebGameVC>();
        // Must be read before a further page is opened, because that page would then own the
        // newest view.
        web = web::HeadlessWebView::newest();
        return page;
    }
    // Writes a user straight to the database and leaves the session in memory alone. With
    // autologin 1 the row counts as the signed-in user; with 0 it does not.
    void storeRow(const std::string& name, const std::string& token, int autologin) {
        auto user = std::make_shared<UserModel>();
        user->token = token;
        user->autologin = autologin;
        DBHelper db;
        db.loginWithUsername(name, user);
        db.close();
    }
    // An empty from lets the message come from the page's current address; another value makes it
    // come from that address. The result says whether the message reached the handler, not whether
    // it was obeyed: a message from another host is delivered and then ignored.
    bool message(const Json& dic, const std::string& from = "") {
        bool delivered = web->postMessage("JumpAppAction", dic.dump(), from);
        settle();
        return delivered;
    }
    // Set by openPage() alone. A page opened by a message has to be fetched with newest().
    std::shared_ptr<web::HeadlessWebView> web;
};

TEST_F(WebPageTest, LoadsTheOwnAddressWithTheStoredUserAndAsksForAppInfo) {
    // Stored first, because the page puts token and username into the address it asks for on
    // opening.
    storeRow("bob", "tok9", 1);
    auto page = openPage("https://www.quenzo.test/act?id=3");
    ASSERT_TRUE(page);
    ASSERT_TRUE(web);
    EXPECT_EQ(web->pendingURL(), "https://www.quenzo.test/act?id=3&appid=12&token=tok9&username=bob");
    // The web view begins below the navigation bar and takes the rest of the screen.
    EXPECT_EQ(web->frame(), ui::Rect(0, page->navHeight, ui::Screen::width(), ui::Screen::height() - page->navHeight));
    web->finishLoad();
    settle();
    // Telling the page the app id waits for the end of the load.
    EXPECT_EQ(web->scriptsRun(), std::vector<std::string>{"getAppInfo('{appid:12}')"});
    EXPECT_TRUE(h.logged("result (null)  error (null)"));
    // The screen's title follows the title of the document.
    web->setPageTitle("双旦活动");
    settle();
    EXPECT_EQ(page->title(), "双旦活动");
}

TEST_F(WebPageTest, ShowsTheNavigationBarAScreenBeforeItHid) {
    // Hidden before the page opens, as a previous screen might leave it; without the bar the user
    // would have no back button.
    selectedNav()->setNavigationBarHidden(true);
    auto page = openPage("https://www.quenzo.test/a");
    ASSERT_TRUE(page);
    EXPECT_FALSE(selectedNav()->isNavigationBarHidden());
    EXPECT_FALSE(ui::Automation::findByIdentifier("web-back").empty());
}

TEST_F(WebPageTest, NoSignedInRowStillAddsTheSuffixAndOtherHostsLoadUnchanged) {
    // Autologin 0 means nobody is signed in, so bob's token must stay out of the address although
    // the row exists.
    storeRow("bob", "tok9", 0);
    openPage("https://www.quenzo.test/act");
    EXPECT_EQ(web->pendingURL(), "https://www.quenzo.test/act?appid=12&token=&username=");
    selectedNav()->popToRoot(false);
    settle();
    openPage("https://elsewhere.test/p?q=1");
    EXPECT_EQ(web->pendingURL(), "https://elsewhere.test/p?q=1");
}

TEST_F(WebPageTest, OnlyWebAddressesAreLoadedOrFollowed) {
    auto page = openPage("javascript:alert(1)");
    ASSERT_TRUE(page);
    // The screen still opens, but no navigation is even asked for.
    EXPECT_TRUE(web->navigationsRequested().empty());
    selectedNav()->popToRoot(false);
    settle();
    openPage("https://www.quenzo.test/a");
    web->finishLoad();
    // Schemes other than http and https are refused, also when the user is already on an own page.
    // A foreign web host is allowed, since following a link hands over no session.
    EXPECT_FALSE(web->followLink("weixin://dl/business"));
    EXPECT_FALSE(web->followLink("file:///etc/passwd"));
    EXPECT_TRUE(web->followLink("https://elsewhere.test/"));
}

TEST_F(WebPageTest, MessagesFromOwnPagesRouteOntoThePagesContainer) {
    auto page = openPage("https://www.quenzo.test/a");
    web->finishLoad();
    // Game type 3 leads to H5GameDetailVC here, whereas an SDK link with 3 opens MobGameDetailVC.
    ASSERT_TRUE(message({{"page_type", "gameinfo"}, {"param", {{"game_type", 3}, {"gameid", "7"}}}}));
    auto detail = top<H5GameDetailVC>();
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->gameid, "7");
    // The detail lands in the container that holds the page, so going back returns to the page.
    EXPECT_EQ(detail->navigationController(), page->navigationController());
}

TEST_F(WebPageTest, MessagesFromOtherHostsAreIgnored) {
    openPage("https://www.quenzo.test/a");
    web->finishLoad();
    // The assertion is about delivery: the handler gets the message, sees that its sender is
    // evil.test and drops it.
    ASSERT_TRUE(message({{"page_type", "kefu"}}, "http://evil.test/page"));
    EXPECT_TRUE(top<ZRVWebGameVC>());
    EXPECT_TRUE(h.logged("JumpAppAction ignored from a page that is not ours: evil.test"));
    // The page itself moved to another host: its messages are ignored too.
    web->followLink("https://www.quenzo.test.evil.test/");
    web->finishLoad();
    message({{"page_type", "kefu"}});
    EXPECT_TRUE(top<ZRVWebGameVC>());
    // Not a text, not JSON, "money", unknown: nothing.
    web->goBack();
    web->postMessage("JumpAppAction", Json{{"page_type", "kefu"}});
    web->postMessage("JumpAppAction", "not json");
    message({{"page_type", "money"}});
    message({{"page_type", "nothing"}});
    EXPECT_TRUE(top<ZRVWebGameVC>());
    // The counter-check: a proper message from the same page works, so the silence before it was
    // not a dead bridge.
    message({{"page_type", "kefu"}});
    EXPECT_TRUE(top<ServiceVC>());
}

// Only pages of an own origin (https on an own host, or an origin the settings list exactly) get the
// session and drive the app: a page of an own host on another port or over plain http does neither.
TEST_F(WebPageTest, OnlyOwnOriginsGetTheTokenAndDriveTheBridge) {
    storeRow("bob", "tok9", 1);
    foundation::Settings::shared().merge(Json{{"web_origins", {"http://127.0.0.1:8080"}}});
    struct Case { const char* url; bool own; };
    const Case cases[] = {
        {"https://www.quenzo.test/p", true},      {"https://m.quenzo.test:443/p", true},
        {"http://127.0.0.1:8080/p", true},        {"http://127.0.0.1:1/p", false},
        {"http://localhost:8080/p", false},       {"http://www.quenzo.test/p", false},
        {"https://www.quenzo.test:8443/p", false}, {"https://127.0.0.1:8080/p", false},
    };
    for (const auto& c : cases) {
        openPage(c.url);
        // The address is read before the load ends. An own one carries the suffix, another one is
        // exactly what was passed in.
        EXPECT_EQ(web->pendingURL(), c.own ? c.url + std::string("?appid=12&token=tok9&username=bob") : c.url) << c.url;
        web->finishLoad();
        message({{"page_type", "kefu"}});
        // The service screen serves as the probe: it appears when the page may drive the app and
        // stays away when it may not.
        EXPECT_EQ(bool(top<ServiceVC>()), c.own) << c.url;
        selectedNav()->popToRoot(false);
        settle();
    }
    // An own page that moved to another origin of an own host cannot open a page with the session.
    openPage("https://www.quenzo.test/a");
    web->finishLoad();
    // The page started on an own origin; what counts is the origin it has when the message is
    // sent.
    web->followLink("http://127.0.0.1:1/p");
    web->finishLoad();
    message({{"page_type", "url"}, {"param", {{"target_url", "http://127.0.0.1:1/steal"}}}});
    EXPECT_EQ(selectedNav()->viewControllers().size(), 2u);
    EXPECT_TRUE(h.logged("JumpAppAction ignored from a page that is not ours: 127.0.0.1"));
    // The own page may still open it, as any outward link: loaded unchanged.
    web->goBack();
    message({{"page_type", "url"}, {"param", {{"target_url", "http://127.0.0.1:1/steal"}}}});
    // Root, the own page and the page it opened.
    ASSERT_EQ(selectedNav()->viewControllers().size(), 3u);
    EXPECT_TRUE(top<ZRVWebGameVC>());
    // web still points to the first page, so the opened one is fetched as the newest. Its address
    // has no suffix, as its origin is not own.
    EXPECT_EQ(web::HeadlessWebView::newest()->pendingURL(), "http://127.0.0.1:1/steal");
}

TEST_F(WebPageTest, MainpageSelectsHomeSwitchesItAndCloses) {
    std::vector<Json> switched;
    auto owner = std::make_shared<int>(0);
    foundation::NotificationCenter::defaultCenter().addObserver(
        "switchHomeShowView", [&](const foundation::Notification& n) { switched.push_back(n.userInfo); }, owner);
    // Starts away from home, so the change of tab can be seen.
    h.app()->kbVC->setSelectedIndex(3);
    settle();
    openPage("https://www.quenzo.test/a");
    web->finishLoad();
    // A mainpage_type of 2 does nothing: the page stays and nothing is posted.
    message({{"page_type", "mainpage"}, {"param", {{"mainpage_type", 2}, {"game_type", 2}}}});
    EXPECT_TRUE(top<ZRVWebGameVC>());
    EXPECT_TRUE(switched.empty());
    // Type 1 does three things: it selects the home tab, posts the game type as "show" and closes
    // the page.
    message({{"page_type", "mainpage"}, {"param", {{"mainpage_type", 1}, {"game_type", 2}}}});
    EXPECT_EQ(h.app()->kbVC->selectedIndex(), 0);
    ASSERT_EQ(switched.size(), 1u);
    EXPECT_EQ(switched[0], (Json{{"show", 2}}));
    // Fetched by index because the selected tab is now home, while the page was on tab 3.
    auto tab3 = std::dynamic_pointer_cast<ui::NavigationController>(h.app()->kbVC->viewControllers()[3]);
    EXPECT_EQ(tab3->viewControllers().size(), 1u);

    openPage("https://www.quenzo.test/a");
    web->finishLoad();
    // The text "1" works like the number. Game type 4 posts no switch, so the count stays at one,
    // but the page closes all the same.
    message({{"page_type", "mainpage"}, {"param", {{"mainpage_type", "1"}, {"game_type", 4}}}});
    EXPECT_EQ(switched.size(), 1u);
    EXPECT_EQ(selectedNav()->viewControllers().size(), 1u);
}

TEST_F(WebPageTest, ShareWebPageLaysThePanelOverTheContainer) {
    auto page = openPage("https://www.quenzo.test/a");
    web->finishLoad();
    Json param = {{"share_title", "标题"}, {"share_text", "文"}, {"share_target_url", "https://www.quenzo.test/s"},
                  {"share_image", "https://www.quenzo.test/i.png"}};
    message({{"page_type", "share_web_page"}, {"param", param}});
    auto panels = ui::Automation::findByClass("ZRVWebShareView");
    ASSERT_EQ(panels.size(), 1u);
    auto panel = std::static_pointer_cast<ZRVWebShareView>(panels[0]);
    // The panel gets the param object exactly as the page sent it.
    EXPECT_EQ(panel->shareDic, param);
    // Lying on the container's view instead of the page's, the panel covers the navigation bar
    // too.
    EXPECT_EQ(panel->superview(), page->navigationController()->view());
    EXPECT_EQ(panel->frame(), page->navigationController()->view()->bounds());
}

TEST_F(WebPageTest, OwnLoginReloadsWithTheNewUser) {
    auto page = openPage("https://www.quenzo.test/a?x=1");
    web->finishLoad();
    // Nobody is signed in, so "gold" brings up the login screen with the page as its delegate.
    message({{"page_type", "gold"}});
    auto login = presentedRoot<LoginVC>();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->delegate.lock().get(), static_cast<LoginVCDelegate*>(page.get()));
    // The new user has to be in place before loginSuccess(), which builds the address again from
    // that user.
    signIn("carol", "ctk");
    login->delegate.lock()->loginSuccess();
    // The reload starts from the original address, so the empty token and username of the first
    // load are not left in it. This time appid is not added.
    EXPECT_EQ(web->pendingURL(), "https://www.quenzo.test/a?x=1&token=ctk&username=carol");
}

TEST_F(WebPageTest, BackWalksTheHistoryThenCloses) {
    auto page = openPage("https://www.quenzo.test/a");
    web->finishLoad();
    web->followLink("https://www.quenzo.test/b");
    web->finishLoad();
    // No close button yet: it appears once the user has gone back inside the history.
    EXPECT_TRUE(ui::Automation::findByIdentifier("web-close").empty());
    ASSERT_TRUE(ui::Automation::tap(ui::Automation::first(ui::Automation::findByIdentifier("web-back"))));
    settle();
    // rfind with position 0 matches at the start alone, so this is a "begins with" test that
    // leaves the suffix open.
    EXPECT_EQ(web->url().rfind("https://www.quenzo.test/a?", 0), 0u);
    EXPECT_FALSE(web->canGoBack());
    EXPECT_EQ(web->scriptsRun().size(), 3u);  // after each load, the back one included
    EXPECT_TRUE(top<ZRVWebGameVC>());
    auto close = ui::Automation::first(ui::Automation::findByIdentifier("web-close"));
    ASSERT_TRUE(close);
    // Closing leaves the page whatever its history, down to the root of the tab.
    ui::Automation::tap(close);
    settle();
    EXPECT_EQ(selectedNav()->viewControllers().size(), 1u);
}

TEST_F(WebPageTest, PresentedModallyBackDismissesOnTheFirstPage) {
    // Built by hand because the usual way in pushes the page, and this case needs it as the root
    // of a modal container.
    auto page = std::make_shared<ZRVWebGameVC>();
    page->setWebURL("https://www.quenzo.test/a");
    page->setBackFlag("1");
    h.app()->kbVC->present(std::make_shared<BaseNavVC>(page), false);
    settle();
    ASSERT_TRUE(h.app()->kbVC->presentedViewController());
    // The page has no history to walk, so with backFlag "1" the button takes the container down.
    ui::Automation::tap(ui::Automation::first(ui::Automation::findByIdentifier("web-back")));
    settle();
    EXPECT_FALSE(h.app()->kbVC->presentedViewController());
}

TEST_F(WebPageTest, TeardownUnregistersTheHandler) {
    openPage("https://www.quenzo.test/a");
    std::weak_ptr<web::HeadlessWebView> weakWeb = web;
    EXPECT_TRUE(web->hasScriptMessageHandler("JumpAppAction"));
    auto keep = web;
    // The test keeps the web view alive past the pop, so it can still be asked whether the page
    // removed its handler.
    selectedNav()->pop(false);
    settle();
    EXPECT_FALSE(keep->hasScriptMessageHandler("JumpAppAction"));
}

}  // namespace
