// A process that is downloading is killed with SIGKILL at several moments; the next process reads
// the archive, finds the item paused and completes it to the source's bytes.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "DownloadSupport.h"
#include "data/TempData.h"
#include "devserver/PackageHost.h"
#include "game/DownloadTool/DownloadManager.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Paths.h"
#include "support/TempDir.h"

using devserver::PackageHost;

namespace {

constexpr long long kSize = 120000;

// The child: starts the download and keeps the loop turning until it is killed.
[[noreturn]] void downloadUntilKilled(const std::filesystem::path& home, const std::string& url) {
    foundation::setLogSink([](const std::string&) {});
    foundation::Paths::setHome(home);
    foundation::MainLoop::main().reset(true);
    foundation::MainLoop::main().adoptCurrentThread();
    TempData::setLocalPortNum(test::freeLoopbackPort());
    auto dm = DownloadManager::manager();
    if (dm->allItemArray.empty()) {
        dm->addDownloadTaskWithUrl(url, "http://m/5.plist", "五", "5", "ipa", std::nullopt);
    } else {
        dm->startDownload(dm->allItemArray.front());
    }
    for (;;) {
        foundation::MainLoop::main().processDue();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Run only as the child of the test below, in a fresh process of this program.
TEST(DownloadKillChild, DownloadsUntilKilled) {
    const char* home = std::getenv("QUENZO_KILL_HOME");
    const char* url = std::getenv("QUENZO_KILL_URL");
    if (!home || !url) GTEST_SKIP() << "the child of DownloadKillTest";
    downloadUntilKilled(home, url);
}

TEST(DownloadKillTest, EveryMomentLeavesAnArchiveThatContinues) {
    PackageHost host;
    ASSERT_TRUE(host.start());
    host.add("5.ipa", kSize);
    host.setThrottle(200000);
    test::TempDir dir;
    const auto home = dir.path();
    int archivesSeen = 0;

    // Kills at growing moments (the child needs a moment to start), each run continuing what the
    // one before left.
    for (int ms : {150, 250, 350, 450, 600}) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::setenv("QUENZO_KILL_HOME", home.c_str(), 1);
            ::setenv("QUENZO_KILL_URL", host.url("5.ipa").c_str(), 1);
            ::execl("/proc/self/exe", "download-child", "--gtest_filter=DownloadKillChild.*", nullptr);
            ::_exit(127);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        // On a loaded machine a child can take longer than every moment to start: the last kill
        // then waits for its first save, so that one archive is always read.
        if (ms == 600 && archivesSeen == 0) {
            foundation::Paths::setHome(home);
            const auto path = DownloadManager::getAllItemArrayPath();
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (!std::filesystem::exists(path) && std::chrono::steady_clock::now() < deadline) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        foundation::Paths::setHome(home);
        auto archive = foundation::readFile(DownloadManager::getAllItemArrayPath());
        if (!archive) continue;  // killed before the first save
        ++archivesSeen;
        auto items = DownloadManager::decodeArchive(*archive);
        ASSERT_TRUE(items) << "after " << ms << " ms: " << *archive;
        ASSERT_EQ(items->size(), 1u);
    }

    EXPECT_GT(archivesSeen, 0);

    // This process takes over: the item is paused (or already whole) and a continue completes it.
    foundation::Paths::setHome(home);
    foundation::MainLoop::main().reset(true);
    TempData::setLocalPortNum(test::freeLoopbackPort());
    host.setThrottle(0);
    auto dm = DownloadManager::manager();
    ASSERT_EQ(dm->allItemArray.size(), 1u);
    auto item = dm->allItemArray.front();
    EXPECT_TRUE(item->downloadStatus == OneDownloadItem::kPaused || item->downloadStatus == OneDownloadItem::kFinished);
    if (item->downloadStatus == OneDownloadItem::kPaused) dm->startDownload(item);
    ASSERT_TRUE(test::pumpUntil([&] { return item->downloadStatus == OneDownloadItem::kFinished; }));
    EXPECT_EQ(foundation::readFile(DownloadManager::getFilePath("5.ipa")).value_or(""), PackageHost::bytes(0, kSize));
    for (auto& e : std::filesystem::directory_iterator(foundation::Paths::caches())) {
        EXPECT_EQ(e.path().filename().string().find("damaged"), std::string::npos);
    }
    DownloadManager::resetShared();
    foundation::Paths::setHome({});
}

}  // namespace
