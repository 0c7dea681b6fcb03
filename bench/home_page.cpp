// The home pages taking their first page: from the page-1 reply handed to the page (the models
// filled, the header and the table laid out) to its frame drawn at scale 2, on a phone screen with
// the top bar and the tab bar. Beside it, the same frame drawn again unchanged. The BT, discount and
// H5 pages and a boutique page of ten cards, their pictures decoded and in the loader's cache, as
// after a first visit.
// Goal: the median under one frame at 60 Hz.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Compare.h"
#include "devserver/DemoImages.h"
#include "home/BTHomeView.h"
#include "home/BoutiqueGameView.h"
#include "home/H5HomeView.h"
#include "home/MobHomeView.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/MainLoop.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/render/ImageLoader.h"
#include "platform/render/PackageImages.h"
#include "platform/render/Renderer.h"
#include "platform/ui/ImageSource.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace fs = std::filesystem;

namespace {

// A home page with its request kept instead of sent: the benchmark answers it by hand.
template <class Page>
class Kept : public Page {
public:
    using Page::Page;
    static std::shared_ptr<Kept> make(ui::Rect frame) {
        auto v = std::make_shared<Kept>(frame);
        v->setBackgroundColor(ui::Color::white());
        v->initSubview();
        return v;
    }
    Success pending;

protected:
    void requestPage(std::int32_t, Success ok, Failure) override { pending = std::move(ok); }
};
using PageUnderTest = Kept<BTHomeView>;

class BoutiqueUnderTest : public BoutiqueGameView {
public:
    using BoutiqueGameView::BoutiqueGameView;
    static std::shared_ptr<BoutiqueUnderTest> make(ui::Rect frame) {
        auto v = std::make_shared<BoutiqueUnderTest>(frame);
        v->setBackgroundColor(ui::Color::white());
        v->initSubview();
        return v;
    }
    Success pending;

protected:
    void requestPage(int, int, Success ok, Failure) override { pending = std::move(ok); }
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


// A phone screen for one page: a fresh container, the virtual clock, the page under the top bar and
// above the tab bar.
struct Phone {
    Scratch scratch;
    ui::WindowPtr window;
    Phone() {
        foundation::Paths::setHome(scratch.root);
        foundation::UserDefaults::standard().reload();
        foundation::MainLoop::main().reset(true);
        ui::Screen::setProfile(ui::DeviceProfile::notched());
        ui::Application::shared().reset();
        render::PackageImages::install();  // the package's pictures and pictures by URL, as the app draws them
        window = ui::Window::create();
        window->setBackgroundColor(ui::Color::white());
        window->makeKeyAndVisible();
    }
    ~Phone() {
        window.reset();
        ui::ImageSource::setLoader(nullptr);
        ui::Application::shared().reset();
        foundation::MainLoop::main().reset(true);
        foundation::Paths::setHome({});
    }
    static ui::Rect pageFrame() { return {0, 88, 375, 812 - 88 - 83}; }
    void add(const std::shared_ptr<ui::View>& page) {
        window->addSubview(page);
        auto bar = std::make_shared<ui::View>(ui::Rect{0, 0, 375, 88});
        bar->setBackgroundColor(ui::Color::white());
        window->addSubview(bar);
        auto tabs = std::make_shared<ui::View>(ui::Rect{0, 812 - 83, 375, 83});
        tabs->setBackgroundColor(ui::Color::fromHex(0xF8F8F8));
        window->addSubview(tabs);
    }
};

// Every picture of the demo replies below already decoded and in the memory cache, as after a first
// visit.
struct CachedPictures {
    bool ok = true;
    CachedPictures() {
        auto& loader = render::ImageLoader::shared();
        loader.reset();
        // The demo server's own pictures, as the app gets them from it.
        loader.setFetcher([](const std::string& url, std::function<void(bool, std::string)> done) {
            const auto slash = url.rfind('/'), dash = url.rfind('-'), dot = url.rfind('.');
            std::string png = devserver::DemoImages::png(url.substr(slash + 1, dash - slash - 1),
                                                         std::atoi(url.substr(dash + 1, dot - dash - 1).c_str()));
            const bool ok = !png.empty();  // before the move: arguments have no order
            done(ok, std::move(png));
        });
        std::vector<std::string> urls;
        for (int i = 0; i < 20; ++i) urls.push_back(picture("icon", i));
        for (int i = 0; i < 5; ++i) urls.push_back(picture("banner", i));
        for (int i = 0; i < 6; ++i) urls.push_back(picture("screenshot", i));
        // Held here as the screen's views would hold them: the loader's cache keeps a bounded few
        // of the pictures nobody shows, and these are more.
        for (const auto& u : urls) loader.load(u, [this](ui::ImagePtr image) { held.push_back(std::move(image)); });
        foundation::MainLoop::main().runUntilIdle();
        for (const auto& u : urls) ok = ok && loader.memoryImage(u) != nullptr;
    }
    std::vector<ui::ImagePtr> held;
    ~CachedPictures() {
        auto& loader = render::ImageLoader::shared();
        loader.setFetcher({});
        loader.reset();
    }
    static std::string picture(const char* kind, int i) {
        return std::string("http://127.0.0.1:1/demo-img/") + kind + "-" + std::to_string(i) + ".png";
    }
};

Json ofKind(Json games, int type) {
    for (auto& g : games) {
        g["game_type"] = type;
        g["discount"] = g.value("gameid", "0").back() % 2 ? "4.5" : "10";
        g["recycle_discount"] = g.value("gameid", "0").back() == '5' ? 30 : 0;
        g["iossize"] = "210";
        g["apksize"] = "180.5";
        g["comment_count"] = "12";
        g["game_intro"] = "开服送满级VIP，上线领元宝";
        g["hide_discount_label"] = "0";
        if (g.contains("game_items")) g["game_items"] = ofKind(g["game_items"], type);
    }
    return games;
}

Json banners() {
    Json out = Json::array();
    for (int i = 0; i < 4; ++i) {
        out.push_back({{"pic", CachedPictures::picture("banner", i)}, {"page_type", "gamecenter"}, {"param", Json::object()}});
    }
    return out;
}

Json discountFirstPage() {
    Json cards = Json::array();
    for (int i = 0; i < 6; ++i) {
        cards.push_back({{"gameid", std::to_string(2100 + i)},
                         {"gamename", "福利游戏" + std::to_string(i)},
                         {"gameicon", CachedPictures::picture("icon", i)},
                         {"label", "领首充"},
                         {"genre_name_str", "动作·策略"},
                         {"discount", i % 2 ? "3" : "10"},
                         {"dis_discount", "0"},
                         {"hide_discount_label", 0}});
    }
    return Json{{"state", "ok"},
                {"msg", ""},
                {"data",
                 {{"lunbotu", banners()},
                  {"fuli_list", cards},
                  {"remen_list", ofKind(list(800, 8, false), 2)},
                  {"zuixin_list", ofKind(list(700, 8, false), 2)},
                  {"jingxuan_list", ofKind(list(1000, 10, true), 2)},
                  {"max_gameid", "1200"}}}};
}

Json h5FirstPage() {
    return Json{{"state", "ok"},
                {"msg", ""},
                {"data",
                 {{"lunbotu", banners()},
                  {"jingpin", ofKind(list(900, 8, false), 3)},
                  {"remen_list", ofKind(list(800, 6, false), 3)},
                  {"zuixin_list", ofKind(list(700, 4, false), 3)},
                  {"game_history", ofKind(list(600, 5, false), 3)},
                  {"jingxuan_list", ofKind(list(1000, 10, true), 3)},
                  {"max_gameid", "1200"}}}};
}

// Ten cards: every third with its banner, the others with three screenshots; some recyclable.
Json boutiqueFirstPage() {
    Json games = Json::array();
    for (int i = 0; i < 10; ++i) {
        Json g = game(5000 + i, 0);
        g["game_type"] = i % 3 + 1;
        g["genre_name_str"] = "动作·策略";
        g["iossize"] = "200";
        g["apksize"] = "150.4";
        g["comment_count"] = std::to_string(3 + i);
        g["game_intro"] = "开服送满级VIP，上线领元宝";
        g["recycle_discount"] = i % 4 == 1 ? 30 : 0;
        g["gamebanner"] = i % 3 == 0 ? CachedPictures::picture("banner", i % 5) : "";
        for (int k = 1; k <= 3; ++k) g["screenshot" + std::to_string(k)] = CachedPictures::picture("screenshot", (i + k) % 6);
        games.push_back(std::move(g));
    }
    return Json{{"state", "ok"}, {"msg", ""}, {"data", games}};
}

// Page 1 asked and answered, then the frame drawn; beside it the same frame redrawn.
template <class Page>
void replyToFrame(benchmark::State& state, const std::string& what, Phone& phone, const std::shared_ptr<Page>& page,
                  const std::function<void()>& ask, const Json& reply, const std::function<bool()>& took) {
    render::Renderer::Options o;
    o.scale = 2;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 750, 1624);
    bool answered = true;
    auto takeReply = [&] {
        ask();  // page 1 again: a new request, answered at once
        if (!page->pending) {
            answered = false;
            return;
        }
        auto ok = std::move(page->pending);
        page->pending = nullptr;
        ok(reply);
        render::Renderer::drawSurface(*phone.window, o, s);
    };
    auto redraw = [&] { render::Renderer::drawSurface(*phone.window, o, s); };
    bench::Pair p;
    for (auto _ : state) p = bench::interleave(takeReply, redraw, 41);
    cairo_surface_destroy(s);
    if (!answered || !took()) {
        state.SkipWithError("the page did not take its reply");
        return;
    }
    state.counters["reply_to_frame_ms"] = p.subject * 1e3;
    state.counters["redraw_ms"] = p.baseline * 1e3;
    state.counters["ratio"] = p.ratio;
    constexpr double kFrame = 1.0 / 60;
    bench::row(what + ": page-1 reply to frame at scale 2", bench::ms(p.subject),
               "the same frame redrawn " + bench::ms(p.baseline), p.ratio, "< 16.7 ms", p.subject < kFrame);
}

void BM_BTPageFirstReplyToFrame(benchmark::State& state) {
    Phone phone;
    CachedPictures pictures;
    auto page = PageUnderTest::make(Phone::pageFrame());
    phone.add(page);
    replyToFrame(state, "BT page", phone, page, [&] { page->getAllData(); }, firstPage(), [&] {
        return pictures.ok && page->gameAry.size() == 10 && page->hotAry.size() == 8;
    });
}
BENCHMARK(BM_BTPageFirstReplyToFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_DiscountPageFirstReplyToFrame(benchmark::State& state) {
    Phone phone;
    CachedPictures pictures;
    auto page = Kept<MobHomeView>::make(Phone::pageFrame());
    phone.add(page);
    replyToFrame(state, "discount page", phone, page, [&] { page->getAllData(); }, discountFirstPage(), [&] {
        return pictures.ok && page->gameAry.size() == 10 && page->welfareAry.size() == 7;
    });
}
BENCHMARK(BM_DiscountPageFirstReplyToFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_H5PageFirstReplyToFrame(benchmark::State& state) {
    Phone phone;
    CachedPictures pictures;
    auto page = Kept<H5HomeView>::make(Phone::pageFrame());
    phone.add(page);
    replyToFrame(state, "H5 page", phone, page, [&] { page->getAllData(); }, h5FirstPage(),
                 [&] { return pictures.ok && page->gameAry.size() == 10; });
}
BENCHMARK(BM_H5PageFirstReplyToFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_BoutiquePageFirstReplyToFrame(benchmark::State& state) {
    Phone phone;
    CachedPictures pictures;
    auto page = BoutiqueUnderTest::make(Phone::pageFrame());
    phone.add(page);
    replyToFrame(state, "boutique page, 10 cards, pictures cached", phone, page, [&] { page->getBoutiqueGame(); },
                 boutiqueFirstPage(), [&] { return pictures.ok && page->gameAry.size() == 10; });
}
BENCHMARK(BM_BoutiquePageFirstReplyToFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
