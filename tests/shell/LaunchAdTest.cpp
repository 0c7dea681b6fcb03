/*
 * Follows the splash cover from launch to its end, on a virtual clock and with scripted replies to
 * the app_shanping request. A reply must be set before launch, since launching sends the request.
 * With a picture the cover counts down three seconds and then fades; a tap goes to the router and
 * the skip label ends it early. Without one the cover simply waits out its time. Whether an ad is
 * showing and whether the cover is up are checked apart, because the cover outlasts the ad during
 * the fade.
 */
#include <gtest/gtest.h>

#include "platform/render/ImageCodec.h"
#include "platform/render/ImageLoader.h"
#include "platform/services/LaunchAd.h"
#include "platform/ui/Application.h"
#include "platform/ui/Automation.h"
#include "platform/ui/Screen.h"
#include "shell/AppDelegate.h"
#include "shell/KBTabbarController.h"
#include "shell/LaunchAdManager.h"
#include "game/GameDetailVC.h"
#include "game/H5GameDetailVC.h"
#include "game/MobGameDetailVC.h"
#include "shell/StandIns.h"
#include "support/AppHarness.h"

using test::AppHarness;

namespace {

// Also the key under which the picture is cached, so the cache test must load exactly this string.
const char* kPic = "http://127.0.0.1:9/splash.png";

// A complete ad whose target is game 7, the id that the tap test finds again on the opened screen.
// Only the state varies between callers.
Json adReply(const std::string& state = "ok") {
    return Json{{"state", state},
                {"data", {{"pic", kPic}, {"page_type", "gameinfo"}, {"param", {{"game_type", 1}, {"gameid", "7"}}}}},
                {"msg", ""}};
}

// Both a missing window and a hidden one count as no cover.
bool coverUp() {
    auto w = services::LaunchAd::window();
    return w && !w->isHidden();
}

TEST(LaunchAdTest, ShowsThreeSecondsCountingDownThenFades) {
    AppHarness h;
    h.reply("app_shanping", adReply());
    h.launch();
    EXPECT_TRUE(coverUp());
    EXPECT_TRUE(services::LaunchAd::isShowingAd());
    EXPECT_EQ(services::LaunchAd::skipTitle(), "3 跳过");
    EXPECT_TRUE(h.shows("3 跳过"));
    // The cover is above the app but never the key window.
    EXPECT_TRUE(h.app()->window->isKeyWindow());
    ASSERT_EQ(h.requests("app_shanping").size(), 1u);
    h.advance(1);
    EXPECT_EQ(services::LaunchAd::skipTitle(), "2 跳过");
    h.advance(1);
    EXPECT_EQ(services::LaunchAd::skipTitle(), "1 跳过");
    h.advance(1);
    // The ad ends at the third second, but the window is still fading, so its absence is checked
    // only after another 0.35 s.
    EXPECT_FALSE(services::LaunchAd::isShowingAd());
    h.advance(0.35);
    EXPECT_FALSE(coverUp());
    EXPECT_TRUE(h.logged("广告显示完成"));
    // Nobody tapped the ad, so running out must leave the home tab in front.
    EXPECT_EQ(h.app()->kbVC->selectedIndex(), 0);
    ASSERT_TRUE(LaunchAdManager::shareManager()->launchAdModel);
    EXPECT_EQ(LaunchAdManager::shareManager()->launchAdModel->page_type, "gameinfo");
}

TEST(LaunchAdTest, TapOpensTheTargetThroughTheRouterAndFades) {
    AppHarness h;
    h.reply("app_shanping", adReply());
    h.launch();
    h.advance(1);
    auto ad = ui::Automation::first(ui::Automation::findByIdentifier("launch-ad"));
    ASSERT_TRUE(ad);
    ui::Automation::tap(ad);
    // Long enough for both the fade and the push of the target screen.
    h.advance(0.5);
    EXPECT_FALSE(coverUp());
    auto detail = std::dynamic_pointer_cast<GameDetailVC>(h.currentVC());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->gameid, "7");
}

TEST(LaunchAdTest, SkipEndsAtOnceWithoutTheRouter) {
    AppHarness h;
    h.reply("app_shanping", adReply());
    h.launch();
    h.advance(1);
    // The label is found by its text, which after one second has counted down from 3 to 2.
    ASSERT_TRUE(h.tap("2 跳过"));
    EXPECT_FALSE(services::LaunchAd::isShowingAd());
    h.advance(0.35);
    EXPECT_FALSE(coverUp());
    EXPECT_TRUE(std::dynamic_pointer_cast<HomeVC>(h.currentVC()));
}

TEST(LaunchAdTest, RefusalWithAPictureIsShownAllTheSame) {
    AppHarness h;
    // The picture decides, not the state: an ad is shown even when the reply reports an error.
    h.reply("app_shanping", adReply("error"));
    h.launch();
    EXPECT_TRUE(services::LaunchAd::isShowingAd());
}

TEST(LaunchAdTest, NoAdLeavesTheCoverForThreeSeconds) {
    // Three shapes of data that yield no ad: a plain string, an array and an object. Each gets a
    // fresh harness, as a launch can be observed only once.
    for (Json data : {Json(""), Json::array(), Json{{"pic", ""}, {"page_type", "gameinfo"}}}) {
        AppHarness h;
        h.reply("app_shanping", Json{{"state", "ok"}, {"data", data}, {"msg", ""}});
        h.launch();
        EXPECT_TRUE(coverUp()) << data.dump();
        EXPECT_FALSE(services::LaunchAd::isShowingAd());
        // 2.9 s and then 3.1 s bracket the three second wait from both sides.
        h.advance(2.9);
        EXPECT_TRUE(coverUp());
        h.advance(0.2);
        EXPECT_FALSE(coverUp()) << data.dump();
        EXPECT_FALSE(h.shows("3 跳过"));
        EXPECT_TRUE(h.logged("广告显示完成")) << data.dump();  // the end of a wait is an end of display too
    }
}

TEST(LaunchAdTest, TransportFailureIsLoggedAndTheCoverGoes) {
    AppHarness::Options o;
    // Replaces the server lines with five local ones and scripts no reply, so the request fails in
    // transport.
    o.settings = Json{{"lines", Json::array({"http://127.0.0.1:9/a", "http://127.0.0.1:9/b", "http://127.0.0.1:9/c",
                                             "http://127.0.0.1:9/d", "http://127.0.0.1:9/e"})}};
    AppHarness h(o);
    h.launch();
    EXPECT_TRUE(h.logged("error "));
    h.advance(3.1);
    EXPECT_FALSE(coverUp());
}

TEST(LaunchAdTest, ALateConfigurationShowsNothing) {
    // On the virtual clock a reply always beats the timers, so the late answer is handed to the
    // launch-ad view directly, as the manager would hand it.
    AppHarness h;
    h.launchPastSplash();
    // Starts a new wait, which puts the cover up again after the launch splash has gone.
    services::LaunchAd::setWaitDataDuration(3);
    EXPECT_TRUE(coverUp());
    h.advance(3.1);
    EXPECT_FALSE(coverUp());
    services::LaunchImageAdConfiguration config;
    config.duration = 3;
    config.frame = ui::Screen::bounds();
    config.imageNameOrURLString = kPic;
    config.openModel = kPic;
    // The wait has already run out, so this configuration must be dropped instead of raising the
    // cover again.
    services::LaunchAd::imageWithConfiguration(config, {});
    h.idle();
    EXPECT_FALSE(services::LaunchAd::isShowingAd());
    EXPECT_FALSE(coverUp());
    EXPECT_FALSE(h.shows("3 跳过"));
}

TEST(LaunchAdTest, CachedPictureCarriesTheLabel) {
    AppHarness h;
    auto& loader = render::ImageLoader::shared();
    auto png = render::encodePng(*ui::Image::make(2, 2, 0xFF00FF00));
    // Answers each fetch with the small encoded picture, so the cache fills without a network.
    loader.setFetcher([png](const std::string&, std::function<void(bool, std::string)> done) { done(true, png); });
    loader.load(kPic, [](ui::ImagePtr) {});
    h.idle();
    // The label depends on the picture being cached before launch, so the test stops here if it is
    // not.
    ASSERT_TRUE(loader.isCached(kPic));
    h.reply("app_shanping", adReply());
    h.launch();
    EXPECT_TRUE(h.shows("已预载"));
    auto label = ui::Automation::first(ui::Automation::findByText("已预载"));
    EXPECT_EQ(label->frame(), (ui::Rect{375 - 140, 30, 60, 30}));
    // The loader is shared by the whole process, so the stub must not stay behind for later tests.
    loader.setFetcher(nullptr);
}

TEST(LaunchAdTest, NoSplashWhenComingBackToTheForeground) {
    AppHarness h;
    h.reply("app_shanping", adReply());
    h.launchPastSplash();
    auto& app = ui::Application::shared();
    app.enterBackground();
    app.enterForeground();
    h.idle();
    EXPECT_FALSE(coverUp());
    // The one request is from the launch itself; coming back must not send a second.
    EXPECT_EQ(h.requests("app_shanping").size(), 1u);
}

}  // namespace
