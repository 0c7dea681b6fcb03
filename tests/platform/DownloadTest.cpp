/*
 * Runs the shared downloader against a PackageHost that can be told to misbehave, and compares the
 * file on disk with the bytes the host serves. In the fixture tests begin() ties the callbacks to
 * an Outcome, the main loop is run until idle, and then the Outcome and the file are read. Faults
 * and any existing prefix have to be in place before the transfer starts. The reply rule is also
 * tested alone, without a transfer.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "devserver/PackageHost.h"
#include "platform/foundation/MainLoop.h"
#include "platform/foundation/Paths.h"
#include "platform/http/Download.h"
#include "support/TempDir.h"

using devserver::PackageFault;
using devserver::PackageHost;
using foundation::MainLoop;
using http::Downloader;
using http::DownloadResponse;

namespace {

// Holds what the callbacks reported. An unset end means the transfer never reported finishing, an
// empty one means success, and other text is the error.
struct Outcome {
    std::optional<DownloadResponse> response;
    int progressCalls = 0;
    std::optional<std::string> end;
    long long lengthAtFirstProgress = -1;
};

class DownloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        MainLoop::main().reset(true);
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without its
        // host.
        ASSERT_TRUE(host.start());
        host.add("a.ipa", 300000);
    }

    std::filesystem::path file() const { return dir.path() / "a.ipa"; }
    // A missing file reads as empty text, so tests that care about the difference ask the file
    // system.
    std::string contents() const { return foundation::readFile(file()).value_or(""); }
    // Writes the same bytes the host would have sent, so a correct continue ends byte-equal with
    // the whole package.
    void writePrefix(long long n) { foundation::writeFileAtomically(file(), PackageHost::bytes(0, n)); }

    // The callbacks keep a reference to o, so it must outlive the transfer. The target is the
    // fixture's a.ipa whatever name is requested.
    Downloader::Id begin(Outcome& o, long long from, const std::string& name = "a.ipa") {
        Downloader::Events ev;
        ev.response = [&o](const DownloadResponse& r) { o.response = r; };
        ev.progress = [&o, this] {
            if (o.progressCalls++ == 0) o.lengthAtFirstProgress = static_cast<long long>(contents().size());
        };
        ev.end = [&o](const std::string& e) { o.end = e; };
        return Downloader::shared().start(host.url(name), file(), from, ev);
    }

    test::TempDir dir;
    PackageHost host;
};

TEST_F(DownloadTest, WholePackageFromZeroIsByteEqualWithTheReplyFirst) {
    Outcome o;
    begin(o, 0);
    MainLoop::main().runUntilIdle();
    ASSERT_TRUE(o.end);
    EXPECT_EQ(*o.end, "");
    ASSERT_TRUE(o.response);
    EXPECT_EQ(o.response->status, 206);
    EXPECT_EQ(o.response->contentLength, 300000);
    EXPECT_EQ(o.response->fileLength, 0);
    EXPECT_GE(o.progressCalls, 1);
    EXPECT_EQ(contents(), PackageHost::bytes(0, 300000));
    ASSERT_EQ(host.requests().size(), 1u);
    // The range is asked for even from zero, which is why the status above is 206 and not 200.
    EXPECT_EQ(host.requests()[0].range, "bytes=0-");
}

TEST_F(DownloadTest, ContinuesFromTheFilesLength) {
    writePrefix(123457);
    Outcome o;
    begin(o, 123457);
    MainLoop::main().runUntilIdle();
    EXPECT_EQ(o.end.value_or("?"), "");
    EXPECT_EQ(host.requests().at(0).range, "bytes=123457-");
    // The content length covers just the rest, here 176543 bytes; adding fileLength gives the
    // whole 300000.
    EXPECT_EQ(o.response->contentLength, 300000 - 123457);
    EXPECT_EQ(o.response->fileLength, 123457);
    EXPECT_EQ(contents(), PackageHost::bytes(0, 300000));
}

// Which replies may be appended to a file of a given length.
TEST(DownloadReplyRule, StatusAndContentRange) {
    struct Case { int status; const char* range; long long from; bool ok; };
    // A 200 carries the whole package, so it fits only an empty file. A 206 must state a range
    // that starts exactly at the file's length: from 5, "bytes 5-9/10" fits, while 4-9 would
    // repeat a byte. A 416 is refused even when the file already holds all 10 bytes.
    const Case cases[] = {
        {200, "", 0, true},
        {206, "bytes 0-9/10", 0, true},
        {206, "bytes 1-9/10", 0, false},
        {206, "", 0, false},
        {200, "", 5, false},
        {206, "bytes 5-9/10", 5, true},
        {206, "bytes 4-9/10", 5, false},
        {206, "bytes */10", 5, false},
        {206, "items 5-9/10", 5, false},
        {416, "bytes */10", 10, false},
        {500, "", 0, false},
        {404, "", 0, false},
        {204, "", 0, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(http::acceptableDownloadReply(c.status, c.range, c.from), c.ok)
            << c.status << " '" << c.range << "' from " << c.from;
    }
}

// Faults of the host: each ends as an error before a byte of the reply reaches the file.
TEST_F(DownloadTest, RefusedRepliesWriteNothing) {
    using K = PackageFault::Kind;
    struct Case { const char* what; PackageFault fault; long long from; };
    const Case cases[] = {
        {"range ignored on a continue", {K::IgnoreRange}, 1000},
        {"wrong content range from zero", {K::WrongContentRange}, 0},
        {"wrong content range on a continue", {K::WrongContentRange}, 1000},
        {"error status", {K::Status, 503}, 0},
        {"not found", {K::Status, 404}, 1000},
    };
    for (const auto& c : cases) {
        writePrefix(c.from);
        // A prefix of zero would leave an empty file behind, or a shorter one than the case
        // before; removing it makes the start from zero begin with no file.
        if (c.from == 0) std::filesystem::remove(file());
        host.setFault("a.ipa", c.fault);
        Outcome o;
        begin(o, c.from);
        MainLoop::main().runUntilIdle();
        ASSERT_TRUE(o.end) << c.what;
        EXPECT_NE(*o.end, "") << c.what;
        EXPECT_FALSE(o.response) << c.what;
        EXPECT_EQ(o.progressCalls, 0) << c.what;
        EXPECT_EQ(contents(), PackageHost::bytes(0, c.from)) << c.what;
    }
}

TEST_F(DownloadTest, RangeIgnoredFromZeroIsTheWholePackage) {
    // The same fault is refused on a continue. From zero the 200 reply holds exactly the wanted
    // bytes, so it is accepted.
    host.setFault("a.ipa", {PackageFault::Kind::IgnoreRange});
    Outcome o;
    begin(o, 0);
    MainLoop::main().runUntilIdle();
    EXPECT_EQ(o.end.value_or("?"), "");
    EXPECT_EQ(o.response->status, 200);
    EXPECT_EQ(contents(), PackageHost::bytes(0, 300000));
}

TEST_F(DownloadTest, ACutKeepsThePrefixAndAContinueCompletesIt) {
    host.setFault("a.ipa", {PackageFault::Kind::CutAfter, 0, 70000, true});
    Outcome first;
    begin(first, 0);
    MainLoop::main().runUntilIdle();
    ASSERT_TRUE(first.end);
    EXPECT_NE(*first.end, "");
    EXPECT_EQ(contents(), PackageHost::bytes(0, 70000));

    // No fault is set again before this transfer, yet it completes, so the cut applied to the
    // first one only. It has 230000 bytes left to fetch.
    Outcome second;
    begin(second, 70000);
    MainLoop::main().runUntilIdle();
    EXPECT_EQ(second.end.value_or("?"), "");
    EXPECT_EQ(contents(), PackageHost::bytes(0, 300000));
}

TEST_F(DownloadTest, NoContentLengthIsReportedAsUnknown) {
    host.setFault("a.ipa", {PackageFault::Kind::NoContentLength});
    Outcome o;
    begin(o, 0);
    MainLoop::main().runUntilIdle();
    EXPECT_EQ(o.end.value_or("?"), "");
    // -1 stands for an unknown length, and the transfer still ends without error.
    EXPECT_EQ(o.response->contentLength, -1);
    EXPECT_EQ(contents().size(), 300000u);
}

TEST_F(DownloadTest, ACancelledTransferIsSilent) {
    // Slows the host so that the transfer is still under way when it is cancelled.
    host.setThrottle(100000);
    Outcome o;
    auto id = begin(o, 0);
    // Let some bytes in, then cancel from the loop as the app would.
    while (contents().size() < 10000) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    Downloader::shared().cancel(id);
    // Taken after the cancel but before the loop runs, so progress still waiting in the loop must
    // be dropped too.
    int calls = o.progressCalls;
    MainLoop::main().runUntilIdle();
    EXPECT_FALSE(o.end);
    EXPECT_EQ(o.progressCalls, calls);
    EXPECT_LT(contents().size(), 300000u);
}

// A file that can't be opened, and a disk that is full on the first write.
TEST_F(DownloadTest, AFileThatCannotBeWrittenIsAnError) {
    // The first target fails on opening, because its directory doesn't exist. On Linux /dev/full
    // opens normally and fails each write with "no space left", so the error comes later in the
    // transfer. Both must give the same message.
    for (const std::filesystem::path& target : {dir.path() / "missing" / "a.ipa", std::filesystem::path("/dev/full")}) {
        Outcome o;
        Downloader::Events ev;
        // Only end is set here, so a transfer has to work with the other callbacks empty.
        ev.end = [&o](const std::string& e) { o.end = e; };
        Downloader::shared().start(host.url("a.ipa"), target, 0, ev);
        MainLoop::main().runUntilIdle();
        ASSERT_TRUE(o.end) << target;
        EXPECT_EQ(*o.end, "cannot write " + target.string());
    }
}

TEST_F(DownloadTest, OnlyHttpAndHttps) {
    Outcome o;
    Downloader::Events ev;
    ev.end = [&o](const std::string& e) { o.end = e; };
    // The source really exists and is closed at the end of this statement, so the error can't come
    // from a missing file; the scheme has to be the reason. The target must not even be created.
    std::ofstream(dir.path() / "src.bin") << "secret";
    Downloader::shared().start("file://" + (dir.path() / "src.bin").string(), file(), 0, ev);
    MainLoop::main().runUntilIdle();
    ASSERT_TRUE(o.end);
    EXPECT_NE(*o.end, "");
    EXPECT_FALSE(std::filesystem::exists(file()));
}

}  // namespace
