// Drawing one full phone screen at scale 2 into a surface kept for the run: a list of rows, each
// with a picture and two labels, under a top bar and over a tab bar. The toolkit's own table screen
// (a real table of 100 rows scrolled to 2,000 points, its indicator showing) is measured beside the
// same screen built of plain views, its baseline: the rows in view there and the indicator, as the
// table's screen has them.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include "platform/foundation/MainLoop.h"
#include "platform/render/Assets.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "platform/ui/Automation.h"
#include <cmath>
#include "Compare.h"

namespace {

// The screen with the list scrolled `offset` points: only the rows that meet the list's 641 points
// in view, and the indicator when it has a frame (in the list's coordinates).
std::shared_ptr<ui::View> buildScreen(double offset = 0, ui::Rect indicator = {}) {
    auto root = std::make_shared<ui::View>(ui::Rect{0, 0, 375, 812});
    root->setBackgroundColor(ui::Color::white());
    auto bar = std::make_shared<ui::View>(ui::Rect{0, 0, 375, 88});
    bar->setBackgroundColor(ui::Color::fromHex(0xFF982C));
    auto title = std::make_shared<ui::Label>(ui::Rect{0, 44, 375, 44});
    title->setText("游戏列表");
    title->setFont(ui::Font::boldSystem(18));
    title->setTextColor(ui::Color::white());
    title->setTextAlignment(ui::TextAlignment::Center);
    bar->addSubview(title);
    auto list = std::make_shared<ui::View>(ui::Rect{0, 88, 375, 812 - 88 - 83});
    list->setClipsToBounds(true);
    auto icon = render::Assets::placeholder(60, 60, 2);
    const double listHeight = 812 - 88 - 83;
    for (int i = 0; i < 100; ++i) {
        if ((i + 1) * 80.0 <= offset || i * 80.0 >= offset + listHeight) continue;
        auto row = std::make_shared<ui::View>(ui::Rect{0, i * 80.0 - offset, 375, 80});
        row->setBackgroundColor(ui::Color::white());
        row->setBorder(ui::Border{0.5, ui::Color::fromHex(0xEEEEEE), ui::SideBottom, {}});
        auto image = std::make_shared<ui::ImageView>(ui::Rect{15, 10, 60, 60});
        image->setImage(icon);
        image->setCornerRadius(12);
        image->setClipsToBounds(true);
        auto name = std::make_shared<ui::Label>(ui::Rect{88, 14, 260, 22});
        name->setText("示例游戏 " + std::to_string(i + 1) + "：星海传说");
        name->setFont(ui::Font::boldSystem(16));
        auto detail = std::make_shared<ui::Label>(ui::Rect{88, 42, 260, 18});
        detail->setText("BT · 角色扮演 · " + std::to_string(1000 + i * 37) + "人在玩");
        detail->setFont(ui::Font::system(13));
        detail->setTextColor(ui::Color::fromHex(0x999999));
        row->addSubview(image);
        row->addSubview(name);
        row->addSubview(detail);
        list->addSubview(row);
    }
    if (indicator.height() > 0) {
        auto bar = std::make_shared<ui::View>(indicator);
        bar->setBackgroundColor(ui::Color{0, 0, 0, 0.35});
        bar->setCornerRadius(indicator.width() / 2);
        list->addSubview(bar);
    }
    root->addSubview(bar);
    root->addSubview(list);
    auto tabs = std::make_shared<ui::View>(ui::Rect{0, 812 - 83, 375, 83});
    tabs->setBackgroundColor(ui::Color::fromHex(0xF8F8F8));
    tabs->setBorder(ui::Border{0.5, ui::Color::fromHex(0xDDDDDD), ui::SideTop, {}});
    const char* names[] = {"首页", "交易", "", "赚金", "我的"};
    for (int i = 0; i < 5; ++i) {
        auto l = std::make_shared<ui::Label>(ui::Rect{i * 75.0, 30, 75, 14});
        l->setText(names[i]);
        l->setFont(ui::Font::system(10));
        l->setTextAlignment(ui::TextAlignment::Center);
        tabs->addSubview(l);
    }
    root->addSubview(tabs);
    return root;
}

void BM_DrawPhoneScreenScale2(benchmark::State& state) {
    foundation::MainLoop::main().reset(true);
    auto root = buildScreen();
    render::Renderer::Options o;
    o.scale = 2;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 750, 1624);
    for (auto _ : state) {
        render::Renderer::drawSurface(*root, o, s);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(s));
    }
    cairo_surface_destroy(s);
}
BENCHMARK(BM_DrawPhoneScreenScale2)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same screen as the toolkit builds it: a real table of 100 rows (picture and two labels each,
// separators) in the key window, scrolled to the middle while its indicator shows, drawn as the
// window draws the screen (status bar included).
struct GameRows : ui::TableViewDataSource {
    ui::ImagePtr icon = render::Assets::placeholder(60, 60, 2);
    int numberOfRows(ui::TableView&, int) override { return 100; }
    ui::TableViewCellPtr cellForRow(ui::TableView& tv, ui::IndexPath p) override {
        auto cell = tv.dequeueReusableCell("game");
        if (!cell) {
            cell = ui::TableViewCell::create("game");
            auto image = std::make_shared<ui::ImageView>(ui::Rect{15, 10, 60, 60});
            image->setCornerRadius(12);
            image->setClipsToBounds(true);
            image->setTag(1);
            auto name = std::make_shared<ui::Label>(ui::Rect{88, 14, 260, 22});
            name->setFont(ui::Font::boldSystem(16));
            name->setTag(2);
            auto detail = std::make_shared<ui::Label>(ui::Rect{88, 42, 260, 18});
            detail->setFont(ui::Font::system(13));
            detail->setTextColor(ui::Color::fromHex(0x999999));
            detail->setTag(3);
            for (auto& v : std::vector<ui::ViewPtr>{image, name, detail}) cell->contentView()->addSubview(v);
        }
        auto& content = *cell->contentView();
        std::static_pointer_cast<ui::ImageView>(content.viewWithTag(1))->setImage(icon);
        std::static_pointer_cast<ui::Label>(content.viewWithTag(2))->setText("示例游戏 " + std::to_string(p.row + 1) + "：星海传说");
        std::static_pointer_cast<ui::Label>(content.viewWithTag(3))->setText("BT · 角色扮演 · " + std::to_string(1000 + p.row * 37) + "人在玩");
        return cell;
    }
};

void BM_DrawTableScreenAgainstPlainViews(benchmark::State& state) {
    foundation::MainLoop::main().reset(true);
    ui::Screen::setProfile(ui::DeviceProfile::notched());
    auto& app = ui::Application::shared();
    app.reset();
    auto window = ui::Window::create();
    window->setBackgroundColor(ui::Color::white());
    window->makeKeyAndVisible();
    auto rows = std::make_shared<GameRows>();
    auto table = ui::TableView::create({0, 88, 375, 812 - 88 - 83});
    table->setRowHeight(80);
    table->setDataSource(rows);
    window->addSubview(table);
    // The same bars as the plain screen.
    auto plain = buildScreen();
    auto bar = plain->subviews()[0], tabs = plain->subviews()[2];
    window->addSubview(bar);
    window->addSubview(tabs);
    // Scrolled there by a finger (a jump from code shows no indicator); the virtual clock then
    // stands still, so the indicator stays for the whole run.
    for (int i = 0; i < 4; ++i) ui::Automation::drag({187, 700}, {187, 200}, 2.0, 40);  // slowly: no coasting
    foundation::MainLoop::main().advance(0.1);
    table->setContentOffset({0, 2000});  // exactly there, the indicator still showing
    if (std::abs(table->contentOffset().y - 2000) > 1 || table->verticalIndicatorFrame().height() <= 0) {
        std::string why = "the table is at " + std::to_string(table->contentOffset().y) + " points, indicator " +
                          std::to_string(table->verticalIndicatorFrame().height());
        state.SkipWithError(why.c_str());
        return;
    }
    render::Renderer::Options o;
    o.scale = 2;
    ui::Rect indicator = table->verticalIndicatorFrame();
    indicator = {indicator.x(), indicator.y() - table->contentOffset().y, indicator.width(), indicator.height()};
    auto plainScreen = buildScreen(2000, indicator);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 750, 1624);
    bench::Pair p;
    for (auto _ : state) {
        p = bench::interleave([&] { render::Renderer::drawScreen(s, 2); },
                              [&] { render::Renderer::drawSurface(*plainScreen, o, s); }, 41, 5);
    }
    cairo_surface_destroy(s);
    state.counters["table_ms"] = p.subject * 1e3;
    state.counters["plain_ms"] = p.baseline * 1e3;
    state.counters["ratio"] = p.ratio;
    bench::row("draw the table screen at scale 2", bench::ms(p.subject), "same screen of plain views " + bench::ms(p.baseline),
               p.ratio, "", true);
    window.reset();
    app.reset();
}
BENCHMARK(BM_DrawTableScreenAgainstPlainViews)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
