// Real process starts, each beside its baseline in the same run:
// - exec of `quenzo --headless` whose script waits out the launch cover, closes the first-run guide
//   and takes one `shot` of the home tab with its BT page loaded from the demo data, at scale 3, to
//   the PNG on disk (the process has ended), against a bare Cairo/Pango program (bench/baseline) that draws a frame of
//   that size and writes it; each start gets a fresh, empty container (a cold start);
// - the processor time of the same runs (user + system), which a loaded core does not stretch;
// - the peak memory (RSS) of the headless tour that `make run` takes without a display.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Compare.h"
#include "platform/foundation/Paths.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

struct Run {
    bool ok = false;
    long maxRssKiB = 0;
    double cpuSeconds = 0;  // user + system time of the process and the threads it ran
};

// Starts `argv` with `env` added to this process's environment and waits for it.
Run spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
    std::vector<std::string> envText;
    for (char** e = environ; *e; ++e) {
        std::string v = *e;
        bool replaced = false;
        for (const auto& mine : env) replaced |= v.compare(0, mine.find('=') + 1, mine, 0, mine.find('=') + 1) == 0;
        if (!replaced && v.rfind("QUENZO_SETTINGS=", 0) != 0) envText.push_back(v);
    }
    envText.insert(envText.end(), env.begin(), env.end());
    std::vector<char*> args, envp;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const auto& e : envText) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    Run run;
    int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return run;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return run;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.maxRssKiB = usage.ru_maxrss;
    run.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    return run;
}

struct Scratch {
    fs::path root = fs::temp_directory_path() / ("quenzo-bench-startup-" + std::to_string(::getpid()));
    Scratch() { fs::create_directories(root); }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

// One headless run of the real binary in a fresh container; ok when it ended well and, with
// `picture`, that picture is on disk.
// With `keep`, the picture is copied there first.
Run runApp(const fs::path& scratch, const fs::path& script, double scale, int n, const std::string& picture = {},
           const fs::path& keep = {}) {
    fs::path run = scratch / ("run" + std::to_string(n));
    fs::create_directories(run / "home");
    fs::create_directories(run / "config");
    std::vector<std::string> argv{QUENZO_BINARY, "--headless", "--script", script.string(), "--out", (run / "out").string()};
    if (scale > 0) {
        argv.push_back("--scale");
        argv.push_back(std::to_string(scale));
    }
    Run r = spawn(argv, {"QUENZO_HOME=" + (run / "home").string(), "XDG_CONFIG_HOME=" + (run / "config").string()});
    if (!picture.empty()) r.ok = r.ok && fs::exists(run / "out" / picture);
    std::error_code ec;
    if (r.ok && !keep.empty()) r.ok = fs::copy_file(run / "out" / picture, keep, fs::copy_options::overwrite_existing, ec);
    fs::remove_all(run, ec);
    return r;
}

void BM_ExecToFirstScreenshotAgainstBareCairo(benchmark::State& state) {
    Scratch scratch;
    fs::path script = scratch.root / "one-shot.txt";
    { std::ofstream(script) << "wait 6.5\nexpect \"朕知道了\"\ntap \"朕知道了\"\nwait 1.5\nexpect \"人气热门\"\nshot first\n"; }
    int n = 0;
    bool failed = false;
    // The app's own screenshot, which the baseline decodes, paints and writes again.
    const fs::path shot = scratch.root / "app-first.png";
    if (!runApp(scratch.root, script, 3, n++, "first.png", shot).ok) {
        state.SkipWithError("the app wrote no first screenshot");
        return;
    }
    // Processor time beside the wall clock: on a loaded core the wall clock also counts the time
    // other programs hold the core, which swings the ratio both ways.
    std::vector<double> appCpu, bareCpu;
    bool checked = false;
    auto app = [&] {
        Run r = runApp(scratch.root, script, 3, n++, "first.png");
        failed |= !r.ok;
        appCpu.push_back(r.cpuSeconds);
    };
    auto bare = [&] {
        fs::path png = scratch.root / "bare.png";
        Run r = spawn({BARE_FRAME_BINARY, shot.string(), png.string()}, {});
        bareCpu.push_back(r.cpuSeconds);
        failed |= !r.ok || !fs::exists(png);
        // The baseline writes what the app wrote, byte for byte: the same pixels, encoded alike.
        if (!checked && r.ok) {
            checked = true;
            failed |= foundation::readFile(png) != foundation::readFile(shot);
        }
        std::error_code ec;
        fs::remove(png, ec);
    };
    bench::Pair p;
    for (auto _ : state) p = bench::interleave(app, bare, 21);
    if (failed) {
        state.SkipWithError("a run failed, wrote no picture, or the baseline's PNG is not the app's");
        return;
    }
    state.counters["app_ms"] = p.subject * 1e3;
    state.counters["bare_ms"] = p.baseline * 1e3;
    state.counters["ratio"] = p.ratio;
    bench::row("exec to the home tab's first screenshot, scale 3 (cold start), wall clock", bench::ms(p.subject),
               "bare fonts + decode + paint + write of that PNG " + bench::ms(p.baseline), p.ratio, "", false);
    // The median of the per-run ratios of processor time, as interleave takes them for the wall clock.
    std::vector<double> cpuRatios;
    for (std::size_t i = 1; i < appCpu.size() && i < bareCpu.size(); ++i) {
        if (bareCpu[i] > 0) cpuRatios.push_back(appCpu[i] / bareCpu[i]);
    }
    const double appCpuMedian = bench::median(appCpu), bareCpuMedian = bench::median(bareCpu);
    const double cpuRatio = bench::median(cpuRatios);
    state.counters["app_cpu_ms"] = appCpuMedian * 1e3;
    state.counters["bare_cpu_ms"] = bareCpuMedian * 1e3;
    state.counters["cpu_ratio"] = cpuRatio;
    bench::row("same, processor time (user + system, all threads)", bench::ms(appCpuMedian),
               "bare program " + bench::ms(bareCpuMedian), cpuRatio, "<= 1.5x", cpuRatio <= 1.5);
}
BENCHMARK(BM_ExecToFirstScreenshotAgainstBareCairo)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_HeadlessTourPeakMemory(benchmark::State& state) {
    Scratch scratch;
    // The tour with a shot of the launch cover while it shows: its first wait split around the shot.
    std::string text;
    if (auto t = foundation::readFile(fs::path(foundation::Paths::sourceDir()) / "scripts" / "tour.txt")) text = *t;
    const std::string first = "\nwait 6.5\n";
    const auto at = text.find(first);
    if (at == std::string::npos) {
        state.SkipWithError("the tour no longer starts with its wait for the launch cover");
        return;
    }
    text.replace(at, first.size(), "\nwait 1\nshot 00-cover\nwait 5.5\n");
    fs::path tour = scratch.root / "tour-with-cover.txt";
    { std::ofstream(tour) << text; }
    long peak = 0;
    bool failed = false;
    for (auto _ : state) {
        for (int i = 0; i < 3; ++i) {
            Run r = runApp(scratch.root, tour, 0, i);
            failed |= !r.ok;
            peak = std::max(peak, r.maxRssKiB);
        }
    }
    if (failed) {
        state.SkipWithError("the tour failed");
        return;
    }
    double mib = peak / 1024.0;
    state.counters["peak_rss_MiB"] = mib;
    char figure[32];
    std::snprintf(figure, sizeof figure, "%.1f MiB", mib);
    bench::row("headless tour with a launch cover shot, peak RSS", figure, "", 0, "<= 70 MiB", mib <= 70);
}
BENCHMARK(BM_HeadlessTourPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
