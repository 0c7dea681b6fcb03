#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <chrono>
#include <vector>

#include "platform/foundation/MainLoop.h"
#include "platform/gtk/PhoneWindow.h"

using foundation::MainLoop;

// The window itself needs a display: without one, this test runs itself again under a virtual X
// server (xvfb-run) and passes when that run does.
TEST(PhoneWindowTest, DrawsRunsTheLoopOnItsClockAndRepaintsWhenWoken) {
    bool hasDisplay = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    if (!hasDisplay) {
        if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no display and no xvfb-run";
        std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        std::string cmd = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a '" + self +
                          "' --gtest_filter=PhoneWindowTest.* > /dev/null 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
        return;
    }
    auto& loop = MainLoop::main();
    loop.reset(false);
    loop.adoptCurrentThread();
    int frames = 0, framesAtPost = -1, moves = 0;
    double frameScale = 0;
    bool timerFired = false, posted = false;
    std::vector<std::pair<double, double>> downs, ups;
    std::thread worker;
    gtk::PhoneWindowOptions o;
    o.title = "quenzo-window-test";
    o.zoom = 1;
    gtk::PhoneWindowHooks h;
    h.touchDown = [&](double x, double y, double) { downs.push_back({x, y}); };
    h.touchMove = [&](double, double, double) { ++moves; };
    h.touchUp = [&](double x, double y, double) { ups.push_back({x, y}); };
    // From the first frame: a loop timer on the real clock, then, from another thread, a click and a
    // drag through the X server and a post that closes the window.
    h.render = [&](double scale) {
        if (frames++ == 0)
            loop.post([&] {
                loop.after(0.2, [&] {
                    timerFired = true;
                    framesAtPost = frames;
                    worker = std::thread([&] {
                        const char* find = "xdotool search --sync --name '^quenzo-window-test$' ";
                        std::system((std::string(find) + "mousemove --window %1 60 80 click 1").c_str());
                        std::system((std::string(find) + "mousemove --window %1 100 300 mousedown 1 "
                                     "mousemove --window %1 100 250 mousemove --window %1 100 200 mouseup 1").c_str());
                        std::this_thread::sleep_for(std::chrono::milliseconds(300));
                        loop.post([&] {
                            posted = true;
                            loop.after(0.3, [] { gtk::closePhoneWindow(); });
                        });
                    });
                });
            });
        frameScale = scale;
        return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(375 * scale), int(812 * scale));
    };
    loop.after(90, [] { gtk::closePhoneWindow(); });  // a safety net
    EXPECT_EQ(gtk::runPhoneWindow(o, h), 0);
    if (worker.joinable()) worker.join();
    EXPECT_TRUE(timerFired);
    EXPECT_TRUE(posted);
    EXPECT_GE(frames, 1);
    EXPECT_GT(frames, framesAtPost);
    EXPECT_GE(frameScale, 1);
    // The click is a touch that begins and ends where it was; the drag moves and ends further up.
    if (std::system("command -v xdotool >/dev/null 2>&1") == 0) {
        ASSERT_EQ(downs.size(), 2u);
        ASSERT_EQ(ups.size(), 2u);
        EXPECT_NEAR(downs[0].first, 60, 1);
        EXPECT_NEAR(downs[0].second, 80, 1);
        EXPECT_NEAR(ups[0].second, 80, 1);
        EXPECT_NEAR(downs[1].second, 300, 1);
        EXPECT_NEAR(ups[1].second, 200, 1);
        EXPECT_GE(moves, 1);
    }
    loop.reset(true);
}
