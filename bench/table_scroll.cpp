// Scrolls a 10,000-row table through its whole length one frame at a time (20 points a frame) and
// reports the time per frame: one iteration is one frame, so "Time" is the time per frame. Rows are
// reused, so the cost stays that of the rows in view.
#include <benchmark/benchmark.h>

#include "platform/foundation/MainLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"

namespace {

struct Rows : ui::TableViewDataSource, ui::TableViewDelegate {
    int numberOfRows(ui::TableView&, int) override { return 10000; }
    ui::TableViewCellPtr cellForRow(ui::TableView& tv, ui::IndexPath p) override {
        auto cell = tv.dequeueReusableCell("row");
        if (!cell) cell = ui::TableViewCell::create("row");
        cell->textLabel()->setText("第" + std::to_string(p.row) + "行");
        return cell;
    }
    double heightForRow(ui::TableView&, ui::IndexPath p) override { return p.row % 2 ? 105 : 60; }
};

void BM_ScrollTenThousandRows(benchmark::State& state) {
    foundation::MainLoop::main().reset(true);
    ui::Screen::setProfile(ui::DeviceProfile::notched());
    ui::Application::shared().reset();
    auto window = ui::Window::create();
    window->makeKeyAndVisible();
    auto rows = std::make_shared<Rows>();
    auto table = ui::TableView::create({0, 88, 375, 724});
    table->setDataSource(rows);
    table->setDelegate(rows);
    window->addSubview(table);
    table->layoutIfNeeded();
    const double end = table->contentSize().height - table->frame().height();
    double y = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        y += 20;
        if (y > end) y = 0;  // the whole length, again and again
        table->setContentOffset({0, y});
        benchmark::DoNotOptimize(table->visibleCells().size());
        ++frames;
    }
    state.counters["frames"] = double(frames);
    state.counters["rows_built"] = double(table->cellsBuilt());
    table->removeFromSuperview();
    ui::Application::shared().reset();
}

}  // namespace

// 500,000 points of content / 20 points a frame: one pass over the whole list is ~41,000 frames.
BENCHMARK(BM_ScrollTenThousandRows)->Iterations(41000)->Unit(benchmark::kMicrosecond);
