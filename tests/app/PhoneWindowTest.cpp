#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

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
    int frames = 0, framesAtPost = -1;
    double frameScale = 0;
    bool timerFired = false, posted = false;
    std::thread worker;
    gtk::PhoneWindowOptions o;
    o.zoom = 1;
    gtk::PhoneWindowHooks h;
    // From the first frame: a loop timer on the real clock, then a post from another thread, then closing.
    h.render = [&](double scale) {
        if (frames++ == 0)
            loop.post([&] {
                loop.after(0.2, [&] {
                    timerFired = true;
                    framesAtPost = frames;
                    worker = std::thread([&] {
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
    loop.reset(true);
}
