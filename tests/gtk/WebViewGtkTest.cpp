// The real WebKitGTK web view under a private Xvfb: a page served from loopback posts a script
// message, runs page script, and reports its load and title; a frame from another origin inside it
// cannot post.
#include <gtest/gtest.h>

#ifndef QUENZO_GUI
TEST(WebViewGtk, PageOnLoopbackPostsScriptMessage) { GTEST_SKIP() << "built without the window (QUENZO_GUI off)"; }
TEST(WebViewGtk, OnlyTheTopFrameReachesTheHandlers) { GTEST_SKIP() << "built without the window (QUENZO_GUI off)"; }
#else

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "PageServer.h"
#include "platform/foundation/MainLoop.h"
#include "platform/gtk/WebViewGtk.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "platform/web/WebView.h"

// posix_spawnp takes the environment as an argument; passing this one hands the test's own
// variables, PATH among them, to Xvfb.
extern char** environ;

// GTK and fontconfig keep process-wide caches that the leak checker would report.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

// Starts Xvfb on a free display and points DISPLAY at it; stops it when done.
class PrivateXServer {
public:
    // Returns true once Xvfb has reported its display number, and otherwise puts the reason in
    // `why`, which the tests show as their skip message. Call it before gtk_init_check, because
    // GTK reads DISPLAY when it opens the display.
    bool start(std::string& why) {
        int fds[2];
        if (pipe(fds) != 0) {
            why = "no pipe";
            return false;
        }
        // Xvfb inherits the pipe's write end under the same number, so that number can be passed
        // as text after -displayfd. Xvfb then picks a free display itself and writes its number
        // there.
        std::string fd = std::to_string(fds[1]);
        const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "800x900x24", nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child has no use for the read end; only the parent reads.
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        int devnull = open("/dev/null", O_WRONLY);
        if (devnull >= 0) posix_spawn_file_actions_adddup2(&actions, devnull, 2);
        int rc = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (devnull >= 0) close(devnull);
        // The parent must drop its own copy of the write end. Otherwise the read below would never
        // see end of file if Xvfb exited without writing, and the test would hang.
        close(fds[1]);
        if (rc != 0) {
            close(fds[0]);
            // Marks that there is no child, so the destructor neither signals nor waits.
            pid_ = -1;
            why = "Xvfb could not be started";
            return false;
        }
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        // End of file before any digit means Xvfb gave up. pid_ stays set here, so the destructor
        // still collects the process.
        if (number.empty()) {
            why = "Xvfb gave no display";
            return false;
        }
        // A reply of "99" becomes ":99". Replacing any inherited value keeps the test's windows
        // off the user's own screen.
        setenv("DISPLAY", (":" + number).c_str(), 1);
        // GTK tries Wayland before X11, so with this variable left in place it could open the
        // desktop session instead of Xvfb.
        unsetenv("WAYLAND_DISPLAY");
        // No GL under Xvfb: mesa unloads its GLX module at exit, and what it cached then shows as
        // a leak of an unknown module that no suppression can name.
        setenv("GDK_DEBUG", "gl-disable", 1);
        return true;
    }
    ~PrivateXServer() {
        if (pid_ > 0) {
            // The wait after the signal collects the child, so no zombie process remains and the
            // server is gone before the next test starts its own.
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }

private:
    pid_t pid_ = -1;
};

// The message is posted on load, while getAppInfo runs only when the test calls it. That gives the
// test two independent paths to check, page to host and host to page.
const char* kPage = R"(<!doctype html>
<html><head><meta charset="utf-8"><title>活动页</title></head>
<body><p>page</p>
<script>
function getAppInfo(info) { document.title = "got " + info; return info.length; }
window.addEventListener("load", function () {
  window.webkit.messageHandlers.JumpAppAction.postMessage(
    JSON.stringify({page_type: "gameinfo", param: {game_type: 3, gameid: "7"}}));
});
</script></body></html>)";

}  // namespace

TEST(WebViewGtk, PageOnLoopbackPostsScriptMessage) {
    // Declared first so that it is destroyed last: the GTK window and the web view still need
    // their X connection while they are torn down.
    PrivateXServer x;
    std::string why;
    if (!x.start(why)) GTEST_SKIP() << "no X server for the real web view: " << why;
    if (!gtk_init_check()) GTEST_SKIP() << "GTK could not open the private X display";

    PageServer server;
    server.page("/act.html", kPage);
    ASSERT_TRUE(server.start());

    foundation::MainLoop::main().reset(false);
    foundation::MainLoop::main().adoptCurrentThread();

    GtkWidget* window = gtk_window_new();
    gtk_window_set_default_size(GTK_WINDOW(window), 375, 812);
    gtk_window_set_child(GTK_WINDOW(window), gtk_drawing_area_new());
    // From here WebView::create gives views backed by a GTK widget, which the null check on
    // gtkWidgetOf confirms. uninstallGtkWebViews at the end pairs with it and comes before the
    // window is destroyed.
    web::installGtkWebViews(GTK_WINDOW(window));
    gtk_window_present(GTK_WINDOW(window));

    guint tick = 0;
    const std::string address = server.url("/act.html");
    {
        // The inner scope releases the view, and with it the callbacks that capture these locals,
        // before the web views are uninstalled and the window goes away.
        auto view = web::WebView::create(ui::Rect(0, 88, 375, 724));
        ASSERT_NE(web::gtkWidgetOf(view), nullptr);

        bool finished = false, gotMessage = false, gotScript = false;
        web::ScriptMessage message;
        std::string title, finishedURL;
        Json scriptResult;
        // A starting text that is not empty tells a script that never ran from one that ran
        // without error, which reports an empty string.
        std::string scriptError = "not run";
        view->addScriptMessageHandler("JumpAppAction", [&](const web::ScriptMessage& m) {
            message = m;
            gotMessage = true;
        });
        view->onTitleChanged = [&](const std::string& t) { title = t; };
        view->onLoadFinished = [&](const std::string& url) {
            finished = true;
            finishedURL = url;
            // Runs after the load has finished, when the page has already defined getAppInfo. The
            // result arrives later through the callback, so the loop below waits for gotScript as
            // well.
            view->evaluateJavaScript("getAppInfo('{appid:12}')", [&](const Json& result, const std::string& error) {
                scriptResult = result;
                scriptError = error;
                gotScript = true;
            });
        };
        view->loadURL(address);

        // A wake-up every 50 ms so the deadline is seen even when nothing happens.
        tick = g_timeout_add(50, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // The message, the script result and the title change can arrive in any order, so the loop
        // ends only when all three are in or 60 s have passed.
        while (!(gotMessage && gotScript && title == "got {appid:12}") &&
               std::chrono::steady_clock::now() < deadline)
            g_main_context_iteration(nullptr, TRUE);
        g_source_remove(tick);

        EXPECT_TRUE(finished);
        EXPECT_EQ(finishedURL, address);
        ASSERT_TRUE(gotMessage) << "no script message within 60 s";
        EXPECT_EQ(message.name, "JumpAppAction");
        // The page passes the output of JSON.stringify, so the body arrives as one string and not
        // as an object. The comparison is therefore exact text, key order included.
        ASSERT_TRUE(message.body.is_string());
        EXPECT_EQ(message.body.get<std::string>(), R"({"page_type":"gameinfo","param":{"game_type":3,"gameid":"7"}})");
        EXPECT_EQ(message.pageURL, address);
        ASSERT_TRUE(gotScript);
        EXPECT_EQ(scriptError, "");
        EXPECT_EQ(scriptResult, Json(10));  // the length of "{appid:12}"
        EXPECT_EQ(title, "got {appid:12}");

        view->removeScriptMessageHandler("JumpAppAction");
        EXPECT_FALSE(view->hasScriptMessageHandler("JumpAppAction"));

        // The page sits over the drawing at the view's frame while the view is on screen, and
        // steps aside when something of the tree is laid over it.
        GtkWidget* widget = web::gtkWidgetOf(view);
        // Runs the GTK loop until the condition holds or 10 s pass, then evaluates it once more
        // for the result. It needs the 50 ms tick below, since a blocking iteration with no events
        // would never look at the clock.
        auto until = [&](const std::function<bool()>& done) {
            auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (!done() && std::chrono::steady_clock::now() < end) g_main_context_iteration(nullptr, TRUE);
            return done();
        };
        tick = g_timeout_add(50, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
        // The page has loaded, but its view is in no window yet, so the widget must still be
        // hidden.
        EXPECT_FALSE(gtk_widget_get_visible(widget));
        auto phone = ui::Window::create(ui::Rect(0, 0, 375, 812));
        phone->makeKeyAndVisible();
        phone->addSubview(view);
        EXPECT_TRUE(until([&] { return bool(gtk_widget_get_visible(widget)); }));
        // No zoom applies in this plain window, so the frame's origin (0, 88) gives the margins
        // unchanged.
        EXPECT_EQ(gtk_widget_get_margin_top(widget), 88);
        EXPECT_EQ(gtk_widget_get_margin_start(widget), 0);
        // The view spans 88 to 812 and the cover 512 to 812, so they overlap only in the lower 300
        // points. Partial, translucent cover is enough to hide the whole widget.
        auto cover = std::make_shared<ui::View>(ui::Rect(0, 512, 375, 300));
        cover->setBackgroundColor(ui::Color::black(0.4));
        phone->addSubview(cover);
        EXPECT_TRUE(until([&] { return !gtk_widget_get_visible(widget); }));
        cover->removeFromSuperview();
        EXPECT_TRUE(until([&] { return bool(gtk_widget_get_visible(widget)); }));
        view->removeFromSuperview();
        EXPECT_TRUE(until([&] { return !gtk_widget_get_visible(widget); }));
        g_source_remove(tick);
        ui::Application::shared().reset();
    }
    web::uninstallGtkWebViews();
    gtk_window_destroy(GTK_WINDOW(window));
}

namespace {

// The top page posts a text and an object, waits for its frame from another origin to try every way
// to the handler it can reach, then posts once more.
const char* kTopPage = R"(<!doctype html>
<html><head><meta charset="utf-8"><title>top</title></head><body>
<script>
var jump = window.webkit.messageHandlers.JumpAppAction;
jump.postMessage("top");
jump.postMessage({page_type: "kefu"});
window.addEventListener("message", function (e) {
  if (e.data === "frame-done") jump.postMessage("after-frame");
});
</script>
<iframe src="FRAME"></iframe>
</body></html>)";

// Each try has its own catch, because reaching into a parent of another origin throws and would
// otherwise stop the later ones. The final postMessage is allowed across origins and tells the top
// page that all four attempts are over.
const char* kFramePage = R"(<!doctype html>
<html><body><script>
function attempt(f) { try { f(); } catch (e) {} }
attempt(function () { window.webkit.messageHandlers.JumpAppAction.postMessage("frame-own"); });
attempt(function () { top.webkit.messageHandlers.JumpAppAction.postMessage("frame-top"); });
attempt(function () {
  document.dispatchEvent(new CustomEvent("quenzo-bridge:JumpAppAction", {detail: '{"v":"frame-event"}'}));
});
attempt(function () {
  parent.document.dispatchEvent(new CustomEvent("quenzo-bridge:JumpAppAction", {detail: '{"v":"frame-parent"}'}));
});
parent.postMessage("frame-done", "*");
</script></body></html>)";

}  // namespace

// Proves an absence without a fixed wait: the top page posts "after-frame" only once the frame
// reports its attempts done, so a frame message that got through would already be in the list.
TEST(WebViewGtk, OnlyTheTopFrameReachesTheHandlers) {
    PrivateXServer x;
    std::string why;
    if (!x.start(why)) GTEST_SKIP() << "no X server for the real web view: " << why;
    if (!gtk_init_check()) GTEST_SKIP() << "GTK could not open the private X display";

    // Two ports: two origins.
    PageServer frameServer;
    frameServer.page("/frame.html", kFramePage);
    ASSERT_TRUE(frameServer.start());
    std::string top = kTopPage;
    // The frame's port is known only once its server runs, so the five-letter placeholder is
    // filled in before the top page is registered.
    top.replace(top.find("FRAME"), 5, frameServer.url("/frame.html"));
    PageServer topServer;
    topServer.page("/top.html", top);
    ASSERT_TRUE(topServer.start());

    foundation::MainLoop::main().reset(false);
    foundation::MainLoop::main().adoptCurrentThread();
    GtkWidget* window = gtk_window_new();
    gtk_window_set_child(GTK_WINDOW(window), gtk_drawing_area_new());
    web::installGtkWebViews(GTK_WINDOW(window));
    gtk_window_present(GTK_WINDOW(window));
    const std::string address = topServer.url("/top.html");
    {
        auto view = web::WebView::create(ui::Rect(0, 88, 375, 724));
        ASSERT_NE(web::gtkWidgetOf(view), nullptr);
        std::vector<web::ScriptMessage> messages;
        view->addScriptMessageHandler("JumpAppAction", [&](const web::ScriptMessage& m) { messages.push_back(m); });
        view->loadURL(address);
        guint tick = g_timeout_add(50, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // The vector keeps arrival order, so the last entry being "after-frame" means the sequence
        // is complete. The emptiness test must come first, as back() needs an element.
        auto done = [&] { return !messages.empty() && messages.back().body == Json("after-frame"); };
        while (!done() && std::chrono::steady_clock::now() < deadline) g_main_context_iteration(nullptr, TRUE);
        g_source_remove(tick);

        ASSERT_TRUE(done()) << "the top page's last message did not come within 60 s";
        // The frame's attempts were made before it said it was done; none of them came through.
        ASSERT_EQ(messages.size(), 3u);
        EXPECT_EQ(messages[0].body, Json("top"));
        // Posted without JSON.stringify, so this body arrives as a JSON object, unlike the plain
        // strings around it.
        EXPECT_EQ(messages[1].body, (Json{{"page_type", "kefu"}}));
        for (const auto& m : messages) {
            EXPECT_EQ(m.name, "JumpAppAction");
            EXPECT_EQ(m.pageURL, address);
        }
        view->removeScriptMessageHandler("JumpAppAction");
    }
    web::uninstallGtkWebViews();
    gtk_window_destroy(GTK_WINDOW(window));
}

#endif  // QUENZO_GUI
