// Package download throughput on loopback: the app's streaming download against the curl command
// line fetching the same package from the same host, in alternating rounds (goal: at least 0.9 of
// curl's bytes per second). Both are timed as transfers: curl's from just before its request goes
// out to the end of the transfer, as curl itself reports it (not its process start, its connect or
// its exit); the app's from asking the downloader to start (its connect included) to the end
// reported after the file is closed.
#include <benchmark/benchmark.h>

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "Compare.h"
#include "devserver/PackageHost.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainLoop.h"
#include "platform/http/Download.h"

namespace {

constexpr long long kSize = 64LL * 1024 * 1024;

struct Fixture {
    devserver::PackageHost host;
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("quenzo-bench-download-" + std::to_string(::getpid()));
    Fixture() {
        foundation::setLogSink([](const std::string&) {});
        foundation::MainLoop::main().reset(true);
        std::filesystem::create_directories(dir);
        host.start();
        host.add("big.ipa", kSize);
    }
    ~Fixture() { std::filesystem::remove_all(dir); }
};

Fixture& fixture() {
    static Fixture* f = new Fixture();
    return *f;
}

// One download by the app's downloader: its time in seconds, or -1 when it failed or the file is short.
double downloadApp(Fixture& f, const std::filesystem::path& file) {
    std::filesystem::remove(file);
    std::string error = "?";
    using clock = std::chrono::steady_clock;
    clock::time_point ended;
    http::Downloader::Events ev;
    ev.end = [&error, &ended](const std::string& e) {
        ended = clock::now();
        error = e;
    };
    const auto begun = clock::now();
    http::Downloader::shared().start(f.host.url("big.ipa"), file, 0, ev);
    foundation::MainLoop::main().runUntilIdle();
    if (!error.empty() || std::filesystem::file_size(file) != static_cast<std::uintmax_t>(kSize)) return -1;
    return std::chrono::duration<double>(ended - begun).count();
}

// One download by the curl command line: its transfer time as curl reports it (from just before the
// request is sent to the last byte), or -1 when curl is missing or failed.
double downloadCurl(Fixture& f, const std::filesystem::path& file) {
    std::filesystem::remove(file);
    std::string url = f.host.url("big.ipa");
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], STDOUT_FILENO);
        ::close(fds[0]);
        ::close(fds[1]);
        ::execlp("curl", "curl", "-s", "-f", "--noproxy", "*", "-H", "Range: bytes=0-", "-o", file.c_str(), "-w",
                 "%{time_pretransfer} %{time_total}", url.c_str(), nullptr);
        ::_exit(127);
    }
    ::close(fds[1]);
    std::string out;
    char buf[256];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    double pre = 0, total = 0;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || std::sscanf(out.c_str(), "%lf %lf", &pre, &total) != 2) return -1;
    return total - pre;
}

// Both in alternating rounds; the ratio is of bytes per second (curl's time over the app's).
void BM_DownloadAgainstCurl(benchmark::State& state) {
    auto& f = fixture();
    bool failed = false;
    bench::Pair p;
    for (auto _ : state) {
        p = bench::interleaveMeasured(
            [&] {
                const double t = downloadApp(f, f.dir / "app.ipa");
                failed |= t <= 0;
                return t;
            },
            [&] {
                const double t = downloadCurl(f, f.dir / "curl.ipa");
                failed |= t <= 0;
                return t;
            },
            7);
    }
    if (failed || p.ratio <= 0) {
        state.SkipWithError("a download failed (curl is in scripts/packages.list)");
        return;
    }
    const double mib = static_cast<double>(kSize) / (1 << 20);
    const double ratio = 1 / p.ratio;
    state.counters["app_MiB_s"] = mib / p.subject;
    state.counters["curl_MiB_s"] = mib / p.baseline;
    state.counters["ratio"] = ratio;
    char figure[64], base[64];
    std::snprintf(figure, sizeof figure, "%.0f MiB/s", mib / p.subject);
    std::snprintf(base, sizeof base, "curl command line, transfer only %.0f MiB/s", mib / p.baseline);
    // `make bench` runs this program pinned to one core and again on every core.
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    const int cores = ::sched_getaffinity(0, sizeof cpus, &cpus) == 0 ? CPU_COUNT(&cpus) : 0;
    const std::string where = cores == 1 ? "pinned to one core" : "on " + std::to_string(cores) + " cores";
    bench::row("download, 64 MiB package on loopback, " + where, figure, base, ratio, ">= 0.9x", ratio >= 0.9);
}
BENCHMARK(BM_DownloadAgainstCurl)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
