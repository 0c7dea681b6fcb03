// Package download throughput on loopback: the app's streaming download against the curl command
// line fetching the same package from the same host (goal: at least 0.9 of curl's bytes per second).
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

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

void BM_DownloadApp(benchmark::State& state) {
    auto& f = fixture();
    auto file = f.dir / "app.ipa";
    for (auto _ : state) {
        std::filesystem::remove(file);
        std::string error = "?";
        http::Downloader::Events ev;
        ev.end = [&error](const std::string& e) { error = e; };
        http::Downloader::shared().start(f.host.url("big.ipa"), file, 0, ev);
        foundation::MainLoop::main().runUntilIdle();
        if (!error.empty() || std::filesystem::file_size(file) != static_cast<std::uintmax_t>(kSize)) {
            state.SkipWithError("download failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * kSize);
}
BENCHMARK(BM_DownloadApp)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DownloadCurlCommand(benchmark::State& state) {
    auto& f = fixture();
    auto file = f.dir / "curl.ipa";
    std::string url = f.host.url("big.ipa");
    for (auto _ : state) {
        std::filesystem::remove(file);
        pid_t pid = ::fork();
        if (pid == 0) {
            ::execlp("curl", "curl", "-s", "-f", "--noproxy", "*", "-H", "Range: bytes=0-", "-o", file.c_str(),
                     url.c_str(), nullptr);
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("curl is not installed or failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * kSize);
}
BENCHMARK(BM_DownloadCurlCommand)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
