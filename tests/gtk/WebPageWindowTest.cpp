/*
 * Stores a logged-in user, serves a page from loopback and shows it in a ZRVWebGameVC inside a
 * navigation controller, then polls until the page's script has both changed the title and brought
 * a ServiceVC to the top. The home path, settings, user record and listed origin are set up before
 * the screen is built, because the address it loads is made from them. The first rendered frame
 * installs the root controller and starts the polling, which closes the window on success.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "OwnXServer.h"
#include "data/DBHelper.h"
#include "data/UserModel.h"
#include "platform/foundation/MainLoop.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Settings.h"
#include "platform/gtk/PhoneWindow.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "shell/BaseNavVC.h"
#include "shell/StandIns.h"
#include "shell/ZRVWebGameVC.h"
#include "support/TempDir.h"

#ifdef QUENZO_GUI
#include "PageServer.h"
#endif

using foundation::MainLoop;

namespace {

// The title repeats both the argument of getAppInfo and the query string, so one comparison later
// covers the script call and the address suffix. Until the call is made the title does not start
// with "got".
const char* kPage = R"(<!doctype html>
<html><head><meta charset="utf-8"><title>活动</title></head><body><p>活动</p>
<script>
function getAppInfo(info) {
  document.title = "got " + info + " " + location.search;
  window.webkit.messageHandlers.JumpAppAction.postMessage(JSON.stringify({page_type: "kefu"}));
}
</script></body></html>)";

}  // namespace

// The in-app web page in the window: a real page from loopback (one of the own hosts) gets the
// stored user's suffix, answers getAppInfo, gives the screen its title and opens the service centre through
// "JumpAppAction".
TEST(WebPageWindowTest, ARealPageDrivesTheScreenThroughItsScriptMessage) {
#ifndef QUENZO_GUI
    GTEST_SKIP() << "built without the window";
#else
    switch (runOnOwnXServer("WebPageWindowTest.*")) {
        case XServerRun::Skipped: GTEST_SKIP() << "no xvfb-run";
        case XServerRun::Done: return;
        case XServerRun::Here: break;
    }
    test::TempDir home;
    foundation::Paths::setHome(home.path());
    foundation::Settings::shared().merge(foundation::Settings::defaults());
    {
        // The token and the name given to loginWithUsername come back in the page's query as
        // token=tk and username=bob.
        auto user = std::make_shared<UserModel>();
        user->token = "tk";
        user->autologin = 1;
        DBHelper db;
        db.inittables();
        db.loginWithUsername("bob", user);
        db.close();
    }

    PageServer server;
    server.page("/act.html", kPage);
    ASSERT_TRUE(server.start());
    // A loopback page is ours only as an origin the settings list exactly.
    foundation::Settings::shared().merge(Json{{"web_origins", {server.url("")}}});

    auto& loop = MainLoop::main();
    loop.reset(false);
    loop.adoptCurrentThread();
    ui::Application::shared().reset();
    auto window = ui::Window::create(ui::Rect(0, 0, 375, 812));
    auto page = std::make_shared<ZRVWebGameVC>();
    page->setWebURL(server.url("/act.html"));
    auto nav = std::make_shared<BaseNavVC>(page);

    std::string title;
    bool opened = false;
    gtk::PhoneWindowOptions o;
    o.title = "quenzo-web-page-test";
    gtk::PhoneWindowHooks h;
    int frames = 0;
    // Polls every 0.1 s by scheduling itself again. The new title and the pushed screen reach the
    // test by separate routes, so it waits for both and assumes no order. If the safety net closes
    // the window first, the locals hold the last values polled and the expectations fail on those.
    std::function<void()> check = [&] {
        opened = bool(std::dynamic_pointer_cast<ServiceVC>(nav->topViewController()));
        title = page->title();
        if (opened && title.rfind("got", 0) == 0) {
            gtk::closePhoneWindow();
            return;
        }
        loop.after(0.1, check);
    };
    h.render = [&](double scale) {
        if (frames++ == 0)
            loop.post([&] {
                // The screen goes up only once the window is drawing, so its web view is created
                // while real pages are available.
                window->setRootViewController(nav);
                window->makeKeyAndVisible();
                check();
            });
        return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(375 * scale), int(812 * scale));
    };
    loop.after(90, [] { gtk::closePhoneWindow(); });  // a safety net
    EXPECT_EQ(gtk::runPhoneWindow(o, h), 0);
    EXPECT_TRUE(opened) << "the page's message did not open the service centre";
    // The script builds this from "got ", the info text {appid:12}, a space and location.search,
    // which begins with the question mark.
    EXPECT_EQ(title, "got {appid:12} ?appid=12&token=tk&username=bob");
    // webURL still holds the bare address; the suffix appears only in what the web view loaded.
    EXPECT_EQ(page->web->url(), page->webURL + "?appid=12&token=tk&username=bob");

    nav.reset();
    page.reset();
    window.reset();
    ui::Application::shared().reset();
    loop.reset(true);
#endif
}
