// The page's "JumpAppAction" table: every row reaches its screen on the page's own container, the
// gated rows and "login" use the page's own login screen, and the invitation row lays its panel
// over the whole tab bar controller.
#include <functional>

#include "account/LoginVC.h"
#include "home/GameCollectVC.h"
#include "home/GameVC.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/Automation.h"
#include "platform/ui/Screen.h"
#include "platform/web/HeadlessWebView.h"
#include "router/RouterFixture.h"
#include "shell/JumpToAppointVC.h"
#include "game/GameDetailVC.h"
#include "game/H5GameDetailVC.h"
#include "game/MobGameDetailVC.h"
#include "shell/StandIns.h"
#include "welfare/PlatGoldChargeVC.h"
#include "shell/YQView.h"
#include "shell/ZRVWebGameVC.h"

namespace {

// Opens a page in the app, sends it bridge messages and looks at the screens that follow. Tests
// call openPage() before message(), because message() speaks through the web view that openPage()
// stored.
class WebBridgeTest : public RouterFixture {
protected:
    // A page pushed on tab `tab` (its container holds the root and the page).
    std::shared_ptr<ZRVWebGameVC> openPage(int tab = 0, const std::string& url = "https://www.quenzo.test/a") {
        // The tab is selected first because the page is pushed onto the selected tab's container.
        h.app()->kbVC->setSelectedIndex(tab);
        settle();
        JumpToAppointVC::jumpToAppointVC("url", {{"target_url", url}});
        settle();
        auto page = top<ZRVWebGameVC>();
        // The newest web view is the one of the page just pushed, so it has to be picked up before
        // another page opens.
        web = web::HeadlessWebView::newest();
        if (web) web->finishLoad();
        settle();
        return page;
    }
    // The message is sent as JSON text, the form the bridge reads.
    void message(const Json& dic) {
        web->postMessage("JumpAppAction", dic.dump());
        settle();
    }
    // Looks at what the page itself presented, not the root. Casting null gives null, so a page
    // that presents nothing yields null here too.
    std::shared_ptr<LoginVC> presentedLogin(const std::shared_ptr<ZRVWebGameVC>& page) {
        auto nav = std::dynamic_pointer_cast<ui::NavigationController>(page->presentedViewController());
        return nav ? std::dynamic_pointer_cast<LoginVC>(nav->topViewController()) : nullptr;
    }
    // Stays with the page from openPage(). When a message opens a further page, later messages
    // still come from the first one.
    std::shared_ptr<web::HeadlessWebView> web;
};

TEST_F(WebBridgeTest, EveryRowPushesOntoThePagesContainerWithItsValues) {
    // Needed because "gold", "appopinion" and "transfer" would otherwise bring up the login
    // screen.
    signIn();
    using Check = std::function<bool(const std::shared_ptr<ui::ViewController>&)>;
    struct Row {
        Json message;
        Check is;
    };
    // Ids and types are sent both as numbers and as text, and the screens hold ids as text. The
    // game types are not those of the SDK links: here "2" opens MobGameDetailVC, while a link uses
    // 3 for it.
    std::vector<Row> rows = {
        {{{"page_type", "gameinfo"}, {"param", {{"game_type", 1}, {"gameid", 5}}}},
         [](auto vc) { auto d = std::dynamic_pointer_cast<GameDetailVC>(vc); return d && d->gameid == "5"; }},
        {{{"page_type", "gameinfo"}, {"param", {{"game_type", "2"}, {"gameid", "6"}}}},
         [](auto vc) { auto d = std::dynamic_pointer_cast<MobGameDetailVC>(vc); return d && d->gameid == "6"; }},
        {{{"page_type", "activityinfo"}, {"param", {{"newsid", "n1"}}}},
         [](auto vc) { auto d = std::dynamic_pointer_cast<ActDetailVC>(vc); return d && d->newsid == "n1"; }},
        {{{"page_type", "url"}, {"param", {{"target_url", "https://m.quenzo.test/b"}}}},
         [](auto vc) {
             // The sending page has this type as well, so the address is what proves that a new
             // page was pushed.
             auto d = std::dynamic_pointer_cast<ZRVWebGameVC>(vc);
             return d && d->webURL == "https://m.quenzo.test/b";
         }},
        {{{"page_type", "reward"}}, [](auto vc) { return bool(std::dynamic_pointer_cast<ChooseApplyGameTypeVC>(vc)); }},
        {{{"page_type", "gamelist"}, {"param", {{"game_list_id", 12}}}},
         [](auto vc) { auto d = std::dynamic_pointer_cast<GameCollectVC>(vc); return d && d->allId == "12"; }},
        {{{"page_type", "gonglv"}}, [](auto vc) { return bool(std::dynamic_pointer_cast<GameGuideVC>(vc)); }},
        {{{"page_type", "gamecenter"}, {"param", {{"game_type", 3}}}},
         [](auto vc) {
             auto d = std::dynamic_pointer_cast<GameVC>(vc);
             return d && d->gameType == 3 && d->classifyShow == 0;
         }},
        {{{"page_type", "kefu"}}, [](auto vc) { return bool(std::dynamic_pointer_cast<ServiceVC>(vc)); }},
        {{{"page_type", "gold"}}, [](auto vc) { return bool(std::dynamic_pointer_cast<PlatGoldChargeVC>(vc)); }},
        {{{"page_type", "appopinion"}}, [](auto vc) { return bool(std::dynamic_pointer_cast<AppSuggestVC>(vc)); }},
        {{{"page_type", "transfer"}}, [](auto vc) { return bool(std::dynamic_pointer_cast<MoveGameVC>(vc)); }},
    };
    // A tab other than home is used, so that a screen pushed onto the home tab by mistake would
    // show in the last check.
    auto page = openPage(2);
    auto nav = page->navigationController();
    for (const auto& row : rows) {
        message(row.message);
        // Root, page and the new screen make three. This is an assertion because the checks on the
        // top screen mean nothing if no screen was pushed.
        ASSERT_EQ(nav->viewControllers().size(), 3u) << row.message.dump();
        EXPECT_TRUE(row.is(nav->topViewController())) << row.message.dump();
        EXPECT_TRUE(nav->topViewController()->hidesBottomBarWhenPushed) << row.message.dump();
        // Back to root and page, so the next row starts from two screens again.
        nav->popTo(page, false);
        settle();
    }
    // "money" is not offered to pages; unknown types and wrong kinds open nothing.
    for (const Json& none : {Json{{"page_type", "money"}}, Json{{"page_type", "gameinfo"}, {"param", {{"game_type", 4}}}},
                             Json{{"page_type", "Kefu"}}, Json{{"param", {{"game_type", 1}}}}}) {
        // Besides "money", these cover game type 4, which has no detail screen, a type written
        // with a capital, and a message with no page_type.
        message(none);
        EXPECT_EQ(nav->viewControllers().size(), 2u) << none.dump();
        EXPECT_FALSE(page->presentedViewController()) << none.dump();
    }
    // Nothing went onto the home tab.
    auto home = std::dynamic_pointer_cast<ui::NavigationController>(h.app()->kbVC->viewControllers()[0]);
    EXPECT_EQ(home->viewControllers().size(), 1u);
}

TEST_F(WebBridgeTest, GatedRowsAndLoginUseThePagesOwnLoginScreen) {
    TempData::setuserdata(nullptr);
    auto page = openPage();
    // These types need a user. The container stays at root and page, and the login screen comes up
    // modally from the page.
    for (const char* type : {"gold", "appopinion", "transfer", "inivite"}) {
        message({{"page_type", type}});
        EXPECT_EQ(page->navigationController()->viewControllers().size(), 2u) << type;
        auto login = presentedLogin(page);
        ASSERT_TRUE(login) << type;
        // The cast to the delegate base matters: the base part of an object may lie at another
        // address than the object, so both sides must be compared as the same type.
        EXPECT_EQ(login->delegate.lock().get(), static_cast<LoginVCDelegate*>(page.get())) << type;
        // Takes the login screen down so that the next type has to present its own.
        page->dismiss(false);
        settle();
    }
    // "login" asks even with somebody signed in.
    signIn();
    message({{"page_type", "login"}});
    auto login = presentedLogin(page);
    ASSERT_TRUE(login);
    EXPECT_EQ(login->delegate.lock().get(), static_cast<LoginVCDelegate*>(page.get()));
}

TEST_F(WebBridgeTest, InviteFromThePage) {
    signIn();
    auto page = openPage(1);
    auto nav = page->navigationController();
    // Type 0: the invite page on the page's container, no request.
    TempData::setInvitationData(0);
    // Type 0 goes to a pushed screen, so the container is put back to the page before the other
    // types are tried.
    message({{"page_type", "inivite"}});
    EXPECT_TRUE(std::dynamic_pointer_cast<InviteVC>(nav->topViewController()));
    // Only the page's own request for its numbers.
    ASSERT_EQ(h.requests("invite_data").size(), 1u);
    // The type is set as the number 0 and sent as the text "0".
    EXPECT_EQ(h.requests("invite_data")[0].value("invite_type"), "0");
    nav->popTo(page, false);
    settle();

    // Another type: the panel and its mask cover the tab bar controller's whole view.
    TempData::setInvitationData(1);
    // The reply has to be in place before the message, which sets off the request.
    h.reply("invite_data", Json{{"state", "ok"}, {"data", {{"invite_info", {{"title", "t"}}}}}, {"msg", ""}});
    message({{"page_type", "inivite"}});
    h.idle();
    // The clock is moved on before the frame is read; by then the panel's top edge is 300 above
    // the bottom of the screen.
    h.advance(0.3);
    auto panels = ui::Automation::findByClass("YQView");
    ASSERT_EQ(panels.size(), 1u);
    auto panel = std::static_pointer_cast<YQView>(panels[0]);
    EXPECT_EQ(panel->superview(), h.app()->kbVC->view());
    EXPECT_DOUBLE_EQ(panel->frame().y(), ui::Screen::height() - 300);
    auto mask = ui::Automation::first(ui::Automation::findByIdentifier("invite-mask"));
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->superview(), h.app()->kbVC->view());
    // This point lies above the panel, on the mask, and tapping there closes both.
    h.tapAt(100, 100);
    h.advance(0.5);
    EXPECT_TRUE(ui::Automation::findByClass("YQView").empty());
    // The test still holds the mask, so the object lives on and can be asked whether it left its
    // view.
    EXPECT_FALSE(mask->superview());

    // "no_login": toast, signed out, a login screen without delegate from the page.
    h.reply("invite_data", Json{{"state", "error"}, {"data", "no_login"}, {"msg", "登录已过期"}});
    message({{"page_type", "inivite"}});
    h.idle();
    settle();
    EXPECT_TRUE(h.toastShown("登录已过期"));
    EXPECT_FALSE(TempData::getuserdata());
    auto login = presentedLogin(page);
    ASSERT_TRUE(login);
    // The delegate is a weak pointer, and one that was not set counts as expired. Compare the
    // gated rows, where the page is the delegate.
    EXPECT_TRUE(login->delegate.expired());
}

TEST_F(WebBridgeTest, OwnHostsComeFromTheSetting) {
    signIn();
    // The setting names bare hosts; scheme and port follow from the rule that an own page is https
    // on its default port.
    foundation::Settings::shared().merge(Json{{"web_hosts", {"pages.example.test"}}});
    EXPECT_TRUE(ZRVWebGameVC::isOwnPage("https://pages.example.test/x"));
    // Scheme and host are compared without regard to case, and 443 is the https default, so this
    // is the same origin as the line above. Port 8443 makes it a different one.
    EXPECT_TRUE(ZRVWebGameVC::isOwnPage("HTTPS://Pages.Example.Test:443/x"));
    EXPECT_FALSE(ZRVWebGameVC::isOwnPage("HTTPS://Pages.Example.Test:8443/x"));
    EXPECT_FALSE(ZRVWebGameVC::isOwnPage("http://pages.example.test/x"));
    EXPECT_FALSE(ZRVWebGameVC::isOwnPage("http://www.quenzo.test/a"));
    // The whole host has to match. A longer host that begins with ours fails, and so does our host
    // standing in another one's path.
    EXPECT_FALSE(ZRVWebGameVC::isOwnPage("http://pages.example.test.evil.test/"));
    EXPECT_FALSE(ZRVWebGameVC::isOwnPage("http://evil.test/pages.example.test"));
    EXPECT_FALSE(ZRVWebGameVC::isOwnPage("ftp://pages.example.test/"));

    auto page = openPage(0, "http://www.quenzo.test/a");
    EXPECT_EQ(web->url(), "http://www.quenzo.test/a");  // no longer ours: loaded unchanged
    message({{"page_type", "kefu"}});
    // Still root and page: the message arrived but opened nothing. The log names the host alone,
    // without the rest of the address.
    EXPECT_EQ(page->navigationController()->viewControllers().size(), 2u);
    EXPECT_TRUE(h.logged("JumpAppAction ignored from a page that is not ours: www.quenzo.test"));

    // Clears the first page away, so that the next one is the second screen in the container.
    selectedNav()->popToRoot(false);
    settle();
    page = openPage(0, "https://pages.example.test/p");
    // An own page gets the suffix even where token and username are empty; the keys stay in the
    // address.
    EXPECT_EQ(web->url(), "https://pages.example.test/p?appid=12&token=&username=");
    message({{"page_type", "kefu"}});
    EXPECT_TRUE(top<ServiceVC>());
}

}  // namespace
