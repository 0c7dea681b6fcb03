// Scrolling a table of 10,000 rows and one of 20 rows side by side, 20 points a step, each step
// drawn (into one surface kept for the run) as the screen shows it: the long list must cost what
// the short one costs, since only the rows in view exist. The long list's timed steps are at its
// start, its middle and its end; then it is scrolled through its whole length (laid out, not
// drawn), so every row has been in view. Cells created and rows filled are counted apart: a cell
// is made once and reused, a row is filled each time it comes into view.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <algorithm>

#include "Compare.h"
#include "platform/foundation/MainLoop.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"

namespace {

struct Rows : ui::TableViewDataSource, ui::TableViewDelegate {
    explicit Rows(int count) : count(count) {}
    int count;
    long filled = 0, created = 0;
    int lastRow = -1;
    int numberOfRows(ui::TableView&, int) override { return count; }
    ui::TableViewCellPtr cellForRow(ui::TableView& tv, ui::IndexPath p) override {
        auto cell = tv.dequeueReusableCell("row");
        if (!cell) {
            cell = ui::TableViewCell::create("row");
            ++created;
        }
        cell->textLabel()->setText("第" + std::to_string(p.row) + "行");
        ++filled;
        lastRow = std::max(lastRow, p.row);
        return cell;
    }
    double heightForRow(ui::TableView&, ui::IndexPath p) override { return p.row % 2 ? 105 : 60; }
};

// A window with a top bar, the table under it and a tab bar below: one phone screen.
struct ListScreen {
    std::shared_ptr<Rows> rows;
    ui::WindowPtr window = ui::Window::create();
    std::shared_ptr<ui::TableView> table = ui::TableView::create({0, 88, 375, 812 - 88 - 83});
    bench::Stretches at;

    explicit ListScreen(int count) : rows(std::make_shared<Rows>(count)) {
        window->setBackgroundColor(ui::Color::white());
        auto bar = std::make_shared<ui::View>(ui::Rect{0, 0, 375, 88});
        bar->setBackgroundColor(ui::Color::fromHex(0xFF982C));
        auto tabs = std::make_shared<ui::View>(ui::Rect{0, 812 - 83, 375, 83});
        tabs->setBackgroundColor(ui::Color::fromHex(0xF8F8F8));
        table->setDataSource(rows);
        table->setDelegate(rows);
        window->addSubview(table);
        window->addSubview(bar);
        window->addSubview(tabs);
        table->layoutIfNeeded();
        at.end = table->contentSize().height - table->frame().height();
        at.stretch = kSteps / 3;
    }
    static constexpr long kSteps = 61 * 20;
    void step(cairo_surface_t* surface) {
        table->setContentOffset({0, at.next()});
        render::Renderer::Options o;
        o.scale = 2;
        render::Renderer::drawSurface(*window, o, surface);
    }
};

void BM_ScrollTenThousandAgainstTwentyRows(benchmark::State& state) {
    foundation::MainLoop::main().reset(true);
    ui::Screen::setProfile(ui::DeviceProfile::notched());
    ui::Application::shared().reset();
    ListScreen longList(10000), shortList(20);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 750, 1624);
    long steps = 0;
    bench::Pair p;
    for (auto _ : state) {
        p = bench::interleave([&] { longList.step(surface); ++steps; }, [&] { shortList.step(surface); }, 61, 20);
    }
    cairo_surface_destroy(surface);
    for (double y = 0; y < longList.at.end + 20; y += 20) {
        longList.table->setContentOffset({0, std::min(y, longList.at.end)});
        longList.table->layoutIfNeeded();
    }
    if (longList.rows->lastRow != 9999) {
        state.SkipWithError("the long list was not scrolled to its end");
        return;
    }
    state.counters["steps_each"] = double(steps);
    state.counters["long_cells_created"] = double(longList.rows->created);
    state.counters["long_rows_filled"] = double(longList.rows->filled);
    state.counters["short_cells_created"] = double(shortList.rows->created);
    state.counters["short_rows_filled"] = double(shortList.rows->filled);
    state.counters["ratio"] = p.ratio;
    bench::row("scroll+draw a step, 10,000 rows, timed at start, middle and end (" + std::to_string(longList.rows->created) + " cells made, " +
                   std::to_string(longList.rows->filled) + " rows filled)",
               bench::ms(p.subject),
               "20 rows (" + std::to_string(shortList.rows->created) + " cells, " +
                   std::to_string(shortList.rows->filled) + " fills) " + bench::ms(p.baseline),
               p.ratio, "<= 1.1x", p.ratio <= 1.1);
    ui::Application::shared().reset();
}
BENCHMARK(BM_ScrollTenThousandAgainstTwentyRows)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
