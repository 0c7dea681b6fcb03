/*
 * Exercises the download manager end to end against a local package host: real transfers into the
 * caches directory, the item list, its saved archive and its callbacks. A test adds items by id,
 * pumps the main loop until they settle, then compares statuses, bytes on disk, the archive and
 * the ranges the host was asked for. The manager is a shared object that reads its archive when it
 * is next asked for, so a test that wants a fresh list resets it and changes the files first.
 * Faults and throttling are set on the host before the request they should affect. Two transfers
 * run at a time, and much of the checking is about which item gets a freed slot.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "DownloadSupport.h"
#include "data/TempData.h"
#include "devserver/PackageHost.h"
#include "game/DownloadTool/DownloadManager.h"
#include "platform/foundation/Paths.h"
#include "platform/ui/Application.h"
#include "support/AppHarness.h"

using devserver::PackageFault;
using devserver::PackageHost;
using foundation::MainLoop;
using Item = std::shared_ptr<OneDownloadItem>;

namespace {

// Larger than the cut points used below (64000 and 5000), so a cut transfer leaves a true prefix
// and there is a rest to fetch.
constexpr long long kSize = 200000;

// Gives each test its own harness and package host, with packages 101, 102 and 103 ready to serve.
// The game id doubles as the file name: id "101" is served and stored as "101.ipa".
class DownloadManagerTest : public ::testing::Test {
protected:
    // A failed start of the host is fatal here, so gtest skips the test body instead of running it
    // against URLs that nobody serves.
    void SetUp() override {
        ASSERT_TRUE(host.start());
        for (const char* id : {"101", "102", "103"}) host.add(std::string(id) + ".ipa", kSize);
        TempData::setLocalPortNum(test::freeLoopbackPort());
    }

    // Asks for the shared manager each time instead of keeping a pointer, because several tests
    // call resetShared() and must then talk to the new one.
    std::shared_ptr<DownloadManager> dm() { return DownloadManager::manager(); }
    void add(const std::string& id) {
        dm()->addDownloadTaskWithUrl(host.url(id + ".ipa"), host.manifestUrl(id + ".ipa"), "游戏" + id, id, "ipa",
                                     std::nullopt);
    }
    // Gives a null pointer when no item has the id, which is how the removal test sees that an
    // item is gone.
    Item item(const std::string& id) { return dm()->itemForGameId(id); }
    static std::int64_t onDisk(const std::string& id) { return DownloadManager::getAlreadyDownloadLength(id + ".ipa"); }
    // A file that cannot be read comes back as an empty string, so a missing package and an empty
    // one look alike here.
    static std::string bytesOf(const std::string& id) {
        return foundation::readFile(DownloadManager::getFilePath(id + ".ipa")).value_or("");
    }
    // Two conditions, because an item's status can change before its transfer has wound up: a
    // paused item no longer counts as active, yet its work may still be in flight. Paused items
    // count as settled, and so does an empty list.
    bool allSettled() {
        for (auto& i : dm()->allItemArray) {
            if (i->downloadStatus == OneDownloadItem::kDownloading || i->downloadStatus == OneDownloadItem::kWaiting) {
                return false;
            }
        }
        return MainLoop::main().workInFlight() == 0;
    }
    // Reads the archive straight from disk without touching the manager, so it can be used between
    // a reset and the next dm(). A missing file becomes JSON null rather than a parse error.
    Json archive() { return Json::parse(foundation::readFile(DownloadManager::getAllItemArrayPath()).value_or("null")); }
    // One string per request in the order the host saw them, for example "/pkg/101.ipa bytes=0-".
    std::vector<std::string> ranges() {
        std::vector<std::string> out;
        for (auto& r : host.requests()) out.push_back(r.path + " " + r.range);
        return out;
    }

    // Declared before the host, so it is built first and destroyed last; the host is gone before
    // the harness is taken down.
    test::AppHarness h{test::AppHarness::Options{.server = false}};
    PackageHost host;
};

TEST_F(DownloadManagerTest, AddRefusesBadArgumentsAndDuplicates) {
    // The fields are optional so that a case can leave out one argument at a time while the others
    // stay valid.
    struct Case { std::optional<std::string> url, plist, name, id, type; };
    std::string good = host.url("101.ipa");
    const Case cases[] = {
        {std::nullopt, "p", "n", "101", "ipa"},
        {good, std::nullopt, "n", "101", "ipa"},
        {good, "p", std::nullopt, "101", "ipa"},
        {good, "p", "n", std::nullopt, "ipa"},
        {good, "p", "n", "101", std::nullopt},
        {good, "p", "n", "12a", "ipa"},
        {good, "p", "n", "../1", "ipa"},
        {good, "p", "n", "", "ipa"},
        {good, "p", "n", "101", "exe"},
        {"file:///etc/passwd", "p", "n", "101", "ipa"},
        {"ftp://127.0.0.1/101.ipa", "p", "n", "101", "ipa"},
    };
    // Searches from a mark onwards. Each refusal logs the same line, so a search of the whole log
    // would let the first case's line satisfy the later ones.
    auto loggedSince = [&](std::size_t from, const std::string& line) {
        return std::find(h.logs().begin() + static_cast<long>(from), h.logs().end(), line) != h.logs().end();
    };
    for (const auto& c : cases) {
        auto mark = h.logs().size();
        dm()->addDownloadTaskWithUrl(c.url, c.plist, c.name, c.id, c.type, "icon");
        EXPECT_TRUE(loggedSince(mark, "-----格式无效------")) << c.url.value_or("-") << " " << c.id.value_or("-");
        // The list must still be empty after each case, so a refusal has to come before anything
        // is added.
        EXPECT_TRUE(dm()->allItemArray.empty());
    }
    add("101");
    ASSERT_EQ(dm()->allItemArray.size(), 1u);
    EXPECT_FALSE(item("101")->headURL);  // an absent icon is fine
    // Id, manifest and name all differ from the first item's; the shared URL alone makes it a
    // duplicate.
    dm()->addDownloadTaskWithUrl(host.url("101.ipa"), "other", "other", "555", "ipa", std::nullopt);
    EXPECT_TRUE(h.logged("任务重复"));
    EXPECT_EQ(dm()->allItemArray.size(), 1u);
}

TEST_F(DownloadManagerTest, TwoRunAndTheThirdWaitsForASlot) {
    host.setThrottle(400000);
    add("101");
    add("102");
    add("103");
    // Read before the loop is pumped, so the slots are handed out inside the add call itself: two
    // items start and the third is queued.
    EXPECT_EQ(item("101")->downloadStatus, OneDownloadItem::kDownloading);
    EXPECT_EQ(item("102")->downloadStatus, OneDownloadItem::kDownloading);
    EXPECT_EQ(item("103")->downloadStatus, OneDownloadItem::kWaiting);
    // The archive already holds three entries although no transfer has finished, so adding an item
    // saves the list.
    ASSERT_EQ(archive().size(), 3u);

    // Pausing frees a slot, and the waiting item takes it within the same call: its status is
    // checked below with no pumping in between.
    dm()->pauseDownload(item("101"));
    EXPECT_EQ(item("101")->downloadStatus, OneDownloadItem::kPaused);
    EXPECT_EQ(item("103")->downloadStatus, OneDownloadItem::kDownloading);
    host.setThrottle(0);
    // Item 101 stays paused throughout, which allSettled() accepts; the other two run to the end.
    ASSERT_TRUE(test::pumpUntil([&] { return allSettled(); }));
    EXPECT_EQ(item("102")->downloadStatus, OneDownloadItem::kFinished);
    EXPECT_EQ(item("103")->downloadStatus, OneDownloadItem::kFinished);
    EXPECT_EQ(bytesOf("103"), PackageHost::bytes(0, kSize));
    // Index 2 is 103, the third added. The archive stores the bare number, 3 for finished and 2
    // for paused, so changing the enum values would change the meaning of saved lists.
    EXPECT_EQ(archive()[2]["downloadStatus"], 3);
}

TEST_F(DownloadManagerTest, PauseAndContinueResumeFromTheFilesLength) {
    host.setThrottle(300000);
    int progressCalls = 0;
    // The callback gets the manager's own list and not a copy, which the address comparison
    // checks.
    dm()->progressBlock([&](const std::vector<Item>& list) {
        ++progressCalls;
        EXPECT_EQ(&list, &dm()->allItemArray);
    });
    add("101");
    // Waits until a fair amount has arrived, so that the pause below falls in the middle of the
    // package.
    ASSERT_TRUE(test::pumpUntil([&] { return item("101")->currentBytesWritten > 20000; }));
    dm()->pauseDownload(item("101"));
    // Lets the stopped transfer wind up before the file is measured; bytes written after that
    // would make the expected range wrong.
    MainLoop::main().runUntilIdle();
    auto l = onDisk("101");
    // The length must lie strictly between 0 and 200000. At either end the continue would not show
    // a resume from the middle.
    ASSERT_GT(l, 0);
    ASSERT_LT(l, kSize);
    EXPECT_GT(progressCalls, 1);

    host.setThrottle(0);
    dm()->startDownload(item("101"));
    ASSERT_TRUE(test::pumpUntil([&] { return allSettled(); }));
    // The range starts at the file's length on disk: with 50000 bytes stored, the request reads
    // "bytes=50000-".
    EXPECT_EQ(ranges().back(), "/pkg/101.ipa bytes=" + std::to_string(l) + "-");
    EXPECT_EQ(item("101")->downloadStatus, OneDownloadItem::kFinished);
    // The total is that of the whole package, not of the resumed reply. With 50000 bytes on disk
    // the reply carries 150000, yet the total must still read 200000.
    EXPECT_EQ(item("101")->totalBytesWritten, kSize);
    EXPECT_EQ(item("101")->currentBytesWritten, kSize);
    EXPECT_EQ(bytesOf("101"), PackageHost::bytes(0, kSize));
}

TEST_F(DownloadManagerTest, StartRulesOnTheFilesLength) {
    add("101");
    ASSERT_TRUE(test::pumpUntil([&] { return allSettled(); }));
    ASSERT_EQ(item("101")->downloadStatus, OneDownloadItem::kFinished);

    // A complete file: finished at once, no transfer.
    host.clearRequests();
    // Only the status is changed by hand; the file still has 200000 bytes and the total is 200000.
    // Equal lengths mean there is nothing to fetch, so the start goes straight to finished.
    item("101")->downloadStatus = OneDownloadItem::kPaused;
    item("101")->startModelDownload();
    EXPECT_EQ(item("101")->downloadStatus, OneDownloadItem::kFinished);
    EXPECT_TRUE(h.logged("finish"));
    EXPECT_TRUE(host.requests().empty());

    // A file longer than the total: deleted and fetched again from 0.
    item("101")->totalBytesWritten = 0;
    // With the total at 0, the 200000 bytes on disk are too many. Resuming would ask for bytes
    // past the end, so the file goes and the request starts at 0.
    item("101")->startModelDownload();
    ASSERT_TRUE(test::pumpUntil([&] { return allSettled(); }));
    EXPECT_EQ(ranges(), std::vector<std::string>{"/pkg/101.ipa bytes=0-"});
    EXPECT_EQ(bytesOf("101"), PackageHost::bytes(0, kSize));
}

// A bad reply or a cut: the item is paused with its bytes; a continue completes it.
TEST_F(DownloadManagerTest, FaultsPauseTheItemAndAContinueCompletesIt) {
    using K = PackageFault::Kind;
    // prefix says whether the fault leaves the first 64000 bytes on disk; the two refused replies
    // must leave none.
    struct Case { const char* what; PackageFault fault; bool prefix; };
    // The last value of each fault is true, which makes it strike one request. The continue below
    // therefore gets a proper answer without the fault being cleared.
    const Case cases[] = {
        {"error status", {K::Status, 500, 0, true}, false},
        {"wrong content range", {K::WrongContentRange, 0, 0, true}, false},
        {"connection cut", {K::CutAfter, 0, 64000, true}, true},
    };
    for (const auto& c : cases) {
        // The manager is dropped and the caches directory emptied, so the next add() builds a
        // manager with no archive to load and each case starts from an empty list.
        DownloadManager::resetShared();
        std::filesystem::remove_all(foundation::Paths::caches());
        host.setFault("101.ipa", c.fault);
        add("101");
        ASSERT_TRUE(test::pumpUntil([&] { return allSettled(); })) << c.what;
        EXPECT_EQ(item("101")->downloadStatus, OneDownloadItem::kPaused) << c.what;
        EXPECT_FALSE(item("101")->hasTask()) << c.what;
        // The body of a refused reply must not reach the package file, or a later continue would
        // resume after bytes that do not belong to the package.
        EXPECT_EQ(bytesOf("101"), PackageHost::bytes(0, c.prefix ? 64000 : 0)) << c.what;
        EXPECT_EQ(archive()[0]["downloadStatus"], 2) << c.what;

        dm()->startDownload(item("101"));
        ASSERT_TRUE(test::pumpUntil([&] { return allSettled(); })) << c.what;
        EXPECT_EQ(item("101")->downloadStatus, OneDownloadItem::kFinished) << c.what;
        EXPECT_EQ(bytesOf("101"), PackageHost::bytes(0, kSize)) << c.what;
    }
    // A continue answered with the whole package instead of the rest is refused too.
    DownloadManager::resetShared();
    std::filesystem::remove_all(foundation::Paths::caches());
    // Leaves 5000 bytes, and the next answer then ignores the range. Appending that whole package
    // would give 205000 bytes with the start stored twice, so the item is paused and its 5000
    // bytes stay as they were.
    host.setFault("102.ipa", {K::CutAfter, 0, 5000, true});
    add("102");
    ASSERT_TRUE(test::pumpUntil([&] { return allSettled(); }));
    host.setFault("102.ipa", {K::IgnoreRange, 0, 0, true});
    dm()->startDownload(item("102"));
    ASSERT_TRUE(test::pumpUntil([&] { return allSettled(); }));
    EXPECT_EQ(item("102")->downloadStatus, OneDownloadItem::kPaused);
    EXPECT_EQ(bytesOf("102"), PackageHost::bytes(0, 5000));
}

// A package the server refuses (404, a wrong range) leaves the item paused and tells the user, at the
// first try and at every continue; a cut connection pauses without a word, as a continue mends it.
TEST_F(DownloadManagerTest, ARefusedPackageIsToldAtEveryTry) {
    using K = PackageFault::Kind;
    const std::string message = "下载错误，请删除下载进程并重新下载";
    // Counts the message over the whole test so far; toasts are not cleared between cases, hence
    // the comparison with a count taken before. The list is held in a local so that begin and end
    // belong to one container.
    auto told = [&] {
        const auto toasts = h.toasts();
        return static_cast<std::size_t>(std::count(toasts.begin(), toasts.end(), message));
    };
    struct Case { const char* what; PackageFault fault; std::size_t toasts; };
    // The last value is false here, so the fault also meets the continue, unlike in the test
    // above.
    const Case cases[] = {
        {"404", {K::Status, 404, 0, false}, 1},
        {"wrong content range", {K::WrongContentRange, 0, 0, false}, 1},
        {"connection cut", {K::CutAfter, 0, 64000, false}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DownloadManager::resetShared();
        std::filesystem::remove_all(foundation::Paths::caches());
        host.setFault("101.ipa", c.fault);
        const auto before = told();
        add("101");
        ASSERT_TRUE(test::pumpUntil([&] { return allSettled(); }));
        EXPECT_EQ(item("101")->downloadStatus, OneDownloadItem::kPaused);
        EXPECT_EQ(told(), before + c.toasts);
        // "继续": the same answer, the same word.
        dm()->startDownload(item("101"));
        ASSERT_TRUE(test::pumpUntil([&] { return allSettled(); }));
        EXPECT_EQ(item("101")->downloadStatus, OneDownloadItem::kPaused);
        // Two tries, so twice the toasts: a 404 adds 1 and then another, while a cut adds 0 both
        // times.
        EXPECT_EQ(told(), before + 2 * c.toasts);
        host.setFault("101.ipa", {});
    }
}

TEST_F(DownloadManagerTest, RemovingARunningItemFreesItsSlotAndDeletesItsFile) {
    host.setThrottle(200000);
    add("101");
    add("102");
    add("103");
    // Waits for bytes on disk, so the removal meets both a running transfer and an existing file.
    ASSERT_TRUE(test::pumpUntil([&] { return onDisk("101") > 0; }));
    dm()->removeItem(item("101"));
    EXPECT_FALSE(item("101"));
    EXPECT_FALSE(std::filesystem::exists(DownloadManager::getFilePath("101.ipa")));
    // No pumping since the removal: the freed slot goes to the waiting item within the call.
    EXPECT_EQ(item("103")->downloadStatus, OneDownloadItem::kDownloading);
    auto saved = archive();
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0]["gameId"], "102");
    host.setThrottle(0);
    ASSERT_TRUE(test::pumpUntil([&] { return allSettled(); }));
    // Checked again once the others are done, since a late write from the removed transfer could
    // bring the file back.
    EXPECT_FALSE(std::filesystem::exists(DownloadManager::getFilePath("101.ipa")));
}

TEST_F(DownloadManagerTest, RelaunchPausesUnfinishedItems) {
    host.setThrottle(200000);
    add("101");
    add("102");
    item("101")->downloadStatus = OneDownloadItem::kPaused;
    ASSERT_TRUE(test::pumpUntil([&] { return onDisk("102") > 0; }));
    host.setThrottle(0);
    // Stands in for an app restart: the next dm() rebuilds the list from the archive. Until the
    // edited archive is written below, nothing here may call dm(), or the unedited list would be
    // loaded.
    DownloadManager::resetShared();
    std::filesystem::remove(DownloadManager::getFilePath("101.ipa"));

    auto saved = archive();
    EXPECT_EQ(saved[0]["saveName"], "101.ipa");
    EXPECT_EQ(saved[0]["taskSize"], "0M");
    EXPECT_FALSE(saved[0].contains("headURL"));
    EXPECT_TRUE(saved[0]["taskDate"].is_number());

    // Relaunch with one finished item made by hand.
    saved[0]["downloadStatus"] = 3;
    foundation::writeFileAtomically(DownloadManager::getAllItemArrayPath(), saved.dump());
    ASSERT_EQ(dm()->allItemArray.size(), 2u);
    // Loads as finished although its package was deleted above, so the status is taken from the
    // archive without looking for the file.
    EXPECT_EQ(item("101")->downloadStatus, OneDownloadItem::kFinished);
    // It was downloading when the manager went. No transfer survives a restart, so it comes back
    // paused and waits for the user to continue it.
    EXPECT_EQ(item("102")->downloadStatus, OneDownloadItem::kPaused);
    EXPECT_EQ(item("102")->gameName, "游戏102");
}

TEST_F(DownloadManagerTest, ArchiveReading) {
    // Underscored keys, a foreign name and wrong kinds of value.
    std::string text = R"([
        {"_saveName":"7.ipa","_gameId":"7","_type":"ipa","_gameName":"七","downloadStatus":3,"totalBytesWritten":9},
        {"saveName":"../evil.ipa","gameId":"7","type":"ipa"},
        {"saveName":"8.exe","gameId":"8","type":"exe"},
        {"saveName":"9.ipa","gameId":"9","type":"ipa","downloadStatus":"x","currentBytesWritten":-5,"deleteState":1e30},
        "not an item"
    ])";
    auto items = DownloadManager::decodeArchive(text);
    ASSERT_TRUE(items);
    // Five entries, two kept: the path leading out of the directory, the "exe" type and the bare
    // string are each dropped without spoiling their neighbours.
    ASSERT_EQ(items->size(), 2u);
    EXPECT_EQ((*items)[0]->gameName, "七");
    EXPECT_EQ((*items)[0]->totalBytesWritten, 9);
    EXPECT_EQ((*items)[0]->downloadStatus, 3u);
    // A field of the wrong kind falls back to 0 and the item survives. The same goes for 1e30,
    // which no integer field can hold, while -5 is a valid number and is kept.
    EXPECT_EQ((*items)[1]->downloadStatus, 0u);
    EXPECT_EQ((*items)[1]->currentBytesWritten, -5);
    EXPECT_EQ((*items)[1]->deleteState, 0);
    // Text that is not a JSON array gives no result at all, which is different from an empty list
    // and lets a caller tell damage from "no items".
    for (const char* bad : {"", "{", "{}", "42", "\"x\""}) EXPECT_FALSE(DownloadManager::decodeArchive(bad)) << bad;
}

TEST_F(DownloadManagerTest, ADamagedArchiveIsMovedAsideAndTheListStartsEmpty) {
    // An output stream does not create directories, so this comes first. The damaged file must
    // also be in place before the first dm(), which is when it is read.
    std::filesystem::create_directories(foundation::Paths::caches());
    std::ofstream(DownloadManager::getAllItemArrayPath()) << "\x01garbage";
    EXPECT_TRUE(dm()->allItemArray.empty());
    bool aside = false;
    for (auto& e : std::filesystem::directory_iterator(foundation::Paths::caches())) {
        // rfind at position 0 matches the start of the name only; what follows "damaged-" is left
        // open.
        aside |= e.path().filename().string().rfind("allItemArray.data.damaged-", 0) == 0;
    }
    EXPECT_TRUE(aside);
    EXPECT_FALSE(std::filesystem::exists(DownloadManager::getAllItemArrayPath()));
}

TEST_F(DownloadManagerTest, InstallOpensTheManifestLinkAsItIs) {
    add("101");
    ASSERT_TRUE(test::pumpUntil([&] { return allSettled(); }));
    // The link holds "&" and an escape already. It must go through untouched: encoding it again
    // would turn %20 into %2520.
    item("101")->plistUrl = "https://dl.example/m.plist?a=1&b=%20";
    dm()->installIpaWithDownloadItem(item("101"));
    ASSERT_FALSE(ui::Application::shared().openedURLs().empty());
    EXPECT_EQ(ui::Application::shared().openedURLs().back(),
              "itms-services://?action=download-manifest&url=https://dl.example/m.plist?a=1&b=%20");
    EXPECT_EQ(item("101")->downloadStatus, OneDownloadItem::kFinished);
}

TEST_F(DownloadManagerTest, CompletionCallbackRunsAfterTheQueue) {
    std::vector<std::string> completed;
    dm()->completeBlock([&](const Item& i) {
        completed.push_back(i->gameId);
        EXPECT_EQ(i->downloadStatus, OneDownloadItem::kFinished);
    });
    add("101");
    add("102");
    // Also waits for the two callbacks, because an item can be finished before its callback has
    // run.
    ASSERT_TRUE(test::pumpUntil([&] { return allSettled() && completed.size() == 2; }));
    // The two transfers run side by side, so the order of completion is not fixed.
    std::sort(completed.begin(), completed.end());
    EXPECT_EQ(completed, (std::vector<std::string>{"101", "102"}));
}

TEST_F(DownloadManagerTest, EditModeMarksEveryItem) {
    add("101");
    add("102");
    dm()->changeDownloadStatusToDelete();
    // Edit mode is a separate mark on the items and leaves the transfers alone: both still finish
    // below while marked.
    for (auto& i : dm()->allItemArray) EXPECT_EQ(i->deleteState, 1);
    ASSERT_TRUE(test::pumpUntil([&] { return allSettled(); }));
    EXPECT_EQ(item("101")->downloadStatus, OneDownloadItem::kFinished);
    dm()->changeDownloadStatusToDown();
    for (auto& i : dm()->allItemArray) EXPECT_EQ(i->deleteState, 0);
}

}  // namespace

namespace {

// A running transfer is work in flight: advancing the virtual clock (and so a script's `wait`, and
// every step of a headless run) returns only once the transfers under way, and those the queue
// starts after them, have ended, however little virtual time it moves.
TEST_F(DownloadManagerTest, AdvanceWaitsForTheTransfersUnderWay) {
    host.setThrottle(1000000);
    add("101");
    add("102");
    add("103");
    EXPECT_EQ(item("103")->downloadStatus, OneDownloadItem::kWaiting);
    const double before = MainLoop::main().now();
    // No pumpUntil here: the statuses are read right after this returns. Item 103 can start only
    // when a slot frees, so the wait has to cover transfers that were not yet running when the
    // call began.
    h.advance(0.05);
    EXPECT_DOUBLE_EQ(MainLoop::main().now() - before, 0.05);
    EXPECT_EQ(MainLoop::main().workInFlight(), 0);
    for (const char* id : {"101", "102", "103"}) {
        EXPECT_EQ(item(id)->downloadStatus, OneDownloadItem::kFinished) << id;
        EXPECT_EQ(bytesOf(id), PackageHost::bytes(0, kSize)) << id;
    }
}

}  // namespace
