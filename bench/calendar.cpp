// The open-server calendar with a day list of 300 servers and one of 20, side by side: each list
// scrolled end to end, 20 points a step, each step drawn as the screen shows it (scale 2). The long
// list must cost what the short one costs, since only the rows in view are built. Both lists come
// from the dev server on loopback as the screen asks for them; cells made and rows bound are
// counted apart (a cell is made once and reused, a row is bound each time it comes into view).
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <atomic>
#include <filesystem>
#include <set>
#include <string>

#include "Compare.h"
#include "data/GameModel.h"
#include "devserver/DevServer.h"
#include "home/OpenServerVC.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainLoop.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "shell/BaseNavVC.h"

namespace fs = std::filesystem;

namespace {

// The calendar counting what its tables ask of it.
class CountingCalendar : public OpenServerVC {
public:
    long filled = 0;
    std::set<const ui::TableViewCell*> cells;
    ui::TableViewCellPtr cellForRow(ui::TableView& tv, ui::IndexPath indexPath) override {
        auto cell = OpenServerVC::cellForRow(tv, indexPath);
        ++filled;
        cells.insert(cell.get());
        return cell;
    }
};

Json servers(int n) {
    Json list = Json::array();
    for (int i = 0; i < n; ++i) {
        list.push_back({{"gameid", std::to_string(5000 + i)},
                        {"gamename", "开服游戏" + std::to_string(i)},
                        {"game_type", 1},
                        {"genre_name", i % 2 ? "角色扮演" : "策略"},
                        {"payrate", "100"},
                        {"begintime", std::to_string(1779258600 + i * 1800)},
                        {"servername", "双线" + std::to_string(100 + i) + "服"},
                        {"hide_discount_label", "1"}});
    }
    return list;
}

struct Scratch {
    fs::path root = fs::temp_directory_path() / ("quenzo-bench-calendar-" + std::to_string(::getpid()));
    Scratch() { fs::create_directories(root); }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

// One phone screen: the calendar in its navigation container, today's list filled with n servers.
struct CalendarScreen {
    ui::WindowPtr window = ui::Window::create();
    std::shared_ptr<CountingCalendar> vc = std::make_shared<CountingCalendar>();
    bench::Stretches at;

    explicit CalendarScreen(std::atomic<int>& rows, int n) {
        rows = n;
        window->setBackgroundColor(ui::Color::white());
        window->setRootViewController(std::make_shared<BaseNavVC>(vc));
        window->makeKeyAndVisible();
        auto& loop = foundation::MainLoop::main();
        loop.runUntilIdle();
        loop.advance(1);
        loop.runUntilIdle();
        vc->todayTable->layoutIfNeeded();
        at.end = vc->todayTable->contentSize().height - vc->todayTable->frame().height();
        at.stretch = 71 * 20 / 3;
    }
    void step(cairo_surface_t* surface) {
        vc->todayTable->setContentOffset({0, at.next()});
        render::Renderer::Options o;
        o.scale = 2;
        render::Renderer::drawSurface(*window, o, surface);
    }
};

void BM_CalendarThreeHundredAgainstTwentyRows(benchmark::State& state) {
    Scratch scratch;
    foundation::setLogSink([](const std::string&) {});
    foundation::Paths::setHome(scratch.root);
    foundation::UserDefaults::standard().reload();
    foundation::MainLoop::main().reset(true);
    ui::Screen::setProfile(ui::DeviceProfile::notched());
    ui::Application::shared().reset();

    // One page as long as the list: the screen takes whatever a page brings.
    std::atomic<int> rows{0};
    devserver::DevServer server;
    server.on("serverlist", [&rows](const devserver::RecordedRequest&) {
        return Json{{"state", "ok"}, {"msg", ""}, {"data", servers(rows.load())}};
    });
    if (!server.start()) {
        state.SkipWithError("the dev server did not start");
        return;
    }
    foundation::Settings::shared().merge(server.settingsOverrides());

    {
        CalendarScreen longList(rows, 300), shortList(rows, 20);
        // 71 rounds of 20 steps of 20 points, in three stretches at the start, middle and end of the
        // 300 rows (300 x 90 points): together past their whole length.
        if (longList.vc->todayAry.size() != 300 || shortList.vc->todayAry.size() != 20) {
            state.SkipWithError("the calendar did not take its lists");
            return;
        }
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 750, 1624);
        long steps = 0;
        bench::Pair p;
        for (auto _ : state) {
            p = bench::interleave([&] { longList.step(surface); ++steps; }, [&] { shortList.step(surface); }, 71, 20);
        }
        cairo_surface_destroy(surface);
        const auto longCells = longList.vc->cells.size(), shortCells = shortList.vc->cells.size();
        state.counters["steps_each"] = double(steps);
        state.counters["long_cells_created"] = double(longCells);
        state.counters["long_rows_filled"] = double(longList.vc->filled);
        state.counters["short_cells_created"] = double(shortCells);
        state.counters["short_rows_filled"] = double(shortList.vc->filled);
        state.counters["ratio"] = p.ratio;
        // Built only in view: as many cells as the short list, a screenful and one.
        const bool onlyVisible = longCells <= shortCells + 1;
        bench::row("calendar day list, scroll+draw a step, 300 rows (" + std::to_string(longCells) + " cells made, " +
                       std::to_string(longList.vc->filled) + " rows bound)",
                   bench::ms(p.subject),
                   "20 rows (" + std::to_string(shortCells) + " cells, " + std::to_string(shortList.vc->filled) +
                       " binds) " + bench::ms(p.baseline),
                   p.ratio, "<= 1.1x", p.ratio <= 1.1 && onlyVisible);
    }
    server.stop();
    ui::Application::shared().reset();
    foundation::MainLoop::main().reset(true);
    foundation::Settings::shared().merge(foundation::Settings::defaults());
    foundation::Paths::setHome({});
}
BENCHMARK(BM_CalendarThreeHundredAgainstTwentyRows)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
