// Package download throughput on loopback: the app's streaming download against the curl command
// line fetching the same package from the same host, in alternating rounds (goal: at least 0.9 of
// curl's bytes per second).
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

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

// One download by the app's downloader; false when it failed or the file is short.
bool downloadApp(Fixture& f, const std::filesystem::path& file) {
    std::filesystem::remove(file);
    std::string error = "?";
    http::Downloader::Events ev;
    ev.end = [&error](const std::string& e) { error = e; };
    http::Downloader::shared().start(f.host.url("big.ipa"), file, 0, ev);
    foundation::MainLoop::main().runUntilIdle();
    return error.empty() && std::filesystem::file_size(file) == static_cast<std::uintmax_t>(kSize);
}

// One download by the curl command line; false when curl is missing or failed.
bool downloadCurl(Fixture& f, const std::filesystem::path& file) {
    std::filesystem::remove(file);
    std::string url = f.host.url("big.ipa");
    pid_t pid = ::fork();
    if (pid == 0) {
        ::execlp("curl", "curl", "-s", "-f", "--noproxy", "*", "-H", "Range: bytes=0-", "-o", file.c_str(), url.c_str(),
                 nullptr);
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Both in alternating rounds; the ratio is of bytes per second (curl's time over the app's).
void BM_DownloadAgainstCurl(benchmark::State& state) {
    auto& f = fixture();
    bool failed = false;
    bench::Pair p;
    for (auto _ : state) {
        p = bench::interleave([&] { failed |= !downloadApp(f, f.dir / "app.ipa"); },
                              [&] { failed |= !downloadCurl(f, f.dir / "curl.ipa"); }, 7);
    }
    if (failed || p.ratio <= 0) {
        state.SkipWithError("a download failed (curl is in scripts/packages.txt)");
        return;
    }
    const double mib = static_cast<double>(kSize) / (1 << 20);
    const double ratio = 1 / p.ratio;
    state.counters["app_MiB_s"] = mib / p.subject;
    state.counters["curl_MiB_s"] = mib / p.baseline;
    state.counters["ratio"] = ratio;
    char figure[64], base[64];
    std::snprintf(figure, sizeof figure, "%.0f MiB/s", mib / p.subject);
    std::snprintf(base, sizeof base, "curl command line %.0f MiB/s", mib / p.baseline);
    bench::row("download, 64 MiB package on loopback", figure, base, ratio, ">= 0.9x", ratio >= 0.9);
}
BENCHMARK(BM_DownloadAgainstCurl)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
