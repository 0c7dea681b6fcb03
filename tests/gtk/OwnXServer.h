#pragma once
// Window tests run on a virtual X server of their own, large enough for the window at zoom 2: the
// test runs itself again under xvfb-run, with a marker so that the second run does the work.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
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
    // The inner run's output is kept, so that a failure says which step it waited for.
    auto log = std::filesystem::temp_directory_path() / ("quenzo-xrun-" + std::to_string(::getpid()) + ".log");
    std::string cmd = "QUENZO_WINDOW_WEB_TEST=1 ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1024x2000x24' '" +
                      self + "' --gtest_filter=" + gtestFilter + " > '" + log.string() + "' 2>&1";
    int code = std::system(cmd.c_str());
    if (code != 0) {
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        std::string out = text.str();
        constexpr std::size_t kTail = 6000;
        if (out.size() > kTail) out = "…" + out.substr(out.size() - kTail);
        ADD_FAILURE() << "the run on the virtual X server ended with " << code << "; its output:\n" << out;
    }
    std::error_code ignored;
    std::filesystem::remove(log, ignored);
    return XServerRun::Done;
}
