// The BT home page taking its first page: from the `bt_index_page_v3` page-1 reply handed to the
// page (the models filled, the header and the table laid out) to its frame drawn at scale 2, on a
// phone screen with the top bar and the tab bar. Beside it, the same frame drawn again unchanged.
// Goal: the median under one frame at 60 Hz.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <filesystem>
#include <string>

#include "Compare.h"
#include "home/BTHomeView.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/MainLoop.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace fs = std::filesystem;

namespace {

// The BT page with its request kept instead of sent: the benchmark answers it by hand.
class PageUnderTest : public BTHomeView {
public:
    using BTHomeView::BTHomeView;
    static std::shared_ptr<PageUnderTest> make(ui::Rect frame) {
        auto v = std::make_shared<PageUnderTest>(frame);
        v->setBackgroundColor(ui::Color::white());
        v->initSubview();
        return v;
    }
    Success pending;

protected:
    void requestPage(std::int32_t, Success ok, Failure) override { pending = std::move(ok); }
};

Json game(int id, int tpType) {
    Json tags = Json::array();
    for (int i = 0; i < id % 5; ++i) tags.push_back({{"biaoqian", "标签" + std::to_string(i)}, {"bgcolor", "#FF6A6A"}});
    Json g = {{"tp_type", tpType},
              {"gameid", std::to_string(id)},
              {"gamename", "示例游戏" + std::to_string(id)},
              {"gameicon", "http://127.0.0.1:1/demo-img/icon-" + std::to_string(id % 20) + ".png"},
              {"pic", "http://127.0.0.1:1/demo-img/banner-" + std::to_string(id % 5) + ".png"},
              {"title", "专题" + std::to_string(id)},
              {"allDes", "精选好玩的游戏"},
              {"labels", "满V,送648,BT"},
              {"game_type", 1},
              {"genre_name", "角色扮演"},
              {"genre_name_str", "角色扮演·仙侠"},
              {"game_vip", id % 2 ? "V10" : ""},
              {"biaoqianarr", tags},
              {"page_type", "gamecenter"},
              {"param", Json::object()}};
    if (id % 3 == 0) g["payrate"] = "1:100";
    if (id % 4 == 0) g["shoufabiaoqian"] = "首发";
    return g;
}

Json list(int from, int n, bool mixed) {
    Json out = Json::array();
    for (int i = 0; i < n; ++i) {
        const int tp = mixed ? i % 4 == 1 ? 1 : i % 4 == 2 ? 2 : i % 4 == 3 ? 5 : 0 : 0;
        Json g = game(from + i, tp);
        if (tp == 5) g["game_items"] = list(from + 100 + i * 10, 4, false);
        out.push_back(std::move(g));
    }
    return out;
}

// Page 1 as the server sends it: banners, eight strip games, the toggle's lists and ten selected
// games, rows of every kind among them.
Json firstPage() {
    Json banners = Json::array();
    for (int i = 0; i < 4; ++i) {
        banners.push_back({{"pic", "http://127.0.0.1:1/demo-img/banner-" + std::to_string(i) + ".png"},
                           {"page_type", "gamecenter"},
                           {"param", Json::object()}});
    }
    return Json{{"state", "ok"},
                {"msg", ""},
                {"data",
                 {{"lunbotu", banners},
                  {"jingpin", list(900, 8, false)},
                  {"remen_list", list(800, 8, true)},
                  {"zuixin_list", list(700, 8, true)},
                  {"jingxuan_list", list(1000, 10, true)},
                  {"max_gameid", "1200"}}}};
}

struct Scratch {
    fs::path root = fs::temp_directory_path() / ("quenzo-bench-home-" + std::to_string(::getpid()));
    Scratch() { fs::create_directories(root); }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

void BM_BTPageFirstReplyToFrame(benchmark::State& state) {
    Scratch scratch;
    foundation::Paths::setHome(scratch.root);
    foundation::UserDefaults::standard().reload();
    foundation::MainLoop::main().reset(true);
    ui::Screen::setProfile(ui::DeviceProfile::notched());
    auto& app = ui::Application::shared();
    app.reset();
    auto window = ui::Window::create();
    window->setBackgroundColor(ui::Color::white());
    window->makeKeyAndVisible();
    auto page = PageUnderTest::make({0, 88, 375, 812 - 88 - 83});
    window->addSubview(page);
    auto bar = std::make_shared<ui::View>(ui::Rect{0, 0, 375, 88});
    bar->setBackgroundColor(ui::Color::white());
    window->addSubview(bar);
    auto tabs = std::make_shared<ui::View>(ui::Rect{0, 812 - 83, 375, 83});
    tabs->setBackgroundColor(ui::Color::fromHex(0xF8F8F8));
    window->addSubview(tabs);

    const Json reply = firstPage();
    render::Renderer::Options o;
    o.scale = 2;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 750, 1624);
    bool answered = true;
    auto takeReply = [&] {
        page->getAllData();  // page 1 again: a new request, answered at once
        if (!page->pending) {
            answered = false;
            return;
        }
        auto ok = std::move(page->pending);
        page->pending = nullptr;
        ok(reply);
        render::Renderer::drawSurface(*window, o, s);
    };
    auto redraw = [&] { render::Renderer::drawSurface(*window, o, s); };
    bench::Pair p;
    for (auto _ : state) p = bench::interleave(takeReply, redraw, 41);
    cairo_surface_destroy(s);
    if (!answered || page->gameAry.size() != 10 || page->hotAry.size() != 8) {
        state.SkipWithError("the page did not take its reply");
        return;
    }
    state.counters["reply_to_frame_ms"] = p.subject * 1e3;
    state.counters["redraw_ms"] = p.baseline * 1e3;
    state.counters["ratio"] = p.ratio;
    constexpr double kFrame = 1.0 / 60;
    bench::row("BT page: page-1 reply to frame at scale 2", bench::ms(p.subject),
               "the same frame redrawn " + bench::ms(p.baseline), p.ratio, "< 16.7 ms", p.subject < kFrame);
    page.reset();
    window.reset();
    app.reset();
    foundation::MainLoop::main().reset(true);
    foundation::Paths::setHome({});
}
BENCHMARK(BM_BTPageFirstReplyToFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
