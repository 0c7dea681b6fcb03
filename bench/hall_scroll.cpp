// The game hall scrolled end to end: a hall holding 1,000 games of mixed kinds (BT, discount, H5 and
// an unknown kind, so all three row classes) and the same hall holding 20, side by side, 20 points a
// step, each step drawn at scale 2 as the phone shows it (navigation bar, tabs and bar above the
// list); the long hall's timed steps are at its start, middle and end, and it is then scrolled
// through its whole length. The long hall must cost what the short one costs per frame, and make only the cells of each
// row class that fit on the screen at once: cells are counted per class as they are made.
// Goal: time per frame within 1.1x of the 20-game hall.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "Compare.h"
#include "home/GameVC.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/MainLoop.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/render/PackageImages.h"
#include "platform/render/Renderer.h"
#include "platform/ui/ImageSource.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace fs = std::filesystem;

namespace {

Json game(int id) {
    const int kind = id % 7 == 6 ? 4 : id % 3 + 1;  // 1 BT, 2 discount, 3 H5, now and then an unknown kind
    Json tags = Json::array();
    for (int i = 0; i < id % 4; ++i) tags.push_back({{"biaoqian", "标签" + std::to_string(i)}, {"bgcolor", "#FF6A6A"}});
    return Json{{"gameid", std::to_string(10000 + id)},
                {"gamename", "大厅游戏" + std::to_string(id)},
                {"game_type", kind},
                {"gameicon", ""},
                {"genre_name", "角色扮演"},
                {"iossize", std::to_string(100 + id % 300)},
                {"comment_count", std::to_string(id % 50)},
                {"game_intro", "开服送满级VIP，上线领元宝"},
                {"biaoqianarr", tags},
                {"discount", id % 2 ? "4.5" : "10"},
                {"dis_discount", "0"},
                {"recycle_discount", id % 5 == 0 ? 30 : 0},
                {"game_vip", id % 2 ? "V10" : ""}};
}

// The hall's own rows, counted: each distinct cell object per reuse class, and every fill.
struct Counting : ui::TableViewDataSource {
    std::weak_ptr<GameVC> hall;
    std::map<std::string, std::set<const ui::TableViewCell*>> made;
    long filled = 0;
    int lastRow = -1;
    int numberOfRows(ui::TableView& tv, int s) override { return hall.lock()->numberOfRows(tv, s); }
    ui::TableViewCellPtr cellForRow(ui::TableView& tv, ui::IndexPath p) override {
        auto cell = hall.lock()->cellForRow(tv, p);
        made[cell->reuseIdentifier()].insert(cell.get());
        ++filled;
        lastRow = std::max(lastRow, p.row);
        return cell;
    }
    std::size_t cells() const {
        std::size_t n = 0;
        for (const auto& [id, set] : made) n += set.size();
        return n;
    }
    std::string perClass() const {
        std::string out;
        for (const auto& [id, set] : made) out += (out.empty() ? "" : ", ") + id + " " + std::to_string(set.size());
        return out;
    }
};

// The hall with its requests kept instead of sent: the benchmark answers them by hand.
class HallUnderTest : public GameVC {
public:
    Success list, genres;

protected:
    void requestList(int, int, int, Success ok, Failure) override { list = std::move(ok); }
    void requestGenres(Success ok, Failure) override { genres = std::move(ok); }
};

struct Hall {
    ui::WindowPtr window = ui::Window::create();
    std::shared_ptr<HallUnderTest> vc = std::make_shared<HallUnderTest>();
    std::shared_ptr<ui::NavigationController> nav;
    std::shared_ptr<Counting> rows = std::make_shared<Counting>();
    bench::Stretches at;
    bool filled = false;

    explicit Hall(int games) {
        vc->setGameType(1);
        nav = std::make_shared<ui::NavigationController>(vc);
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        window->layoutIfNeeded();
        rows->hall = vc;
        vc->gameTable->setDataSource(rows);
        // The whole catalogue as one page-1 reply, the genres empty; then the pictures and the
        // scroll to the first row settle.
        Json list = Json::array();
        for (int i = 0; i < games; ++i) list.push_back(game(i));
        if (vc->genres) vc->genres(Json{{"state", "ok"}, {"msg", ""}, {"data", Json::array()}});
        if (vc->list) vc->list(Json{{"state", "ok"}, {"msg", ""}, {"data", list}});
        auto& loop = foundation::MainLoop::main();
        loop.runUntilIdle();
        loop.advance(1);
        loop.runUntilIdle();
        vc->gameTable->layoutIfNeeded();
        filled = vc->gameAry.size() == static_cast<std::size_t>(games);
        at.end = vc->gameTable->contentSize().height - vc->gameTable->frame().height();
        at.stretch = 61 * 20 / 3;
    }
    void step(cairo_surface_t* surface) {
        vc->gameTable->setContentOffset({0, at.next()});
        render::Renderer::Options o;
        o.scale = 2;
        render::Renderer::drawSurface(*window, o, surface);
    }
};

struct Scratch {
    fs::path root = fs::temp_directory_path() / ("quenzo-bench-hall-" + std::to_string(::getpid()));
    Scratch() { fs::create_directories(root); }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

void BM_HallScrollThousandAgainstTwentyGames(benchmark::State& state) {
    Scratch scratch;
    foundation::Paths::setHome(scratch.root);
    foundation::UserDefaults::standard().reload();
    foundation::MainLoop::main().reset(true);
    ui::Screen::setProfile(ui::DeviceProfile::notched());
    ui::Application::shared().reset();
    render::PackageImages::install();  // the package's pictures, as the app draws them
    long steps = 0;
    bench::Pair p;
    std::size_t longCells = 0, shortCells = 0;
    std::string longClasses, shortClasses;
    long longFilled = 0, shortFilled = 0;
    bool wholeLength = false, filled = false;
    {
        Hall longHall(1000), shortHall(20);
        filled = longHall.filled && shortHall.filled;
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 750, 1624);
        for (auto _ : state) {
            p = bench::interleave([&] { longHall.step(surface); ++steps; }, [&] { shortHall.step(surface); }, 61, 20);
        }
        // Then down the whole long list, 20 points a step (laid out, not drawn), so every row has
        // been in view.
        for (double y = 0; y < longHall.at.end + 20; y += 20) {
            longHall.vc->gameTable->setContentOffset({0, std::min(y, longHall.at.end)});
            longHall.vc->gameTable->layoutIfNeeded();
        }
        wholeLength = longHall.rows->lastRow == 999;
        cairo_surface_destroy(surface);
        longCells = longHall.rows->cells();
        shortCells = shortHall.rows->cells();
        longClasses = longHall.rows->perClass();
        shortClasses = shortHall.rows->perClass();
        longFilled = longHall.rows->filled;
        shortFilled = shortHall.rows->filled;
    }
    // 105-point rows on the list's 600-odd points: at most 8 in view, so never more than 8 cells of
    // a class (and the short hall, which sees every row, makes as many).
    const bool onlyVisible = longCells <= 3 * 8 && longCells <= shortCells + 3;
    state.counters["steps_each"] = double(steps);
    state.counters["long_cells_made"] = double(longCells);
    state.counters["long_rows_filled"] = double(longFilled);
    state.counters["short_cells_made"] = double(shortCells);
    state.counters["short_rows_filled"] = double(shortFilled);
    state.counters["ratio"] = p.ratio;
    if (!filled) state.SkipWithError("the halls did not take their games");
    if (!wholeLength) state.SkipWithError("the long hall was not scrolled to its end");
    bench::row("hall: scroll+draw a step, 1,000 mixed games, timed at start, middle and end (cells made: " + longClasses + "; " +
                   std::to_string(longFilled) + " rows filled)",
               bench::ms(p.subject),
               "20 games (" + shortClasses + "; " + std::to_string(shortFilled) + " fills) " + bench::ms(p.baseline),
               p.ratio, "<= 1.1x, visible rows only", p.ratio <= 1.1 && onlyVisible);
    ui::ImageSource::setLoader(nullptr);
    ui::Application::shared().reset();
    foundation::MainLoop::main().reset(true);
    foundation::Paths::setHome({});
}
BENCHMARK(BM_HallScrollThousandAgainstTwentyGames)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
