/*
 * Starts the real binary in a child process with the dynamic loader's log switched on, then checks
 * that a headless run exits with 0, writes its picture and maps no GTK or WebKit library. Home,
 * configuration, output and logs each get a temporary directory. The test exists only in builds
 * that define QUENZO_BINARY.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/foundation/Paths.h"
#include "support/TempDir.h"

#ifdef QUENZO_BINARY
namespace {

// The dynamic loader's log of one run of the real binary: every library it mapped, also later
// with dlopen, until the process ended.
std::string loaderLog(const std::filesystem::path& dir) {
    std::string all;
    // The loader adds the process id to the name in LD_DEBUG_OUTPUT, so process 123 writes ld.123;
    // matching the prefix finds the log whatever the id.
    for (auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().rfind("ld.", 0) == 0) all += foundation::readFile(e.path()).value_or("");
    return all;
}

TEST(HeadlessBinaryTest, AHeadlessRunLoadsNeitherGtkNorWebKit) {
    test::TempDir home, config, out, logs;
    auto script = out.path() / "one-shot.txt";
    ASSERT_TRUE(foundation::writeFileAtomically(script, "wait 1\nshot first\n"));
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // The variables are set after the fork, so the test process keeps its own environment. If exec
    // fails, 127 shows up in the exit status check.
    if (pid == 0) {
        ::setenv("QUENZO_HOME", home.path().c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
        ::unsetenv("QUENZO_SETTINGS");
        ::setenv("LD_DEBUG", "files", 1);
        ::setenv("LD_DEBUG_OUTPUT", (logs.path() / "ld").c_str(), 1);
        std::string shots = (out.path() / "shots").string();
        ::execl(QUENZO_BINARY, QUENZO_BINARY, "--headless", "--script", script.c_str(), "--out", shots.c_str(),
                "--scale", "1", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(std::filesystem::exists(out.path() / "shots" / "first.png"));

    std::string log = loaderLog(logs.path());
    // An empty log would let the absence checks below pass, so a library the run does map must be
    // found first.
    ASSERT_NE(log.find("libcairo"), std::string::npos) << "the loader wrote no log";
    for (const char* lib : {"libgtk-4", "libwebkitgtk", "libjavascriptcoregtk", "libgdk-"})
        EXPECT_EQ(log.find(lib), std::string::npos) << lib << " was loaded by a headless run";
}

}  // namespace
#endif
