#pragma once
// Window tests run on a virtual X server of their own, large enough for the window at zoom 2: the
// test runs itself again under xvfb-run, with a marker so that the second run does the work.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

enum class XServerRun {
    Here,     // this is the run on the virtual server: go on with the test
    Skipped,  // no xvfb-run on this machine
    Done,     // the run on the virtual server has ended and its result is recorded
};

inline XServerRun runOnOwnXServer(const std::string& gtestFilter) {
    if (std::getenv("QUENZO_WINDOW_WEB_TEST")) return XServerRun::Here;
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) return XServerRun::Skipped;
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string cmd = "QUENZO_WINDOW_WEB_TEST=1 ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1024x2000x24' '" +
                      self + "' --gtest_filter=" + gtestFilter + " > /dev/null 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    return XServerRun::Done;
}
