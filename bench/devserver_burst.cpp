// The dev server under a burst: 20,000 requests over 50 connections at a time, each request on a
// connection of its own (as the app's screens and scripts make them), beside nginx answering a small
// file to the same client code in the same run. The goal is that no connection is refused or dropped
// (a listen queue of 5 refused one in ten once); requests per second are shown beside nginx's.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "Compare.h"
#include "Nginx.h"
#include "devserver/DevServer.h"
#include "platform/crypto/Crypto.h"
#include "platform/foundation/Log.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRequests = 20000;
constexpr int kConnections = 50;
constexpr int kRounds = 3;
const std::string kKey = "Tb7$kW2z";
const std::string kSalt = "q7Zr2mVx9LkP4sTd8NwB3hJc6YfG1uEa";
constexpr const char* kAnswer = R"({"state":"ok","msg":"","data":""})";

// The client's road for one parameter string: sign, DES, Base64, "+" as "%2B".
std::string wrap(const std::string& params) {
    std::string b64 = crypto::base64Encode(*crypto::desCbcEncrypt(kKey, params + "&sign=" + crypto::md5Hex(params + kSalt)));
    std::string out;
    for (char c : b64) out += c == '+' ? std::string("%2B") : std::string(1, c);
    return out;
}

// One request on a fresh connection, answered in full with "ok"; false when the connection is
// refused, reset or cut, or the answer is another.
bool roundTrip(int port, const std::string& request) {
    auto answer = devserver::exchange(port, request);
    return answer && answer->rfind("HTTP/1.1 200", 0) == 0 && answer->find("\"state\":\"ok\"") != std::string::npos;
}

struct Burst {
    double perSecond = 0;
    int failed = 0;
};

Burst burst(int port, const std::string& request) {
    std::atomic<int> next{0}, failed{0};
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> clients;
    for (int k = 0; k < kConnections; ++k) {
        clients.emplace_back([&] {
            while (next.fetch_add(1) < kRequests) {
                if (!roundTrip(port, request)) ++failed;
            }
        });
    }
    for (auto& t : clients) t.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return {kRequests / seconds, failed.load()};
}

void BM_DevServerBurstAgainstNginx(benchmark::State& state) {
    foundation::setLogSink([](const std::string&) {});
    fs::path dir = fs::temp_directory_path() / ("quenzo-bench-burst-" + std::to_string(::getpid()));
    fs::create_directories(dir / "root");
    std::ofstream(dir / "root" / "ping.json") << kAnswer;

    devserver::Options o;
    o.wrapKey = kKey;
    o.signSalt = kSalt;
    o.keepRequests = 0;
    devserver::DevServer server(o);
    server.on("ping", [](const devserver::RecordedRequest&) { return Json{{"state", "ok"}, {"msg", ""}, {"data", ""}}; });
    const int nginxPort = bench::freeLoopbackPort();
    pid_t nginx = bench::startNginx(dir / "nginx", dir / "root", nginxPort);
    bool up = server.start();
    for (int i = 0; i < 200 && !bench::accepts(nginxPort); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const bool nginxUp = bench::accepts(nginxPort);

    const std::string body = "data=" + wrap("api=ping&tgid=999");
    const std::string ours = "POST /index.php/Zrvapp HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                             "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                             std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    const std::string theirs = "GET /ping.json HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";

    std::vector<double> rate, baseRate, ratio;
    int refused = 0, baseRefused = 0;
    for (auto _ : state) {
        for (int round = 0; up && nginxUp && round < kRounds; ++round) {
            Burst a, b;
            if (round % 2 == 0) {
                a = burst(server.ports()[0], ours);
                b = burst(nginxPort, theirs);
            } else {
                b = burst(nginxPort, theirs);
                a = burst(server.ports()[0], ours);
            }
            refused += a.failed;
            baseRefused += b.failed;
            rate.push_back(a.perSecond);
            baseRate.push_back(b.perSecond);
            ratio.push_back(a.perSecond / b.perSecond);
        }
    }
    server.stop();
    bench::stopNginx(nginx);
    fs::remove_all(dir);
    if (!up || !nginxUp) {
        state.SkipWithError("the dev server or nginx did not start (nginx is in scripts/packages.list)");
        return;
    }
    state.counters["refused"] = refused;
    state.counters["nginx_refused"] = baseRefused;
    char figure[96], base[96];
    std::snprintf(figure, sizeof figure, "%.0f req/s, %d refused or dropped", bench::median(rate), refused);
    std::snprintf(base, sizeof base, "nginx %.0f req/s, %d refused or dropped", bench::median(baseRate), baseRefused);
    bench::row("dev server, " + std::to_string(kRequests / 1000) + "k requests at " + std::to_string(kConnections) +
                   " connections, one connection each",
               figure, base, bench::median(ratio), "0 refused", refused == 0);
    if (refused > 0) state.SkipWithError("the dev server refused or dropped connections");
}
BENCHMARK(BM_DevServerBurstAgainstNginx)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
