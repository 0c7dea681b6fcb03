#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "DownloadSupport.h"
#include "data/TempData.h"
#include "data/UserDefaultKey.h"
#include "devserver/PackageHost.h"
#include "game/DownloadTool/DownloadManager.h"
#include "game/DownloadTool/LocalPortRule.h"
#include "game/MobGameDetailVC.h"
#include "platform/ui/NavigationController.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/http/LocalHttpServer.h"
#include "support/AppHarness.h"
#include "support/TempDir.h"

using devserver::PackageHost;

namespace {

struct Reply {
    int status = 0;
    std::string head;
    std::string body;
    bool connected = false;
};

// One request exactly as written (no client tidies the path up).
Reply ask(int port, const std::string& method, const std::string& path, const std::string& extra = "",
          const char* address = "127.0.0.1") {
    Reply r;
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    ::inet_pton(AF_INET, address, &a.sin_addr);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        return r;
    }
    r.connected = true;
    std::string req = method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extra + "Connection: close\r\n\r\n";
    ::send(fd, req.data(), req.size(), MSG_NOSIGNAL);
    std::string all;
    char buf[65536];
    for (ssize_t n; (n = ::recv(fd, buf, sizeof buf, 0)) > 0;) all.append(buf, static_cast<std::size_t>(n));
    ::close(fd);
    auto split = all.find("\r\n\r\n");
    r.head = all.substr(0, split);
    if (split != std::string::npos) r.body = all.substr(split + 4);
    if (all.size() > 12) r.status = std::atoi(all.c_str() + 9);
    return r;
}

class LocalServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.start());
        host.add("101.ipa", 50000);
        host.add("102.ipa", 50000);
        TempData::setLocalPortNum(test::freeLoopbackPort());
    }
    test::AppHarness h{test::AppHarness::Options{.server = false}};
    PackageHost host;
};

TEST_F(LocalServerTest, ServesOnlyFinishedPackagesOnLoopback) {
    auto dm = DownloadManager::manager();
    dm->addDownloadTaskWithUrl(host.url("101.ipa"), "m", "a", "101", "ipa", std::nullopt);
    ASSERT_TRUE(test::pumpUntil([&] { return dm->allItemArray[0]->downloadStatus == OneDownloadItem::kFinished; }));
    // An unfinished package beside it.
    host.setThrottle(1000);
    dm->addDownloadTaskWithUrl(host.url("102.ipa"), "m", "b", "102", "ipa", std::nullopt);
    ASSERT_TRUE(test::pumpUntil([&] { return DownloadManager::getAlreadyDownloadLength("102.ipa") > 0; }));
    std::filesystem::create_directories(foundation::Paths::caches() / "images");

    int port = dm->httpServer()->port();
    auto whole = ask(port, "GET", "/101.ipa");
    EXPECT_EQ(whole.status, 200);
    EXPECT_EQ(whole.body, PackageHost::bytes(0, 50000));

    auto head = ask(port, "HEAD", "/101.ipa");
    EXPECT_EQ(head.status, 200);
    EXPECT_NE(head.head.find("Content-Length: 50000"), std::string::npos);
    EXPECT_EQ(head.body, "");

    auto part = ask(port, "GET", "/101.ipa", "Range: bytes=100-199\r\n");
    EXPECT_EQ(part.status, 206);
    EXPECT_EQ(part.body, PackageHost::bytes(100, 100));
    EXPECT_NE(part.head.find("Content-Range: bytes 100-199/50000"), std::string::npos);

    for (const char* path : {"/allItemArray.data", "/102.ipa", "/images/", "/images", "/../101.ipa", "/%2e%2e/101.ipa",
                             "/x/../101.ipa", "/%2F101.ipa", "/%5C101.ipa", "/\\101.ipa", "//101.ipa", "/101.ipa/",
                             "/101.IPA", "/-1.ipa", "/.ipa", "/", "/caches/101.ipa"}) {
        auto got = ask(port, "GET", path).status;
        EXPECT_TRUE(got == 404 || got == 400) << path << " " << got;
    }
    for (const char* method : {"POST", "PUT", "DELETE", "PATCH", "OPTIONS"}) {
        EXPECT_EQ(ask(port, method, "/101.ipa", "Content-Length: 0\r\n").status, 405) << method;
    }
    // Bound to 127.0.0.1 only: another loopback address finds nothing.
    EXPECT_FALSE(ask(port, "GET", "/101.ipa", "", "127.0.0.2").connected);
}

using devserver::connectLoopback;

// Reads one answer whose body is Content-Length long; what came after it stays in `pending` for the
// next. `slow` takes it in sips with pauses (a reader slower than the server, which then finds the
// socket full and waits).
Reply readAnswer(int fd, std::string& pending, bool slow = false) {
    Reply r;
    std::string& all = pending;
    char buf[65536];
    std::size_t need = std::string::npos;
    for (;;) {
        if (auto split = all.find("\r\n\r\n"); split != std::string::npos && need == std::string::npos) {
            auto at = all.find("Content-Length: ");
            need = split + 4 + (at < split ? std::stoull(all.substr(at + 16)) : 0);
        }
        if (need != std::string::npos && all.size() >= need) break;
        ssize_t n = ::recv(fd, buf, slow ? 16384 : sizeof buf, 0);
        if (n <= 0) break;
        all.append(buf, static_cast<std::size_t>(n));
        if (slow) std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    std::string answer = all.substr(0, std::min(need, all.size()));
    all.erase(0, answer.size());
    auto split = answer.find("\r\n\r\n");
    r.head = answer.substr(0, split);
    if (split != std::string::npos) r.body = answer.substr(split + 4);
    if (answer.size() > 12) r.status = std::atoi(answer.c_str() + 9);
    return r;
}

class LocalServerBodies : public ::testing::Test {
protected:
    void SetUp() override {
        std::ofstream(dir.path() / "7.ipa", std::ios::binary) << PackageHost::bytes(0, kSize);
        std::ofstream(dir.path() / "8.ipa", std::ios::binary);  // empty
        std::ofstream(dir.path() / "secret", std::ios::binary) << "not a package";
        std::filesystem::create_symlink(dir.path() / "secret", dir.path() / "9.ipa");
        server.setServable({"7.ipa", "8.ipa", "9.ipa"});
        ASSERT_TRUE(server.start());
    }
    static constexpr std::size_t kSize = 6 * 1024 * 1024;
    test::TempDir dir;
    http::LocalHttpServer server{dir.path(), test::freeLoopbackPort()};
};

TEST_F(LocalServerBodies, RangesAnswerTheBytesTheyName) {
    struct Case {
        const char* range;
        int status;
        std::size_t first, length;
        const char* contentRange;
    };
    const Case cases[] = {
        {"", 200, 0, kSize, nullptr},
        {"bytes=0-", 206, 0, kSize, "bytes 0-6291455/6291456"},
        {"bytes=6291000-", 206, 6291000, 456, "bytes 6291000-6291455/6291456"},
        {"bytes=10-19", 206, 10, 10, "bytes 10-19/6291456"},
        {"bytes=6291450-9999999", 206, 6291450, 6, "bytes 6291450-6291455/6291456"},
        {"bytes=-100", 206, kSize - 100, 100, "bytes 6291356-6291455/6291456"},
        {"bytes=-99999999", 206, 0, kSize, "bytes 0-6291455/6291456"},
        {"bytes=6291456-", 416, 0, 0, "bytes */6291456"},
        {"bytes=-0", 416, 0, 0, "bytes */6291456"},
        {"bytes=5-1", 200, 0, kSize, nullptr},     // not understood: the whole file
        {"bytes=0-1,5-6", 200, 0, kSize, nullptr},  // several ranges: the whole file
        {"items=0-1", 200, 0, kSize, nullptr},
    };
    for (const auto& c : cases) {
        std::string extra = *c.range ? std::string("Range: ") + c.range + "\r\n" : "";
        auto got = ask(server.port(), "GET", "/7.ipa", extra);
        EXPECT_EQ(got.status, c.status) << c.range;
        EXPECT_EQ(got.body.size(), c.length) << c.range;
        EXPECT_TRUE(got.body == PackageHost::bytes(c.first, c.length)) << c.range;
        if (c.contentRange) {
            EXPECT_NE(got.head.find(std::string("Content-Range: ") + c.contentRange), std::string::npos) << c.range;
        }
    }
    auto empty = ask(server.port(), "GET", "/8.ipa");
    EXPECT_EQ(empty.status, 200);
    EXPECT_NE(empty.head.find("Content-Length: 0"), std::string::npos);
    // A link put where a package should be is not followed out of the folder.
    EXPECT_EQ(ask(server.port(), "GET", "/9.ipa").status, 404);
}

TEST_F(LocalServerBodies, KeepAliveSlowReadersAndStop) {
    // Two requests written at once on one connection, the first read slowly: both whole, in order.
    int fd = connectLoopback(server.port());
    ASSERT_GE(fd, 0);
    std::string two = "GET /7.ipa HTTP/1.1\r\nHost: a\r\n\r\nGET /7.ipa HTTP/1.1\r\nHost: a\r\nRange: bytes=1-3\r\n\r\n";
    ASSERT_EQ(::send(fd, two.data(), two.size(), MSG_NOSIGNAL), static_cast<ssize_t>(two.size()));
    std::string pending;
    auto first = readAnswer(fd, pending, true);
    EXPECT_EQ(first.status, 200);
    EXPECT_TRUE(first.body == PackageHost::bytes(0, kSize));
    auto second = readAnswer(fd, pending);
    EXPECT_EQ(second.status, 206);
    EXPECT_EQ(second.body, PackageHost::bytes(1, 3));
    // A reader that goes away mid-body costs the server nothing; the kept-alive connection and a
    // fresh one are both let go by stop(), which returns.
    int gone = connectLoopback(server.port());
    std::string get = "GET /7.ipa HTTP/1.1\r\nHost: a\r\n\r\n";
    ::send(gone, get.data(), get.size(), MSG_NOSIGNAL);
    char buf[1000];
    EXPECT_GT(::recv(gone, buf, sizeof buf, 0), 0);
    ::close(gone);
    EXPECT_EQ(ask(server.port(), "GET", "/7.ipa", "Range: bytes=0-9\r\n").body, PackageHost::bytes(0, 10));
    server.stop();
    EXPECT_EQ(::recv(fd, buf, sizeof buf, 0), 0);
    ::close(fd);
}

TEST(LocalServerPathRule, OnlyDigitsDotIpa) {
    struct Case { const char* path; const char* name; };
    const Case cases[] = {
        {"/1.ipa", "1.ipa"},           {"/12345678901234567890.ipa", "12345678901234567890.ipa"},
        {"/123456789012345678901.ipa", nullptr}, {"/1.ipa.ipa", nullptr},    {"/a1.ipa", nullptr},
        {"1.ipa", nullptr}, {"/1/2.ipa", nullptr},
        {"/１.ipa", nullptr},          {"", nullptr}, {"/1.ipa ", nullptr},
    };
    for (const auto& c : cases) {
        auto got = http::LocalHttpServer::packageName(c.path);
        if (c.name) {
            EXPECT_EQ(got.value_or("-"), c.name) << c.path;
        } else {
            EXPECT_FALSE(got) << c.path;
        }
    }
}

TEST(LocalPortRuleTest, ChosenOnceFromTheTenAndKept) {
    test::AppHarness h{test::AppHarness::Options{.server = false}};
    auto& defaults = foundation::UserDefaults::standard();
    auto isOneOfTen = [](int p) {
        return std::find(LocalPortRule::kPorts.begin(), LocalPortRule::kPorts.end(), p) != LocalPortRule::kPorts.end();
    };
    for (const char* start : {"", "0"}) {
        if (*start) {
            defaults.setObject(start, UserDefaultKey::localPort);
        } else {
            defaults.removeObjectForKey(UserDefaultKey::localPort);
        }
        int port = LocalPortRule::choose();
        EXPECT_TRUE(isOneOfTen(port)) << port;
        EXPECT_EQ(defaults.stringForKey(UserDefaultKey::localPort).value_or(""), std::to_string(port));
        EXPECT_EQ(TempData::getLocalPortNum(), port);
        EXPECT_TRUE(h.logged("localport1 " + std::to_string(port)));
        TempData::setLocalPortNum(0);
        EXPECT_EQ(LocalPortRule::choose(), port);  // the next launch
    }
    defaults.setObject("12345", UserDefaultKey::localPort);
    EXPECT_EQ(LocalPortRule::choose(), 12345);
    EXPECT_EQ(TempData::getLocalPortNum(), 12345);
}

// A port held by another program, for as long as the holder lives; `port` 0 when it was taken
// already (by someone else: just as taken for the server).
struct HeldPort {
    explicit HeldPort(int wanted) {
        fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<std::uint16_t>(wanted));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && ::listen(fd, 1) == 0 &&
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0) {
            port = ntohs(a.sin_port);
        }
    }
    ~HeldPort() { ::close(fd); }
    HeldPort(const HeldPort&) = delete;
    HeldPort& operator=(const HeldPort&) = delete;
    int fd = -1;
    int port = 0;
};

TEST(LocalServerStartTest, TakenPortsFallBackToAFreeOneWithoutAnAlert) {
    test::AppHarness h;
    // Another program holds the stored port and every one of the ten.
    HeldPort stored(0);
    ASSERT_GT(stored.port, 0);
    std::vector<std::unique_ptr<HeldPort>> ten;
    bool allTen = true;
    for (int p : LocalPortRule::kPorts) {
        ten.push_back(std::make_unique<HeldPort>(p));
        allTen = allTen && ten.back()->port == p;
    }
    foundation::UserDefaults::standard().setObject(std::to_string(stored.port), UserDefaultKey::localPort);
    h.launchPastSplash();
    EXPECT_EQ(TempData::getLocalPortNum(), stored.port);

    auto dm = DownloadManager::manager();
    h.idle();
    h.advance(1);
    EXPECT_FALSE(h.shows("下载服务启动失败"));
    EXPECT_FALSE(h.logged("启动失败"));
    ASSERT_TRUE(dm->httpServer()->running());
    const int now = dm->httpServer()->port();
    EXPECT_NE(now, stored.port);
    const bool oneOfTen =
        std::find(LocalPortRule::kPorts.begin(), LocalPortRule::kPorts.end(), now) != LocalPortRule::kPorts.end();
    if (allTen) {
        EXPECT_FALSE(oneOfTen) << now;
    }
    // Kept as the chosen port is: the next detail request and the next launch use it.
    EXPECT_EQ(foundation::UserDefaults::standard().stringForKey(UserDefaultKey::localPort).value_or(""),
              std::to_string(now));
    EXPECT_EQ(TempData::getLocalPortNum(), now);
    EXPECT_TRUE(h.logged("start server success in port " + std::to_string(now)));
    EXPECT_EQ(ask(now, "GET", "/1.ipa").status, 404);  // it answers
}

// The platform's server makes each game's manifest for the port the game-detail request carried. A
// stored port that another program took is replaced before the detail screen asks, and a download
// kept while the server was on another port asks for its manifest again before it is installed:
// the installer never fetches the package from a port that is not ours.
TEST(LocalServerStartTest, ManifestsNameThePortServed) {
    test::AppHarness h;
    HeldPort stored(0);
    ASSERT_GT(stored.port, 0);
    foundation::UserDefaults::standard().setObject(std::to_string(stored.port), UserDefaultKey::localPort);
    h.launchPastSplash();
    TempData::setDownTypeNum(1);
    const std::string manifests = "https://www.quenzo.test/plist.php?port=";
    h.reply("gameinfo", [&](const devserver::RecordedRequest& r) {
        Json game{{"gameid", r.value("gameid").value_or("")},
                  {"gamename", "游戏"},
                  {"game_type", 2},
                  {"comment_count", "0"},
                  {"goods_count", 0},
                  {"is_favorite", 0},
                  {"is_ios_lost", 0},
                  {"game_download_ipa", "http://127.0.0.1:1/77.ipa"},
                  {"game_download_plist", manifests + r.value("localport").value_or("")}};
        return Json{{"state", "ok"}, {"msg", ""}, {"data", game}};
    });
    auto vc = std::make_shared<MobGameDetailVC>();
    vc->setGameid("77");
    h.currentVC()->navigationController()->push(vc, false);
    h.advance(1);
    auto dm = DownloadManager::manager();
    ASSERT_TRUE(dm->httpServer()->running());
    const int live = dm->httpServer()->port();
    EXPECT_NE(live, stored.port);
    ASSERT_EQ(h.requests("gameinfo").size(), 1u);
    EXPECT_EQ(h.requests("gameinfo")[0].value("localport"), std::to_string(live));
    ASSERT_TRUE(vc->gameModel);
    EXPECT_EQ(vc->gameModel->game_download_plist, manifests + std::to_string(live));

    auto keep = [&](const std::string& id, int port) {
        dm->addDownloadTaskWithUrl("http://127.0.0.1:1/" + id + ".ipa", manifests + std::to_string(port), "游戏" + id, id,
                                   std::string("ipa"), std::nullopt);
        auto item = dm->itemForGameId(id);
        dm->pauseDownload(item);
        item->localPort = static_cast<std::uint16_t>(port);
        item->downloadStatus = OneDownloadItem::kFinished;
        return item;
    };
    const std::string opens = "安装plistStr======itms-services://?action=download-manifest&url=" + manifests;
    // Made for the port served: opened at once, nothing asked.
    dm->installIpaWithDownloadItem(keep("78", live));
    EXPECT_TRUE(h.logged(opens + std::to_string(live)));
    EXPECT_EQ(h.requests("gameinfo").size(), 1u);

    // Made for the port another program holds now: asked again for the live port, then opened, kept.
    auto stale = keep("79", stored.port);
    dm->installIpaWithDownloadItem(stale);
    h.advance(1);
    ASSERT_EQ(h.requests("gameinfo").size(), 2u);
    EXPECT_EQ(h.requests("gameinfo")[1].value("gameid"), "79");
    EXPECT_EQ(h.requests("gameinfo")[1].value("localport"), std::to_string(live));
    EXPECT_FALSE(h.logged(opens + std::to_string(stored.port)));
    EXPECT_EQ(stale->plistUrl, manifests + std::to_string(live));
    EXPECT_EQ(stale->localPort, live);
    auto archived = DownloadManager::decodeArchive(*foundation::readFile(DownloadManager::getAllItemArrayPath()));
    ASSERT_TRUE(archived);
    bool found = false;
    for (auto& i : *archived) {
        if (i->gameId != "79") continue;
        found = true;
        EXPECT_EQ(i->localPort, live);
        EXPECT_EQ(i->plistUrl, manifests + std::to_string(live));
    }
    EXPECT_TRUE(found);

    // Without an answer the kept manifest is opened, as before.
    h.reply("gameinfo", Json{{"state", "no"}, {"msg", "下架"}});
    dm->installIpaWithDownloadItem(keep("80", stored.port));
    h.advance(1);
    EXPECT_EQ(h.requests("gameinfo").size(), 3u);
    EXPECT_TRUE(h.logged(opens + std::to_string(stored.port)));
}

TEST(LocalServerStartTest, RestartTakesANewPortAndServes) {
    test::AppHarness h;
    h.launchPastSplash();
    auto dm = DownloadManager::manager();
    h.idle();
    const int before = dm->httpServer()->port();
    dm->restart();
    h.idle();
    int now = std::stoi(foundation::UserDefaults::standard().stringForKey(UserDefaultKey::localPort).value_or("0"));
    EXPECT_EQ(TempData::getLocalPortNum(), now);
    ASSERT_TRUE(dm->httpServer()->running());
    EXPECT_EQ(dm->httpServer()->port(), now);
    EXPECT_NE(now, 0);
    EXPECT_FALSE(h.shows("下载服务启动失败"));
    EXPECT_TRUE(h.logged("start server success in port " + std::to_string(now)));
    EXPECT_GT(before, 0);
}

// Clients that send a request head a byte at a time and never finish it.
class DripClients {
public:
    DripClients(int port, int count, std::chrono::milliseconds every) {
        for (int i = 0; i < count; ++i) {
            int fd = connectLoopback(port);
            if (fd >= 0) fds_.push_back(fd);
        }
        thread_ = std::thread([this, every] {
            const std::string head = "GET /7.ipa HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ";
            for (std::size_t i = 0; !stop_; ++i) {
                char c = i < head.size() ? head[i] : 'x';
                for (int fd : fds_) ::send(fd, &c, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
                for (int k = 0; k < every.count() && !stop_; k += 10) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
    }
    ~DripClients() {
        stop_ = true;
        thread_.join();
        for (int fd : fds_) ::close(fd);
    }
    std::size_t connected() const { return fds_.size(); }
    // How many the server has closed.
    std::size_t closedByServer() const {
        std::size_t n = 0;
        for (int fd : fds_) {
            char b[64];
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 0) == 1 && ::recv(fd, b, sizeof b, MSG_DONTWAIT | MSG_PEEK) <= 0) ++n;
        }
        return n;
    }

private:
    std::vector<int> fds_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

double secondsSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

// The installer's requests, three in a row: each answered whole within `seconds`.
void expectInstallsAnswered(int port, double seconds) {
    for (int i = 0; i < 3; ++i) {
        auto start = std::chrono::steady_clock::now();
        auto got = ask(port, "GET", "/7.ipa", "Range: bytes=0-9\r\n");
        EXPECT_EQ(got.status, 206) << i;
        EXPECT_EQ(got.body, PackageHost::bytes(0, 10)) << i;
        EXPECT_LT(secondsSince(start), seconds) << i;
    }
}

// 64 clients dripping request heads, with the server's own limits: the installer's requests are
// answered at once, every time.
TEST_F(LocalServerBodies, DripClientsDoNotLockOutTheInstaller) {
    DripClients drips(server.port(), 64, std::chrono::milliseconds(200));
    ASSERT_EQ(drips.connected(), 64u);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // each has sent part of its head
    expectInstallsAnswered(server.port(), 1.0);
}

// The deadlines: a head that trickles in is cut when its time is up, however steadily it comes; a
// connection that sends nothing, or nothing after its answer, is closed after the idle time.
TEST(LocalServerDeadlines, SlowHeadsAndIdleConnectionsAreClosed) {
    test::TempDir dir;
    std::ofstream(dir.path() / "7.ipa", std::ios::binary) << PackageHost::bytes(0, 100);
    http::LocalHttpServer::Limits limits;
    limits.headSeconds = 0.6;
    limits.idleSeconds = 0.3;
    http::LocalHttpServer server{dir.path(), 0, limits};
    server.setServable({"7.ipa"});
    ASSERT_TRUE(server.start());
    ASSERT_GT(server.port(), 0);

    auto start = std::chrono::steady_clock::now();
    DripClients drip(server.port(), 1, std::chrono::milliseconds(50));
    int silent = connectLoopback(server.port());
    int kept = connectLoopback(server.port());
    const std::string get = "GET /7.ipa HTTP/1.1\r\nHost: a\r\n\r\n";
    ::send(kept, get.data(), get.size(), MSG_NOSIGNAL);
    std::string pending;
    EXPECT_EQ(readAnswer(kept, pending).status, 200);

    char b[64];
    EXPECT_EQ(::recv(silent, b, sizeof b, 0), 0);  // closed after the idle time
    const double silentAt = secondsSince(start);
    EXPECT_EQ(::recv(kept, b, sizeof b, 0), 0);  // no next request after its answer
    for (int i = 0; i < 300 && drip.closedByServer() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const double dripAt = secondsSince(start);
    EXPECT_EQ(drip.closedByServer(), 1u);
    EXPECT_GE(silentAt, 0.25);
    EXPECT_LT(silentAt, 2.0);
    EXPECT_GE(dripAt, 0.5);
    EXPECT_LT(dripAt, 2.5);
    ::close(silent);
    ::close(kept);
}

// At its caps the server makes room by closing the connection that has waited longest for a head;
// when every place is sending an answer, a newcomer is turned away rather than any answer cut.
TEST(LocalServerDeadlines, AtTheCapTheLongestWaitingGivesWay) {
    test::TempDir dir;
    std::ofstream(dir.path() / "7.ipa", std::ios::binary) << PackageHost::bytes(0, 8u << 20);
    http::LocalHttpServer::Limits limits;
    limits.maxConnections = 4;
    limits.maxPerAddress = 3;
    http::LocalHttpServer server{dir.path(), 0, limits};
    server.setServable({"7.ipa"});
    ASSERT_TRUE(server.start());
    const int port = server.port();

    std::vector<int> waiting;
    for (int i = 0; i < 3; ++i) {
        waiting.push_back(connectLoopback(port));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The fourth from the same address: the first gives way, the others stay.
    EXPECT_EQ(ask(port, "HEAD", "/7.ipa").status, 200);
    char b[64];
    EXPECT_EQ(::recv(waiting[0], b, sizeof b, 0), 0);
    for (std::size_t i = 1; i < waiting.size(); ++i) {
        EXPECT_EQ(::recv(waiting[i], b, sizeof b, MSG_DONTWAIT), -1) << i;
        ::close(waiting[i]);
    }
    ::close(waiting[0]);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    // Three readers that take nothing of an 8 MiB answer: a fourth takes the place of the one that
    // has gone longest without taking a byte, and the others' answers go on whole.
    std::vector<int> readers;
    const std::string get = "GET /7.ipa HTTP/1.1\r\nHost: a\r\n\r\n";
    for (int i = 0; i < 3; ++i) {
        readers.push_back(connectLoopback(port, 16 * 1024));
        ::send(readers.back(), get.data(), get.size(), MSG_NOSIGNAL);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(ask(port, "HEAD", "/7.ipa").status, 200);
    std::string pending;
    auto cut = readAnswer(readers[0], pending);
    EXPECT_EQ(cut.status, 200);
    EXPECT_LT(cut.body.size(), 8u << 20);
    pending.clear();
    auto whole = readAnswer(readers[1], pending);
    EXPECT_EQ(whole.status, 200);
    EXPECT_EQ(whole.body.size(), 8u << 20);
    for (int fd : readers) ::close(fd);
}

// Readers that each ask for a package and then take `sip` bytes of it every `every` through a 2 KiB
// receive window, as slowly as a reader can without ever stopping.
class SlowReaders {
public:
    SlowReaders(int port, int count, std::size_t sip, std::chrono::milliseconds every)
        : taken_(static_cast<std::size_t>(count)), ended_(static_cast<std::size_t>(count)) {
        const std::string get = "GET /7.ipa HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
        for (int i = 0; i < count; ++i) {
            fds_.push_back(connectLoopback(port, 2048));
            ::send(fds_.back(), get.data(), get.size(), MSG_NOSIGNAL);
        }
        thread_ = std::thread([this, sip, every] {
            std::vector<char> buf(sip);
            while (!stop_) {
                for (std::size_t i = 0; i < fds_.size(); ++i) {
                    if (ended_[i]) continue;
                    ssize_t n = ::recv(fds_[i], buf.data(), buf.size(), MSG_DONTWAIT);
                    if (n > 0) {
                        taken_[i] += static_cast<std::size_t>(n);
                    } else if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
                        ended_[i] = true;
                    }
                }
                for (int k = 0; k < every.count() && !stop_; k += 10) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
    }
    ~SlowReaders() {
        stop_ = true;
        thread_.join();
        for (int fd : fds_) ::close(fd);
    }
    // How many have taken bytes of their answer, and how many the server has closed.
    std::size_t started() const {
        return static_cast<std::size_t>(std::count_if(taken_.begin(), taken_.end(), [](const auto& t) { return t > 0; }));
    }
    std::size_t ended() const {
        return static_cast<std::size_t>(std::count_if(ended_.begin(), ended_.end(), [](const auto& e) { return e.load(); }));
    }

private:
    std::vector<int> fds_;
    std::vector<std::atomic<std::size_t>> taken_;
    std::vector<std::atomic<bool>> ended_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// 32 readers from 127.0.0.1 (its cap) each taking 1 KiB of a package a second: every place of the
// address is busy sending, yet the installer's requests are answered at once, each in the place of
// the reader that has gone longest without taking a byte.
TEST(LocalServerDeadlines, SlowReadersDoNotLockOutTheInstaller) {
    test::TempDir dir;
    std::ofstream(dir.path() / "7.ipa", std::ios::binary) << PackageHost::bytes(0, 8u << 20);
    http::LocalHttpServer server{dir.path(), 0};
    server.setServable({"7.ipa"});
    ASSERT_TRUE(server.start());
    SlowReaders readers(server.port(), 32, 1024, std::chrono::milliseconds(1000));
    for (int i = 0; i < 500 && readers.started() < 32; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(readers.started(), 32u);
    expectInstallsAnswered(server.port(), 2.0);
}

// A reader slower than the minimum pace is dropped at the end of a window, its connection reset;
// a reader at full speed, beside it, takes the whole package.
TEST(LocalServerDeadlines, ReadersBelowTheMinimumPaceAreDropped) {
    test::TempDir dir;
    std::ofstream(dir.path() / "7.ipa", std::ios::binary) << PackageHost::bytes(0, 8u << 20);
    http::LocalHttpServer::Limits limits;
    limits.rateSeconds = 0.5;
    limits.minBytesPerSecond = 256 * 1024;
    http::LocalHttpServer server{dir.path(), 0, limits};
    server.setServable({"7.ipa"});
    ASSERT_TRUE(server.start());
    auto start = std::chrono::steady_clock::now();
    SlowReaders slow(server.port(), 1, 1024, std::chrono::milliseconds(100));
    auto whole = ask(server.port(), "GET", "/7.ipa");
    EXPECT_EQ(whole.status, 200);
    EXPECT_TRUE(whole.body == PackageHost::bytes(0, 8u << 20));
    for (int i = 0; i < 500 && slow.ended() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(slow.ended(), 1u);
    EXPECT_GE(secondsSince(start), 0.4);
    EXPECT_LT(secondsSince(start), 3.0);
}

}  // namespace
