#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/foundation/MainLoop.h"
#include "platform/foundation/Paths.h"
#include "platform/render/Covers.h"
#include "platform/render/DrawCache.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Application.h"
#include "platform/ui/BlurView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "Shot.h"
#include "support/TempDir.h"

using namespace render;
using pixeltest::Shot;
using ui::Color;
using ui::Rect;

namespace {

// A picture with detail in every pixel, so any change in resampling shows.
ui::ImagePtr pattern(int w, int h, std::uint32_t seed) {
    auto img = ui::Image::make(w, h);
    std::uint32_t x = seed;
    for (auto& p : img->pixels) {
        x = x * 1664525u + 1013904223u;
        p = 0xff000000u | (x >> 8);
    }
    return img;
}

std::shared_ptr<ui::View> box(const Rect& r, const Color& c) {
    auto v = std::make_shared<ui::View>(r);
    v->setBackgroundColor(c);
    return v;
}

class ScreenShotTest : public ::testing::Test {
protected:
    void SetUp() override {
        foundation::MainLoop::main().reset(true);
        ui::Application::shared().reset();
        DrawCache::scaledPictures().clear();
        DrawCache::shadows().clear();
    }
    void TearDown() override {
        setStillWhileFading(nullptr);
        setTemporaryCover(nullptr);
        cover.reset();
        window.reset();
        ui::Application::shared().reset();
        DrawCache::scaledPictures().clear();
        DrawCache::shadows().clear();
    }
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::Window> cover;
    std::vector<ui::ImagePtr> pictures;

    // A window over the whole screen, as the launch cover is: white, a picture filling most of it,
    // a half-clear rounded button with a title.
    void buildCover() {
        cover = ui::Window::create(ui::Screen::bounds());
        cover->setWindowLevel(ui::Window::levelStatusBar);
        cover->setBackgroundColor(Color::white());
        cover->setHidden(false);
        auto ad = std::make_shared<ui::ImageView>(ui::Screen::bounds().insetBy(0, 40));
        pictures.push_back(pattern(640, 1136, 77));
        ad->setImage(pictures.back());
        cover->addSubview(ad);
        auto skip = box({290, 30, 70, 30}, Color::black(0.4));
        skip->setCornerRadius(15);
        auto title = std::make_shared<ui::Label>(Rect{0, 0, 70, 30});
        title->setText("3 跳过");
        title->setTextColor(Color::white());
        skip->addSubview(title);
        cover->addSubview(skip);
    }
    static std::size_t differing(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
        if (a.size() != b.size()) return a.size() + b.size();
        std::size_t n = 0;
        for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
        return n;
    }

    // Everything that crosses the rows where one band of a shot ends and the next begins: text,
    // rounded cards with shadows (one whose blurred mask is too large for the cache), a picture too
    // large for the cache, a faded card with a child past its edge, a paged strip of pictures.
    void buildScreen() {
        window = ui::Window::create();
        window->makeKeyAndVisible();
        window->setBackgroundColor(Color::white());
        auto big = box({12, 60, 330, 260}, Color::white());
        big->setCornerRadius(12);
        big->setShadow(ui::Shadow{Color::black(), {0, 4}, 0.4, 8});
        window->addSubview(big);
        auto banner = std::make_shared<ui::ImageView>(Rect{10, 20, 310, 170});
        pictures.push_back(pattern(750, 411, 1));
        banner->setImage(pictures.back());
        big->addSubview(banner);
        for (int i = 0; i < 12; ++i) {
            auto label = std::make_shared<ui::Label>(Rect{20, 200.0 + i * 7.3, 300, 20});
            label->setText("第" + std::to_string(i + 1) + "行 Row 跨越 band");
            label->setTextColor(Color::fromHex(0x333333));
            big->addSubview(label);
        }
        auto faded = box({40, 330, 200, 120}, Color::fromHex(0xFF982C));
        faded->setAlpha(0.5);
        faded->setCornerRadius(6);
        faded->addSubview(box({150, 90, 90, 60}, Color::fromHex(0x0000FF)));  // past the right and bottom edges
        window->addSubview(faded);
        auto strip = std::make_shared<ui::ScrollView>(Rect{0, 480, 375, 120});
        strip->setContentSize({375 * 3, 120});
        for (int i = 0; i < 3; ++i) {
            auto page = std::make_shared<ui::ImageView>(Rect{375.0 * i, 0, 375, 120});
            pictures.push_back(pattern(600, 192, 10 + i));
            page->setImage(pictures.back());
            strip->addSubview(page);
        }
        strip->setContentOffset({375, 0});
        window->addSubview(strip);
        for (int i = 0; i < 4; ++i) {
            auto card = box({20.0 + i * 85, 620.3 + i * 9, 70, 70}, Color::fromHex(0xF5F5F5));
            card->setCornerRadius(8);
            card->setShadow(ui::Shadow{Color::black(), {0, 2}, 0.3, 4});
            window->addSubview(card);
        }
    }

    static std::vector<std::uint32_t> written(double scale) {
        test::TempDir dir;
        auto path = dir.path() / "shot.png";
        EXPECT_TRUE(Renderer::writeScreenPng(path, scale));
        auto bytes = foundation::readFile(path);
        EXPECT_TRUE(bytes);
        auto img = bytes ? decodeImage(*bytes) : nullptr;
        EXPECT_TRUE(img);
        return img ? img->pixels : std::vector<std::uint32_t>{};
    }
};

}  // namespace

// A shot is written a band of rows at a time; the picture is the screen drawn whole, byte for byte,
// at every scale, and what was kept only for the shot is let go after it.
TEST_F(ScreenShotTest, AShotWrittenInBandsIsTheScreenDrawnWhole) {
    buildScreen();
    for (double scale : {1.0, 3.0}) {
        SCOPED_TRACE(scale);
        auto band = written(scale);
        EXPECT_EQ(DrawCache::scaledPictures().heldBytes() + DrawCache::shadows().heldBytes(), 0u);
        auto whole = Shot::screen(scale).img->pixels;
        ASSERT_EQ(band.size(), whole.size());
        std::size_t differing = 0;
        for (std::size_t i = 0; i < band.size(); ++i) differing += band[i] != whole[i];
        EXPECT_EQ(differing, 0u);
    }
}

// A blurred backdrop reads the pixels around it, so a screen with one is drawn whole: the blur at
// a band's edge is the one the screen shows.
TEST_F(ScreenShotTest, AScreenWithABlurIsTheScreenDrawnWhole) {
    buildScreen();
    for (int i = 0; i < 12; ++i) window->addSubview(box({0, 100.0 + i * 6, 375, 3}, Color::fromHex(0x0000FF)));
    window->addSubview(std::make_shared<ui::BlurView>(Rect{0, 110, 120, 50}, ui::BlurView::Style::Light));
    EXPECT_EQ(written(2), Shot::screen(2).img->pixels);
}

// A faded view is drawn into a group only as large as what it draws, which still holds a child
// past its edges, its shadow and a picture filled past its bounds.
TEST_F(ScreenShotTest, AFadedViewStillDrawsWhatReachesPastItsEdges) {
    auto root = box({0, 0, 200, 200}, Color::white());
    auto faded = box({20, 20, 60, 60}, Color::fromHex(0xFF0000));
    faded->setAlpha(0.5);
    faded->setShadow(ui::Shadow{Color::fromHex(0x0000FF), {0, 30}, 1, 1});
    faded->addSubview(box({70, 0, 30, 30}, Color::fromHex(0x0000FF)));
    auto fill = std::make_shared<ui::ImageView>(Rect{0, 70, 20, 20});
    fill->setImage(ui::Image::make(10, 40, 0xff00ff00u));  // filled to 20 x 80, past the bottom
    fill->setContentMode(ui::ContentMode::AspectFill);
    faded->addSubview(fill);
    root->addSubview(faded);
    Shot s(*root, 2, true);
    struct Case {
        const char* what;
        double x, y;
        int r, g, b;  // about half the colour over white
    };
    const Case cases[] = {
        {"the face", 50, 50, 255, 128, 128},
        {"a child past the right edge", 105, 35, 128, 128, 255},
        {"the shadow below", 60, 105, 128, 128, 255},
        {"a picture filled past the bottom", 30, 130, 128, 255, 128},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto px = s.at(c.x, c.y);
        EXPECT_NEAR(px.r, c.r, 3);
        EXPECT_NEAR(px.g, c.g, 3);
        EXPECT_NEAR(px.b, c.b, 3);
    }
}

// While held, a surface too large for the cache is kept until a band passes without it or the
// hold ends; unheld, it is not kept at all.
TEST_F(ScreenShotTest, HeldSurfacesLastWhileTheBandsUseThem) {
    DrawCache& cache = DrawCache::shadows();
    const std::size_t limit = cache.limit();
    cache.setLimit(1000);
    cairo_surface_t* large = cairo_image_surface_create(CAIRO_FORMAT_A8, 40, 40);  // 1600 bytes
    DrawCache::Key a{nullptr, {1}}, b{nullptr, {2}};
    cache.put(a, large);
    EXPECT_EQ(cache.find(a), nullptr);
    {
        DrawCache::Hold hold(cache);
        cache.put(a, large);
        cache.put(b, large);
        EXPECT_EQ(cache.heldBytes(), 3200u);
        EXPECT_EQ(cache.bytes(), 0u);
        hold.nextBand();  // both were made in the band just drawn
        cairo_surface_t* hit = cache.find(a);
        EXPECT_EQ(hit, large);
        cairo_surface_destroy(hit);
        hold.nextBand();  // b was not drawn in the last band
        EXPECT_EQ(cache.heldBytes(), 1600u);
        cairo_surface_t* again = cache.find(b);
        EXPECT_EQ(again, nullptr);
    }
    EXPECT_EQ(cache.heldBytes(), 0u);
    EXPECT_EQ(cache.find(a), nullptr);
    cairo_surface_destroy(large);
    cache.setLimit(limit);
}

// A still window's fade: its picture is made between frames once it is marked (it was drawn by the
// last frame), or else by the first frame that draws it faded; later frames lay that picture at
// their alpha, the same pixels as drawing it again (a change made after it was made does not show,
// so it is the picture that is laid). A shot's bands draw it again. It goes once the window is hidden.
TEST_F(ScreenShotTest, AStillWindowsKeptPictureDrawsTheSameFrames) {
    for (double scale : {2.0, 3.0}) {
        SCOPED_TRACE(scale);
        ui::Application::shared().reset();
        buildScreen();
        buildCover();
        for (double alpha : {0.95, 0.5, 0.05}) {
            for (bool ahead : {true, false}) {
                SCOPED_TRACE(::testing::Message() << "alpha " << alpha << (ahead ? ", made between frames" : ", made by a frame"));
                setStillWhileFading(nullptr);
                cover->setAlpha(alpha);
                const auto drawnAgain = Shot::screen(scale).img->pixels;
                EXPECT_FALSE(hasStillPicture());
                cover->setAlpha(1);
                Shot::screen(scale);
                setStillWhileFading(cover);
                if (ahead) {
                    foundation::MainLoop::main().runUntilIdle();
                } else {
                    cover->setAlpha(0.99);
                    Shot::screen(scale);
                }
                ASSERT_TRUE(hasStillPicture());
                auto changed = box({0, 0, 375, 400}, Color::fromHex(0xFF0000));
                cover->addSubview(changed);
                cover->setAlpha(alpha);
                EXPECT_EQ(differing(Shot::screen(scale).img->pixels, drawnAgain), 0u);
                EXPECT_TRUE(hasStillPicture());
                changed->removeFromSuperview();
                EXPECT_EQ(differing(written(scale), drawnAgain), 0u);
                foundation::MainLoop::main().runUntilIdle();
            }
        }
        cover->setHidden(true);
        Shot::screen(scale);
        EXPECT_FALSE(hasStillPicture());
        cover.reset();
        window.reset();
    }
}

// A shot in bands of a still window fading makes no kept picture; nor does a window not marked.
TEST_F(ScreenShotTest, OnlyWholeFramesOfAMarkedWindowKeepItsPicture) {
    buildScreen();
    buildCover();
    cover->setAlpha(0.5);
    setStillWhileFading(cover);
    written(3);
    EXPECT_FALSE(hasStillPicture());
    setStillWhileFading(window);  // the window under it is drawn at full alpha: no group to keep
    Shot::screen(3);
    EXPECT_FALSE(hasStillPicture());
}

// Windows under a temporary cover are not drawn, but after the first frame drawn over them the
// main loop scales their pictures, once: the frame that uncovers them scales none and shows what
// it would have made itself. A shot in bands walks nothing, and neither does a later frame.
TEST_F(ScreenShotTest, PicturesUnderATemporaryCoverAreMadeOnceAfterAFrame) {
    buildScreen();
    const auto uncovered = Shot::screen(3).img->pixels;
    struct Case {
        const char* what;
        bool frame;  // a whole frame is drawn under the cover (else a shot in bands)
        bool walkedBefore;  // the cover's walk was spent on an earlier frame
        bool madeAhead;
    };
    const Case cases[] = {
        {"a frame under the cover", true, false, true},
        {"a shot under the cover", false, false, false},
        {"a later frame under the cover", true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        buildCover();
        setTemporaryCover(cover);
        if (c.walkedBefore) {
            Shot::screen(3);
            foundation::MainLoop::main().runUntilIdle();
        }
        DrawCache::scaledPictures().clear();
        if (c.frame) Shot::screen(3);
        else written(3);
        foundation::MainLoop::main().runUntilIdle();
        const std::size_t missed = DrawCache::scaledPictures().misses();
        cover->setHidden(true);
        EXPECT_EQ(differing(Shot::screen(3).img->pixels, uncovered), 0u);
        if (c.madeAhead) EXPECT_EQ(DrawCache::scaledPictures().misses(), missed);
        else EXPECT_GT(DrawCache::scaledPictures().misses(), missed);
        setTemporaryCover(nullptr);
        cover.reset();
    }
}

// A view's background under a subview that paints all of it opaque is not seen: the frame is the
// one drawn with no background there. Where the view's edges fall inside device pixels, the edge
// pixels show some of its colour, and it is drawn as before.
TEST_F(ScreenShotTest, ABackgroundUnderAnOpaqueSubviewIsLeftOut) {
    struct Case {
        const char* what;
        Rect parent, child;
        double scale;
        bool unseen;
    };
    const Case cases[] = {
        {"the same box on whole pixels", {10, 10, 100, 80}, {0, 0, 100, 80}, 3, true},
        {"a child larger than the box", {10, 10, 100, 80}, {-5, -5, 120, 100}, 2, true},
        {"half points at scale 2", {10.5, 10.5, 100, 80}, {0, 0, 100, 80}, 2, true},
        {"a third of a point at scale 2", {10.3333, 10, 100, 80}, {0, 0, 100, 80}, 2, false},
        {"a child short of the edge", {10, 10, 100, 80}, {0.3, 0, 99.7, 80}, 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto draw = [&](const Color& background) {
            auto root = box({0, 0, 200, 200}, Color::white());
            auto parent = box(c.parent, background);
            parent->addSubview(box(c.child, Color::fromHex(0x00FF00)));
            root->addSubview(parent);
            return Shot(*root, c.scale, true).img->pixels;
        };
        EXPECT_EQ(differing(draw(Color::fromHex(0xFF0000)), draw(Color::clear())) == 0, c.unseen);
    }
}

// A picture sliding by a fraction of a pixel each frame (a banner turning) draws what it would
// draw unmoved, and its scaled copies at each phase do not pile up in the cache.
TEST_F(ScreenShotTest, ASlidingPictureDrawsTheSameAndLeavesTheCacheAlone) {
    buildScreen();
    auto strip = std::dynamic_pointer_cast<ui::ScrollView>(window->subviews()[2]);
    ASSERT_TRUE(strip);
    std::vector<std::vector<std::uint32_t>> frames;
    Shot::screen(3);
    const std::size_t entries = DrawCache::scaledPictures().entries();
    for (int i = 1; i <= 6; ++i) {
        strip->setContentOffset({375 + i * 7.37, 0});
        frames.push_back(Shot::screen(3).img->pixels);
    }
    EXPECT_LE(DrawCache::scaledPictures().entries(), entries + 1);
    for (int i = 1; i <= 6; ++i) {
        SCOPED_TRACE(i);
        strip->setContentOffset({375 + i * 7.37, 0});
        Renderer::dropKeptFrames();
        EXPECT_EQ(differing(Shot::screen(3).img->pixels, frames[std::size_t(i - 1)]), 0u);
    }
}
