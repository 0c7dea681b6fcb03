#include <gtest/gtest.h>

#ifdef QUENZO_GUI
#include <cairo.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "OwnXServer.h"
#include "WindowGrab.h"
#include "app/App.h"
#include "app/WindowRunner.h"
#include "platform/foundation/MainLoop.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/gtk/PhoneWindow.h"
#include "platform/render/Renderer.h"
#include "platform/services/OutsideAppSheet.h"
#include "platform/ui/Application.h"
#include "platform/ui/Automation.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "platform/web/WebView.h"
#include "shell/InvitePanel.h"
#include "shell/YQView.h"
#include "support/TempDir.h"

namespace {

using foundation::MainLoop;

// The whole app in its window as `make run` starts it: a fresh container, a fresh config folder (a
// settings file only when the test writes one) and the demo server. A helper thread looks in on the
// app's loop ten times a second; each step waits there until its condition holds, then acts. The
// window closes after the last step, or after a minute with the step it was waiting for named.
class AppWindow {
public:
    struct Step {
        std::string what;
        std::function<bool()> ready;
        std::function<void()> act;
        int looks = 1;  // looks in a row that must find it ready (lets a sheet finish sliding in)
        int seen = 0;
    };

    AppWindow() {
        ::setenv("QUENZO_HOME", home.path().c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
        ::unsetenv("QUENZO_SETTINGS");
    }
    ~AppWindow() {
        ::unsetenv("QUENZO_HOME");
        ::unsetenv("XDG_CONFIG_HOME");
    }

    void writeSettings(const std::string& json) {
        auto dir = config.path() / "quenzo";
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(foundation::writeFileAtomically(dir / "settings.json", json));
    }

    void then(std::string what, std::function<bool()> ready, std::function<void()> act = {}, int looks = 1) {
        steps_.push_back({std::move(what), std::move(ready), std::move(act), looks});
    }

    // Runs the app until the steps are done; the app's exit code.
    int run(std::vector<std::string> args = {}) {
        std::atomic<bool> stop{false};
        std::thread looker([&] {
            auto start = std::chrono::steady_clock::now();
            while (!stop) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                bool late = std::chrono::steady_clock::now() - start > std::chrono::seconds(limitSeconds);
                MainLoop::main().post([this, late] { lookIn(late); });
            }
        });
        int code = runApp(AppOptions::parse(args), &runWindow);
        stop = true;
        looker.join();
        return code;
    }

    // The step the run was still waiting for, empty when all were done.
    const std::string& stuckAt() const { return stuckAt_; }

    test::TempDir home, config;
    int limitSeconds = 60;  // the whole run's

private:
    void lookIn(bool late) {
        if (closing_) return;
        if (next_ < steps_.size()) {
            auto& step = steps_[next_];
            step.seen = step.ready() ? step.seen + 1 : 0;
            if (step.seen < step.looks) {
                if (late) giveUp();
                return;
            }
            if (step.act) step.act();
            ++next_;
            return;  // the action takes effect before the next condition is read
        }
        closing_ = true;
        gtk::closePhoneWindow();
    }

    void giveUp() {
        stuckAt_ = steps_[next_].what;
        std::string shown;
        for (auto& t : ui::Automation::texts()) shown += " \"" + t + "\"";
        ADD_FAILURE() << "waited in vain for " << stuckAt_ << "; on screen:" << shown;
        closing_ = true;
        gtk::closePhoneWindow();
    }

    std::vector<Step> steps_;
    std::size_t next_ = 0;
    bool closing_ = false;
    std::string stuckAt_;
};

// Nothing over the app's own window (no launch cover, no sheet) and its home tab on show.
bool homeTabInFront() {
    auto& app = ui::Application::shared();
    auto key = app.keyWindow();
    ui::WindowPtr front;
    for (auto& w : app.windows())
        if (!w->isHidden()) front = w;
    // A fresh container meets the home guide first.
    if (key && front == key && ui::Automation::isTextShown("朕知道了")) {
        ui::Automation::tapText("朕知道了");
        return false;
    }
    return key && front == key && ui::Automation::isTextShown("首页") && ui::Automation::isTextShown("我的");
}

bool sheetShows(const std::string& title) {
    return services::OutsideAppSheet::isShowing() && ui::Automation::isTextShown(title) &&
           ui::Automation::isTextShown("请选择对方应用的答复");
}

std::string clientId() { return foundation::UserDefaults::standard().stringForKey("clientId").value_or(""); }

XServerRun onOwnXServer() {
    auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return runOnOwnXServer(std::string(info->test_suite_name()) + "." + info->name());
}

}  // namespace

// At launch the push service registers by itself: the home tab comes up with nothing over it. A
// WeChat share from the invitation panel hands over to WeChat, and that asks on the sheet. (The
// panel is put up as the hub puts it up with a signed-in user's invitation, without the sign-in.)
TEST(AppWindowTest, TheHomeTabComesUpWithoutASheetAndAShareRaisesOne) {
    switch (onOwnXServer()) {
        case XServerRun::Skipped: GTEST_SKIP() << "no xvfb-run";
        case XServerRun::Done: return;
        case XServerRun::Here: break;
    }
    AppWindow w;
    bool sawSheetAtLaunch = false;
    std::shared_ptr<ui::View> mask;
    std::shared_ptr<YQView> panel;
    w.then(
        "the home tab, registered for pushes",
        [&] {
            sawSheetAtLaunch = sawSheetAtLaunch || services::OutsideAppSheet::isShowing();
            return homeTabInFront() && !clientId().empty();
        },
        [&] {
            Json invite{{"url", "http://www.quenzo.test/invite"}, {"wx_title", "邀请你一起玩"}, {"wx_description", "送金币"}};
            InvitePanel::show(ui::Application::shared().keyWindow(), invite, mask, panel, [] {});
        });
    w.then(
        "the invitation panel", [] { return ui::Automation::isTextShown("面对面邀请"); },
        [] {
            auto target = ui::Automation::first(ui::Automation::findByIdentifier("share.102"));  // 微信好友
            ASSERT_TRUE(target);
            ui::Automation::tap(target);
        },
        5);
    w.then(
        "the share's sheet", [] { return sheetShows("微信好友分享"); }, [] { ui::Automation::tapText("取消"); }, 5);
    w.then("the sheet gone", [] { return !services::OutsideAppSheet::isShowing(); });
    EXPECT_EQ(w.run(), 0);
    EXPECT_EQ(w.stuckAt(), "");
    EXPECT_FALSE(sawSheetAtLaunch);
}

// With "ask_all_outside_answers" in a settings file that names no server, the demo server still
// starts, and the push registration asks first; the person's "成功" brings the client id.
TEST(AppWindowTest, AskingEverythingPutsThePushRegistrationOnTheSheetAtLaunch) {
    switch (onOwnXServer()) {
        case XServerRun::Skipped: GTEST_SKIP() << "no xvfb-run";
        case XServerRun::Done: return;
        case XServerRun::Here: break;
    }
    AppWindow w;
    w.writeSettings(R"({"ask_all_outside_answers": true})");
    w.then("the push registration's sheet", [] { return sheetShows("推送服务注册") && clientId().empty(); },
           [] { ui::Automation::tapText("成功"); }, 5);
    w.then("the home tab, registered for pushes", [] { return homeTabInFront() && !clientId().empty(); });
    EXPECT_EQ(w.run(), 0);
    EXPECT_EQ(w.stuckAt(), "");
}

namespace {

// The front web view's page, read and pressed by script as a person reads and presses it: the
// page's own buttons post its messages through the real web engine.
class FrontPage {
public:
    static std::shared_ptr<web::WebView> view(const std::string& id) {
        for (auto& v : ui::Automation::findByIdentifier(id))
            if (auto w = std::dynamic_pointer_cast<web::WebView>(v); w && ui::Automation::isVisible(*w)) return w;
        return nullptr;
    }
    // Whether the page's log (read on an earlier look) holds `text`; asks for a fresh read.
    bool logHas(const std::string& text) {
        auto w = view("H5PlayyingVC.web");
        if (!w) return false;
        std::weak_ptr<web::WebView> weak = w;
        // A read asked before forget() (of the page before) must not fill the log after it.
        w->evaluateJavaScript("(document.getElementById('log') || {}).textContent || ''",
                              [this, weak, asked = generation](const Json& result, const std::string&) {
                                  if (weak.lock() && asked == generation && result.is_string())
                                      log = result.get<std::string>();
                              });
        return log.find(text) != std::string::npos;
    }
    void press(const std::string& label) {
        auto w = view("H5PlayyingVC.web");
        ASSERT_TRUE(w) << "no page for " << label;
        w->evaluateJavaScript("Array.from(document.querySelectorAll('button')).find(b => b.textContent.startsWith('" +
                                  label + "')).click()",
                              [](const Json&, const std::string&) {});
    }
    void forget() {
        log.clear();
        ++generation;
    }
    std::string log;
    unsigned generation = 0;
};

bool tapId(const std::string& id) {
    auto v = ui::Automation::first(ui::Automation::findByIdentifier(id));
    if (v) ui::Automation::tap(v);
    return bool(v);
}

}  // namespace

// The demo H5 game 1003 in the window, as a person plays it: signed in, opened from "我的游戏",
// its page from the dev server in the real web view; its six buttons each reach the app, the two
// payments answered on the sheet come back to the page, and the last two close the player.
TEST(AppWindowTest, TheDemoH5GamePlaysItsSixButtonsInTheRealWebView) {
    switch (onOwnXServer()) {
        case XServerRun::Skipped: GTEST_SKIP() << "no xvfb-run";
        case XServerRun::Done: return;
        case XServerRun::Here: break;
    }
    AppWindow w;
    w.limitSeconds = 280;  // under ctest's 300 s: a loaded machine runs the sanitized web engine slowly
    FrontPage page;
    // A tap that lands while a screen still slides in or out is lost: asked again every few seconds
    // until what it opens is there.
    auto until = [](std::function<bool()> done, std::function<void()> act) {
        auto looks = std::make_shared<int>(0);
        return [=] {
            if (done()) return true;
            if ((*looks)++ % 30 == 0) act();
            return false;
        };
    };
    auto shown = [](const char* text) { return [text] { return ui::Automation::isTextShown(text); }; };
    auto tapText = [](const char* text) { return [text] { ui::Automation::tapText(text); }; };
    auto hub = [] { ui::Automation::tapAt({187, 720}); };
    auto installTool = [] { return !ui::Automation::findByIdentifier("InstallToolView.close").empty(); };
    auto playerGone = [] { return !FrontPage::view("H5PlayyingVC.web") && ui::Automation::isTextShown("开始玩"); };
    auto always = [] { return true; };
    w.then("the home tab", homeTabInFront);
    w.then("the hub", until([=] { return installTool() || ui::Automation::isTextShown("点击登录"); }, hub), {}, 10);
    w.then("the install tool gone", until([=] { return !installTool(); }, [] { tapId("InstallToolView.close"); }), {}, 5);
    w.then("the login screen",
           until([] { return !ui::Automation::findByIdentifier("LoginVC.password").empty(); },
                 [=] {
                     if (installTool()) tapId("InstallToolView.close");
                     else ui::Automation::tapText("点击登录");
                 }),
           [] { tapId("LoginVC.account"); }, 10);
    w.then("the account field", always, [] { ui::Automation::type("demo"); });
    w.then("the password field", always, [] { tapId("LoginVC.password"); });
    w.then("the password", always, [] { ui::Automation::type("demo123"); });
    w.then("the filled login screen", shown("demo"), tapText("登录"));
    w.then("signed in", [] { return ui::Automation::isTextShown("首页") && !ui::Automation::isTextShown("忘记密码？"); },
           {}, 10);
    w.then("the signed-in hub", until([] { return ui::Automation::isTextShown("我的游戏") && !ui::Automation::isTextShown("点击登录"); }, hub), {}, 5);
    w.then("my games", until(shown("萌宠大冒险"), tapText("我的游戏")), {}, 5);
    w.then("the game's detail screen", until(shown("开始玩"), tapText("萌宠大冒险")), {}, 5);
    w.then("the player", until([] { return bool(FrontPage::view("H5PlayyingVC.web")); }, tapText("开始玩")));
    w.then("the page, told the app id", [&] { return page.logHas("getAppInfo {appid:12}"); },
           [&] { page.press("微信支付"); });
    // The companion app is missing: offered, installed, then the payment again.
    w.then("the companion's offer", [] { return ui::Automation::isTextShown("请安装微信安全支付控件并信任"); },
           [] { ui::Automation::tapText("安装"); }, 5);
    w.then("the install's sheet", [] { return sheetShows("安装微信安全支付控件"); },
           [] { ui::Automation::tapText("成功"); }, 5);
    w.then("the page again", [] { return !services::OutsideAppSheet::isShowing() && FrontPage::view("H5PlayyingVC.web"); },
           [&] { page.press("微信支付"); }, 3);
    w.then("the companion's sheet", [] { return sheetShows("微信安全支付"); }, [] { ui::Automation::tapText("成功"); }, 5);
    w.then("the WeChat answer on the page", [&] { return page.logHas("支付结果（微信）：成功"); },
           [&] { page.press("支付宝支付"); });
    w.then("Alipay's sheet", [] { return sheetShows("支付宝支付"); }, [] { ui::Automation::tapText("取消"); }, 5);
    w.then("the Alipay answer on the page", [&] { return page.logHas("支付结果（支付宝）：取消"); },
           [&] { page.press("客服中心"); });
    w.then("the service centre", [] { return ui::Automation::isTextShown("人工客服"); }, [] { tapId("ServiceVC.back"); }, 5);
    w.then("the page after the service centre", [&] { return page.logHas("已发送 goToAppKefuCenterPage"); },
           [&] { page.press("申请奖励"); }, 3);
    w.then("the reward application", [] { return ui::Automation::isTextShown("H5奖励申请"); }, [] { tapId("nav-back"); }, 5);
    w.then("the page after the reward application", [&] { return page.logHas("已发送 goToH5Reward"); },
           [&] { page.press("礼包"); }, 3);
    w.then("the detail screen after 礼包", playerGone, [&] { page.forget(); }, 5);
    w.then("the player again", until([] { return bool(FrontPage::view("H5PlayyingVC.web")); }, tapText("开始玩")));
    w.then("the page once more", [&] { return page.logHas("getAppInfo {appid:12}"); });
    // A press the page takes before its script is ready is lost: pressed again every few seconds.
    w.then("the detail screen after 返回", until(playerGone, [&] {
               if (FrontPage::view("H5PlayyingVC.web")) page.press("返回");
           }), {}, 10);
    // The web engine drops its script context some seconds after the last page call; the app
    // goes on running past that (sanitized builds once ended there).
    auto since = std::make_shared<std::chrono::steady_clock::time_point>();
    w.then("a quiet while after the game", [since] {
        auto now = std::chrono::steady_clock::now();
        if (*since == std::chrono::steady_clock::time_point{}) *since = now;
        return now - *since > std::chrono::seconds(12);
    });
    EXPECT_EQ(w.run(), 0);
    EXPECT_EQ(w.stuckAt(), "");
}

namespace {

// Share of the pixels of a band of rows that differ by more than a few levels in some channel.
double differing(cairo_surface_t* a, cairo_surface_t* b, int top, int bottom) {
    int w = std::min(cairo_image_surface_get_width(a), cairo_image_surface_get_width(b));
    int sa = cairo_image_surface_get_stride(a), sb = cairo_image_surface_get_stride(b);
    auto* da = cairo_image_surface_get_data(a);
    auto* db = cairo_image_surface_get_data(b);
    long off = 0, all = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t pa = reinterpret_cast<uint32_t*>(da + y * sa)[x], pb = reinterpret_cast<uint32_t*>(db + y * sb)[x];
            bool near = true;
            for (int shift : {0, 8, 16}) near = near && std::abs(int((pa >> shift) & 0xff) - int((pb >> shift) & 0xff)) <= 6;
            off += !near;
            ++all;
        }
    return all ? double(off) / all : 1;
}

// The screen at `scale` as the app draws it, blown up to `size` pixels wide with smoothing, as a
// window that drew fewer pixels and stretched them would show it.
cairo_surface_t* stretched(double scale, int width, int height) {
    cairo_surface_t* small = render::Renderer::renderScreen(scale);
    cairo_surface_t* big = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(big);
    cairo_scale(cr, width / double(cairo_image_surface_get_width(small)),
                height / double(cairo_image_surface_get_height(small)));
    cairo_set_source_surface(cr, small, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(small);
    cairo_surface_flush(big);
    return big;
}

}  // namespace

// The window shows the app's drawing pixel for pixel at the monitor's scale factor (GDK_SCALE), or
// at what --scale asks for: its size in screen pixels is the phone's points times that, and what it
// shows is the drawing at that scale, not one drawn smaller and stretched.
struct WindowScale {
    const char* gdkScale;
    std::vector<std::string> args;
    int pixelsPerPoint;
    int points[2] = {375, 812};
};

class AppWindowScaleTest : public ::testing::TestWithParam<WindowScale> {};

TEST_P(AppWindowScaleTest, TheWindowShowsTheDrawingAtItsPixelsPerPoint) {
    const WindowScale& c = GetParam();
    ::setenv("GDK_SCALE", c.gdkScale, 1);
    auto where = onOwnXServer();
    ::unsetenv("GDK_SCALE");
    switch (where) {
        case XServerRun::Skipped: GTEST_SKIP() << "no xvfb-run";
        case XServerRun::Done: return;
        case XServerRun::Here: break;
    }
    ::setenv("GDK_SCALE", c.gdkScale, 1);
    const int k = c.pixelsPerPoint, wantWidth = c.points[0] * k, wantHeight = c.points[1] * k;
    AppWindow w;
    int width = 0, height = 0;
    double againstOwn = 1, againstSmaller = 0;
    // Several looks in a row with the home tab up, so the window has drawn what the app shows.
    w.then("the home tab", homeTabInFront, [&] {
        cairo_surface_t* shown = grabWindow("quenzo");
        ASSERT_NE(shown, nullptr);
        width = cairo_image_surface_get_width(shown);
        height = cairo_image_surface_get_height(shown);
        if (width == wantWidth && height == wantHeight) {
            // The tab bar and the navigation bar: still while the home tab is up.
            auto bands = [&](cairo_surface_t* drawn, bool worst) {
                int bar = int(ui::Screen::tabBarHeight() * k), top = int(ui::Screen::statusBarHeight() * k);
                double a = differing(shown, drawn, height - bar, height),
                       b = differing(shown, drawn, top, top + int(ui::Screen::navigationBarHeight() * k));
                return worst ? std::max(a, b) : std::min(a, b);
            };
            cairo_surface_t* own = stretched(k, width, height);
            againstOwn = bands(own, true);
            cairo_surface_destroy(own);
            if (k > 1) {
                cairo_surface_t* smaller = stretched(k - 1, width, height);
                againstSmaller = bands(smaller, false);
                cairo_surface_destroy(smaller);
            }
        }
        if (const char* dir = std::getenv("QUENZO_WINDOW_SHOT"))
            cairo_surface_write_to_png(shown, (std::string(dir) + "/window-" + std::to_string(k) + ".png").c_str());
        cairo_surface_destroy(shown);
    }, 6);
    EXPECT_EQ(w.run(c.args), 0);
    ::unsetenv("GDK_SCALE");
    EXPECT_EQ(w.stuckAt(), "");
    EXPECT_EQ(width, wantWidth);
    EXPECT_EQ(height, wantHeight);
    EXPECT_LT(againstOwn, 0.01);
    // The check can tell: the drawing at fewer pixels per point, stretched, is visibly another picture.
    if (k > 1) { EXPECT_GT(againstSmaller, 0.05); }
}

INSTANTIATE_TEST_SUITE_P(Scales, AppWindowScaleTest,
                         // (The smaller phone: half its width is a whole number of GTK pixels.)
                         ::testing::Values(WindowScale{"2", {}, 2},
                                           WindowScale{"2", {"--scale", "1", "--device", "320x568"}, 1, {320, 568}},
                                           WindowScale{"1", {"--scale", "2"}, 2}),
                         [](const ::testing::TestParamInfo<WindowScale>& info) {
                             std::string name = std::string("monitor") + info.param.gdkScale;
                             if (!info.param.args.empty()) name += "_scale" + info.param.args[1];
                             return name;
                         });
#endif
