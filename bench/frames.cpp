// Frames of the real app, drawn whole as the phone's screen shows them: every screen a script of
// scripts/ takes a shot of (the README's screenshots are picked from those shots), the app
// headless and in-process, its demo server included; and the launch cover while it animates.
// - warm: the same screen drawn again, unchanged (median of 5), at scale 2 and at scale 3, each
//   in a run of the scripts at that scale (pictures made for it);
// - first frame with its pictures newly decoded, at scale 2: all the renderer keeps between frames
//   (scaled pictures, shadows, blurred backdrops) dropped before it, so every picture is scaled
//   anew (median of 3);
// - the launch cover: from its advert showing until it has faded out, the clock stepped a 60th of
//   a second before each frame (its countdown, its fade), at scales 2 and 3.
// A row gives the worst screen (the goal is for every screen) and, beside it, the median screen.
// A screen shot twice is measured twice.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "Compare.h"
#include "Nginx.h"
#include "data/UserDefaultKey.h"
#include "platform/foundation/UserDefaults.h"
#include "app/App.h"
#include "app/HeadlessRunner.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Paths.h"
#include "platform/render/Renderer.h"
#include "platform/services/LaunchAd.h"
#include "platform/ui/Screen.h"

namespace fs = std::filesystem;

namespace {

using clock_type = std::chrono::steady_clock;

double seconds(clock_type::time_point from) { return std::chrono::duration<double>(clock_type::now() - from).count(); }

struct Scratch {
    fs::path root = fs::temp_directory_path() / ("quenzo-bench-frames-" + std::to_string(::getpid()));
    Scratch() { fs::create_directories(root); }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

// How many screenshots the README shows (docs/screenshots/NAME.png): the scripts' shots must be
// at least as many.
std::size_t readmeShots() {
    std::set<std::string> out;
    auto text = foundation::readFile(fs::path(foundation::Paths::sourceDir()) / "README.md");
    if (!text) return 0;
    std::regex shot("docs/screenshots/([a-z0-9-]+)\\.png");
    for (auto it = std::sregex_iterator(text->begin(), text->end(), shot); it != std::sregex_iterator(); ++it)
        out.insert((*it)[1].str());
    return out.size();
}

// One headless run of a script at `scale` in a fresh container; the app's exit code.
int runScript(const fs::path& scratch, const fs::path& script, double scale, int n) {
    fs::path run = scratch / ("run" + std::to_string(n));
    fs::create_directories(run / "home");
    fs::create_directories(run / "config");
    fs::create_directories(run / "out");
    resetAppState();  // as a new process would start
    // The local package server on a port of its own: the last run's may not be free yet.
    foundation::Paths::setHome(run / "home");
    foundation::UserDefaults::standard().reload();
    foundation::UserDefaults::standard().setObject(std::to_string(bench::freeLoopbackPort()), UserDefaultKey::localPort);
    foundation::Paths::setHome({});  // the run finds its container through QUENZO_HOME
    ::setenv("QUENZO_HOME", (run / "home").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (run / "config").c_str(), 1);
    ::unsetenv("QUENZO_SETTINGS");
    AppOptions options;
    options.headless = true;
    options.script = script.string();
    options.out = (run / "out").string();
    options.scale = scale;
    int code = runApp(options);
    std::error_code ec;
    fs::remove_all(run, ec);
    return code;
}

struct Screen {
    std::string name;
    double ms = 0;
};

// QUENZO_BENCH_FRAMES_EACH=1 prints every screen's time to stderr as it is measured.
bool printEach() {
    static const bool on = [] {
        const char* v = std::getenv("QUENZO_BENCH_FRAMES_EACH");
        return v && *v && std::string(v) != "0";
    }();
    return on;
}

// QUENZO_BENCH_FRAMES_PROFILE=N draws every screen N more times warm, untimed: a profile of a run
// is then mostly warm frames.
int extraWarmFrames() {
    static const int n = [] {
        const char* v = std::getenv("QUENZO_BENCH_FRAMES_PROFILE");
        return v ? std::max(0, std::atoi(v)) : 0;
    }();
    return n;
}

struct Worst {
    std::string what;
    std::vector<Screen> screens;
    void add(const std::string& name, double seconds) {
        screens.push_back({name, seconds * 1e3});
        if (printEach()) std::fprintf(stderr, "%-8s %8.2f ms  %s\n", what.c_str(), seconds * 1e3, name.c_str());
    }
    Screen worst() const {
        Screen w;
        for (const auto& s : screens) {
            if (s.ms > w.ms) w = s;
        }
        return w;
    }
    double median() const {
        std::vector<double> v;
        for (const auto& s : screens) v.push_back(s.ms);
        return bench::median(v);
    }
};

class Surface {
public:
    explicit Surface(double scale)
        : s_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(std::ceil(ui::Screen::width() * scale)),
                                        int(std::ceil(ui::Screen::height() * scale)))),
          scale_(scale) {
        // A window's screen buffer is in memory before its frames are drawn: its pages are touched
        // here, so the first frame timed does not pay for the benchmark's own new buffer.
        cairo_t* cr = cairo_create(s_);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
    }
    ~Surface() { cairo_surface_destroy(s_); }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    double draw() {
        auto t0 = clock_type::now();
        render::Renderer::drawScreen(s_, scale_);
        return seconds(t0);
    }

private:
    cairo_surface_t* s_;
    double scale_;
};

std::string row(const Worst& w, const std::string& what) {
    const Screen worst = w.worst();
    return what + " (" + std::to_string(w.screens.size()) + " screens; worst: " + worst.name + ")";
}

void BM_FramesOfTheReadmeScreens(benchmark::State& state) {
    foundation::setLogSink([](const std::string&) {});
    Scratch scratch;
    const std::size_t wanted = readmeShots();
    std::vector<fs::path> scripts;
    for (const auto& e : fs::directory_iterator(fs::path(foundation::Paths::sourceDir()) / "scripts")) {
        if (e.path().extension() != ".txt") continue;
        // QUENZO_BENCH_FRAMES_ONLY=NAME: that script alone, to profile its screens (the row then fails).
        if (const char* only = std::getenv("QUENZO_BENCH_FRAMES_ONLY"); only && *only && e.path().stem() != only) continue;
        scripts.push_back(e.path());
    }
    std::sort(scripts.begin(), scripts.end());
    Worst warm2{"warm2", {}}, warm3{"warm3", {}}, first2{"first2", {}};
    std::string failed;
    int n = 0;
    for (auto _ : state) {
        for (double scale : {2.0, 3.0}) {
            std::string script;
            HeadlessRunner::setShotHook([&](const std::string& shot) {
                const std::string name = script + "/" + shot;
                Surface surface(scale);
                surface.draw();  // whatever this screen needs made once
                std::vector<double> times;
                for (int i = 0; i < 5; ++i) times.push_back(surface.draw());
                (scale == 2 ? warm2 : warm3).add(name, bench::median(times));
                for (int i = 0; i < extraWarmFrames(); ++i) surface.draw();
                if (scale != 2) return;
                times.clear();
                for (int i = 0; i < 3; ++i) {
                    render::Renderer::dropKeptFrames();
                    times.push_back(surface.draw());
                }
                first2.add(name, bench::median(times));
            });
            for (const auto& path : scripts) {
                script = path.stem().string();
                if (runScript(scratch.root, path, scale, n++) != 0 && failed.empty()) failed = path.filename().string();
            }
            HeadlessRunner::setShotHook(nullptr);
        }
    }
    if (!failed.empty()) {
        state.SkipWithError(("the script " + failed + " failed").c_str());
        return;
    }
    state.counters["screens"] = double(warm2.screens.size());
    state.counters["warm2_worst_ms"] = warm2.worst().ms;
    state.counters["warm3_worst_ms"] = warm3.worst().ms;
    state.counters["first2_worst_ms"] = first2.worst().ms;
    auto ms = [](double v) { return bench::ms(v / 1e3); };
    bench::row(row(warm2, "screen redrawn unchanged, scale 2"), ms(warm2.worst().ms),
               "median screen " + ms(warm2.median()), 0, "<= 8 ms", warm2.worst().ms <= 8);
    bench::row(row(warm3, "screen redrawn unchanged, scale 3"), ms(warm3.worst().ms),
               "median screen " + ms(warm3.median()), 0, "<= 12 ms", warm3.worst().ms <= 12);
    bench::row(row(first2, "first frame, pictures newly decoded, scale 2"), ms(first2.worst().ms),
               "median screen " + ms(first2.median()), 0, "<= 16.7 ms", first2.worst().ms <= 1e3 / 60);
    if (warm2.screens.size() < wanted || warm3.screens.size() != warm2.screens.size()) {
        state.SkipWithError("the scripts took fewer shots than the README shows");
    }
}
BENCHMARK(BM_FramesOfTheReadmeScreens)->Iterations(1)->Unit(benchmark::kMillisecond);

// The launch cover from its advert on until it has gone: frames a 60th of a second apart.
void BM_LaunchCoverFrames(benchmark::State& state) {
    foundation::setLogSink([](const std::string&) {});
    Scratch scratch;
    fs::path script = scratch.root / "cover.txt";
    { std::ofstream(script) << "wait 1\nshot cover\n"; }
    std::map<double, std::vector<double>> frames;
    bool sawAd = false;
    int n = 0;
    bool failed = false;
    for (auto _ : state) {
        for (double scale : {2.0, 3.0}) {
            HeadlessRunner::setShotHook([&](const std::string&) {
                sawAd = sawAd || services::LaunchAd::isShowingAd();
                Surface surface(scale);
                for (int i = 0; i < 6 * 60; ++i) {
                    auto cover = services::LaunchAd::window();
                    if (!cover || cover->isHidden()) break;
                    sawAd = sawAd || services::LaunchAd::isShowingAd();
                    frames[scale].push_back(surface.draw());
                    if (printEach())
                        std::fprintf(stderr, "cover%d  %8.2f ms  frame %zu, alpha %.2f\n", int(scale),
                                     frames[scale].back() * 1e3, frames[scale].size(), cover->presentationAlpha());
                    HeadlessRunner::wait(1.0 / 60);  // the clock, and the replies due by then
                }
            });
            failed |= runScript(scratch.root, script, scale, n++) != 0;
            HeadlessRunner::setShotHook(nullptr);
        }
    }
    if (failed || !sawAd || frames[2].size() < 60 || frames[3].size() < 60) {
        state.SkipWithError("the launch cover showed no advert, or not for a second");
        return;
    }
    // Every frame counts: the row is the worst one, the first (the advert's picture scaled for
    // the screen) and the fade's included.
    for (double scale : {2.0, 3.0}) {
        auto v = frames[scale];
        std::sort(v.begin(), v.end());
        const double p90 = v[v.size() * 9 / 10], worst = v.back();
        state.counters[scale == 2 ? "cover2_worst_ms" : "cover3_worst_ms"] = worst * 1e3;
        bench::row("launch cover while it animates, scale " + std::to_string(int(scale)) + " (" +
                       std::to_string(v.size()) + " frames, the worst)",
                   bench::ms(worst), "median " + bench::ms(bench::median(v)) + ", 90th percentile " + bench::ms(p90), 0,
                   "<= 16.7 ms", worst <= 1.0 / 60);
    }
}
BENCHMARK(BM_LaunchCoverFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
