// The local package server on loopback against nginx serving the same folder (run unprivileged from
// a generated config, one process), both loaded by wrk with the same connections and the same package
// (goal: at least 0.8 of nginx's requests and bytes per second). Rounds alternate which goes first.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "Compare.h"
#include "Nginx.h"
#include "devserver/PackageHost.h"
#include "platform/foundation/Log.h"
#include "platform/http/LocalHttpServer.h"

namespace {

namespace fs = std::filesystem;
using bench::accepts;
using bench::freeLoopbackPort;
using bench::spawn;
using bench::startNginx;

// Writes one generated package into a scratch folder, serves it from the in-process server and
// from an nginx child, and loads each in turn with wrk. Each wrk report goes to a file and is
// parsed back into a Load, and the benchmark gathers these per round and compares medians. Both
// servers must accept connections before the first round, and both are stopped before their folder
// is removed. A failed load ends the rounds, and an error is reported instead of a row.
constexpr long long kSize = 1024 * 1024;
constexpr const char* kName = "123.ipa";
constexpr int kConnections = 16;
constexpr int kRounds = 5;
constexpr const char* kDuration = "2s";

struct Load {
    double requests = 0;  // per second
    double bytes = 0;     // per second
};

// atof stops at the first letter, then the unit is looked for in the text. Units are powers of
// 1024, so "2.00MB" gives 2097152; text with no known unit counts as plain bytes.
double withUnit(const std::string& text) {
    double v = std::atof(text.c_str());
    if (text.find("GB") != std::string::npos) return v * 1024 * 1024 * 1024;
    if (text.find("MB") != std::string::npos) return v * 1024 * 1024;
    if (text.find("KB") != std::string::npos) return v * 1024;
    return v;
}

// One wrk run; zeros when wrk is missing or reports errors.
Load wrk(const std::string& url, const fs::path& out) {
    pid_t pid = spawn({"wrk", "-t", "2", "-c", std::to_string(kConnections), "-d", kDuration, url}, out);
    // The report is read only after wrk has ended, so it is complete by then.
    int status = 0;
    ::waitpid(pid, &status, 0);
    Load load;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return load;
    std::ifstream in(out);
    std::string line;
    bool failed = false;
    while (std::getline(in, line)) {
        // rfind at position 0 matches only a prefix. Both labels are 13 characters long, and atof
        // skips the spaces before the number.
        if (line.rfind("Requests/sec:", 0) == 0) load.requests = std::atof(line.c_str() + 13);
        if (line.rfind("Transfer/sec:", 0) == 0) load.bytes = withUnit(line.substr(13));
        // wrk can exit with 0 and still print these lines, so the figures are dropped at the end,
        // wherever in the report they stood.
        if (line.find("Non-2xx") != std::string::npos || line.find("Socket errors") != std::string::npos) failed = true;
    }
    if (failed) return {};
    return load;
}

void BM_LocalServerAgainstNginx(benchmark::State& state) {
    foundation::setLogSink([](const std::string&) {});
    fs::path dir = fs::temp_directory_path() / ("quenzo-bench-local-" + std::to_string(::getpid()));
    fs::path root = dir / "Caches";
    fs::create_directories(root);
    {
        // The inner scope closes the stream, so the whole package is on disk before a server is
        // asked for it.
        std::ofstream pkg(root / kName, std::ios::binary);
        pkg << devserver::PackageHost::bytes(0, kSize);
    }
    http::LocalHttpServer ours(root, freeLoopbackPort());
    ours.setServable({kName});
    const int nginxPort = freeLoopbackPort();
    pid_t nginx = startNginx(dir / "nginx", root, nginxPort);
    bool up = ours.start();
    // nginx starts in its own process, so its port is polled, with at most 200 sleeps of 10 ms,
    // about two seconds.
    for (int i = 0; i < 200 && !accepts(nginxPort); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const std::string oursUrl = "http://127.0.0.1:" + std::to_string(ours.port()) + "/" + kName;
    const std::string nginxUrl = "http://127.0.0.1:" + std::to_string(nginxPort) + "/" + kName;

    std::vector<double> req, byt, baseReq, baseByt, reqRatio, bytRatio;
    bool ok = up && accepts(nginxPort);
    for (auto _ : state) {
        for (int round = 0; ok && round < kRounds; ++round) {
            Load a, b;
            if (round % 2 == 0) {
                a = wrk(oursUrl, dir / "wrk.out");
                b = wrk(nginxUrl, dir / "wrk.out");
            } else {
                b = wrk(nginxUrl, dir / "wrk.out");
                a = wrk(oursUrl, dir / "wrk.out");
            }
            // A failed wrk run comes back as zeros, so this catches it before the request rate is
            // used as a divisor.
            if (a.requests <= 0 || b.requests <= 0) {
                ok = false;
                break;
            }
            req.push_back(a.requests);
            byt.push_back(a.bytes);
            baseReq.push_back(b.requests);
            baseByt.push_back(b.bytes);
            reqRatio.push_back(a.requests / b.requests);
            bytRatio.push_back(a.bytes / b.bytes);
        }
    }
    ours.stop();
    bench::stopNginx(nginx);
    fs::remove_all(dir);
    if (!ok) {
        state.SkipWithError("the local server, nginx or wrk did not run (nginx and wrk are in scripts/packages.list)");
        return;
    }
    char figure[96], base[96];
    const double r = bench::median(reqRatio), b = bench::median(bytRatio);
    std::snprintf(figure, sizeof figure, "%.0f req/s, %.0f MiB/s", bench::median(req), bench::median(byt) / (1 << 20));
    std::snprintf(base, sizeof base, "nginx %.0f req/s, %.0f MiB/s", bench::median(baseReq),
                  bench::median(baseByt) / (1 << 20));
    // Both rates have to meet the goal, so the smaller ratio decides: 0.95 for requests and 0.78
    // for bytes gives 0.78, a miss.
    const double worse = std::min(r, b);
    bench::row("local server, 1 MiB package, wrk " + std::to_string(kConnections) + " connections", figure, base, worse,
               ">= 0.8x", worse >= 0.8);
}
// One iteration already holds five rounds of two 2-second loads, about 20 seconds. Real time is
// used because this thread mostly waits for child processes.
BENCHMARK(BM_LocalServerAgainstNginx)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
