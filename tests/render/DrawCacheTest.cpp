#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/foundation/MainLoop.h"
#include "platform/render/DrawCache.h"
#include "platform/render/Renderer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "Shot.h"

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
        std::uint32_t a = 0x80 + (x >> 25);
        auto ch = [&](int shift) { return ((x >> shift) & 0xff) * a / 255; };
        p = (a << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
    }
    return img;
}

struct Scene {
    std::shared_ptr<ui::View> root = std::make_shared<ui::View>(Rect{0, 0, 200, 160});
    std::vector<ui::ImagePtr> pictures;
    void picture(const Rect& frame, ui::ImagePtr img, ui::ContentMode mode = ui::ContentMode::ScaleToFill,
                 double alpha = 1) {
        auto v = std::make_shared<ui::ImageView>(frame);
        v->setImage(img);
        v->setContentMode(mode);
        v->setAlpha(alpha);
        root->addSubview(v);
        pictures.push_back(std::move(img));
    }
};

std::vector<std::uint32_t> draw(ui::View& root, double scale) { return Shot(root, scale, true).img->pixels; }

class DrawCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        foundation::MainLoop::main().reset(true);
        Renderer::dropKeptFrames();
    }
    void TearDown() override {
        pictures.setLimit(limits[0]);
        shadows.setLimit(limits[1]);
        pictures.clear();
        shadows.clear();
    }
    DrawCache& pictures = DrawCache::scaledPictures();
    DrawCache& shadows = DrawCache::shadows();
    std::size_t limits[2] = {pictures.limit(), shadows.limit()};
};

}  // namespace

// What is drawn from the caches is what would be drawn without them, byte for byte: pictures
// shrunk and grown, at whole and fractional positions, faded, fitted and filled, at each scale,
// and shadows of several shapes off the pixel grid (first sampled in place, then, drawn again, from
// their masks sampled at their phases); drawn twice so the second frame comes from the caches.
TEST_F(DrawCacheTest, FramesFromTheCachesEqualFramesWithout) {
    Scene s;
    s.picture({0, 0, 100, 43.4782}, pattern(750, 326, 1));               // a banner shrunk
    s.picture({10.3, 50.25, 17.7, 17.7}, pattern(120, 120, 2));          // an icon at a fractional place
    s.picture({40, 50, 60, 30}, pattern(16, 9, 3), ui::ContentMode::ScaleToFill, 0.6);  // grown, faded
    s.picture({110, 5, 80, 50}, pattern(300, 300, 4), ui::ContentMode::AspectFit);
    s.picture({110, 60, 80.5, 40.5}, pattern(300, 200, 5), ui::ContentMode::AspectFill);
    s.picture({5, 110, 30, 30}, pattern(60, 60, 6));                     // its own size at scale 2
    for (int i = 0; i < 3; ++i) {
        auto card = std::make_shared<ui::View>(Rect{45.0 + i * 50.5, 110.25, 40.0 + i * 3, 30});
        card->setBackgroundColor(Color::white());
        card->setCornerRadius(4.0 + i);
        card->setShadow(ui::Shadow{i == 1 ? Color::fromHex(0xAA7FFF) : Color::black(), {0, 2.0 + i}, 0.5, 3.0 + i});
        s.root->addSubview(card);
    }
    for (double scale : {1.0, 2.0, 3.0}) {
        SCOPED_TRACE(scale);
        pictures.setLimit(0);
        shadows.setLimit(0);
        auto plain = draw(*s.root, scale);
        EXPECT_EQ(pictures.entries() + shadows.entries(), 0u);
        pictures.setLimit(limits[0]);
        shadows.setLimit(limits[1]);
        auto first = draw(*s.root, scale);
        EXPECT_EQ(first, plain);
        std::size_t kept = pictures.entries();
        EXPECT_GE(kept, 4u);
        // Each card's mask, and the mask as sampled at the card's phase (all three lie off the grid).
        EXPECT_EQ(shadows.entries(), 6u);
        std::size_t hits = pictures.hits();
        auto second = draw(*s.root, scale);
        EXPECT_EQ(second, plain);
        EXPECT_EQ(pictures.entries(), kept);
        EXPECT_GE(pictures.hits() - hits, 4u);
    }
}

// A small limit keeps the bytes under it, dropping the least recently used; a picture bigger than
// a quarter of the limit is drawn without being kept.
TEST_F(DrawCacheTest, TheCachesStayWithinTheirLimits) {
    Scene s;
    for (int i = 0; i < 12; ++i) s.picture({(i % 4) * 50.0, (i / 4) * 50.0, 40, 40}, pattern(100, 100, 10 + i));
    pictures.setLimit(4 * 80 * 80 * 4);  // four pictures of 80×80 pixels at scale 2
    auto frame = draw(*s.root, 2);
    EXPECT_LE(pictures.bytes(), pictures.limit());
    EXPECT_EQ(pictures.entries(), 4u);
    pictures.setLimit(limits[0]);
    EXPECT_EQ(draw(*s.root, 2), frame);

    pictures.clear();
    pictures.setLimit(4 * 80 * 80 * 4 - 1);
    Scene big;
    big.picture({0, 0, 40, 40}, pattern(100, 100, 30));
    draw(*big.root, 2);
    EXPECT_EQ(pictures.entries(), 0u);

    shadows.setLimit(1000);
    auto card = std::make_shared<ui::View>(Rect{10, 10, 30, 30});
    card->setBackgroundColor(Color::white());
    card->setShadow(ui::Shadow{Color::black(), {0, 2}, 0.5, 3});
    big.root->addSubview(card);
    draw(*big.root, 2);
    EXPECT_LE(shadows.bytes(), 1000u);
}

// A scaled picture goes with its source; a new picture, even where the old one lived, draws itself;
// a shadow of the same shape in another colour is drawn in that colour.
TEST_F(DrawCacheTest, APictureReplacedDrawsTheNewOneAndItsScaledCopyGoes) {
    auto root = std::make_shared<ui::View>(Rect{0, 0, 60, 60});
    auto view = std::make_shared<ui::ImageView>(Rect{0, 0, 30, 30});
    root->addSubview(view);
    // Made apart from their control blocks, so a freed picture's address can be handed out again.
    auto picture = [](std::uint32_t argb) {
        auto img = std::shared_ptr<ui::Image>(new ui::Image);
        img->width = img->height = 100;
        img->pixels.assign(100 * 100, argb);
        return img;
    };
    view->setImage(picture(0xffff0000u));
    EXPECT_TRUE(pixeltest::red(Shot(*root, 2, true).at(15, 15)));
    EXPECT_EQ(pictures.entries(), 1u);
    for (std::uint32_t colour : {0xff0000ffu, 0xff00ff00u}) {
        view->setImage(nullptr);  // the old picture goes
        EXPECT_EQ(pictures.entries(), 0u);
        view->setImage(picture(colour));
        Shot now(*root, 2, true);
        EXPECT_EQ(now.at(15, 15).b, colour == 0xff0000ffu ? 255 : 0);
        EXPECT_EQ(now.at(15, 15).g, colour == 0xff00ff00u ? 255 : 0);
        EXPECT_EQ(pictures.entries(), 1u);
    }

    // A copy of a picture is another picture: its own pixels are drawn.
    auto source = picture(0xffff0000u);
    view->setImage(source);
    Shot(*root, 2, true);
    auto copy = std::make_shared<ui::Image>(*source);
    std::fill(copy->pixels.begin(), copy->pixels.end(), 0xff0000ffu);
    view->setImage(copy);
    EXPECT_TRUE(pixeltest::blue(Shot(*root, 2, true).at(15, 15)));

    view->removeFromSuperview();
    auto card = std::make_shared<ui::View>(Rect{10, 10, 30, 30});
    card->setBackgroundColor(Color::white());
    root->addSubview(card);
    for (auto colour : {Color::fromHex(0xFF0000), Color::fromHex(0x0000FF)}) {
        card->setShadow(ui::Shadow{colour, {0, 6}, 1, 2});
        Shot s(*root, 2, true);
        auto under = s.at(25, 42);
        EXPECT_EQ(under.r > under.b, colour.r > 0.5) << under.r << " " << under.b;
    }
    EXPECT_EQ(shadows.entries(), 1u);
}

// The entry for an address is found only by the picture it was made from: another picture at the
// same address (the allocator reuses freed blocks) is a miss and replaces it.
TEST_F(DrawCacheTest, AnEntryIsFoundOnlyByItsOwnPicture) {
    auto a = ui::Image::make(4, 4), b = ui::Image::make(4, 4);
    DrawCache::Key key{a.get(), {1, 2}};
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
    pictures.put(key, surface, a);
    cairo_surface_t* hit = pictures.find(key, a);
    EXPECT_EQ(hit, surface);
    cairo_surface_destroy(hit);
    EXPECT_EQ(pictures.find(key, b), nullptr);
    EXPECT_EQ(pictures.entries(), 0u);
    pictures.put(key, surface, a);
    a.reset();
    EXPECT_EQ(pictures.entries(), 0u);
    EXPECT_EQ(pictures.find(key, b), nullptr);
    pictures.put(DrawCache::Key{b.get(), {1, 2}}, surface, b);
    EXPECT_EQ(pictures.entries(), 1u);
    EXPECT_EQ(pictures.bytes(), 4u * 16);  // the gone picture's entry was dropped on the way
    cairo_surface_destroy(surface);
}

// Drawing a screen sizes the cache for it: a picture as large as the screen (the launch cover's,
// over the whole of a scale-3 screen) is kept, within two screens. Such a large picture goes once a
// frame has not drawn it, or after a second unused; a small one stays through a pause. A fixed
// limit set afterwards holds again, a quarter of it the largest entry.
TEST_F(DrawCacheTest, ScreenSizedItKeepsAPictureFillingTheScreenAndDropsLargeOnesGoneBy) {
    const std::size_t pixels = 1125 * 2436;  // the notched phone at scale 3
    pictures.beginScreen(pixels, 10);
    EXPECT_EQ(pictures.limit(), pixels * 4 * 2);
    EXPECT_EQ(pictures.largestEntry(), pixels * 4);
    auto cover = ui::Image::make(375, 812), b = ui::Image::make(375, 400), c = ui::Image::make(375, 400);
    auto icon = ui::Image::make(60, 60);
    auto key = [](const ui::ImagePtr& p) { return DrawCache::Key{p.get(), {3, 3}}; };
    cairo_surface_t* whole = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1125, 2436);
    cairo_surface_t* half = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1125, 1300);
    cairo_surface_t* small = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 180, 180);
    auto found = [&](const ui::ImagePtr& p, cairo_surface_t* expected) {
        cairo_surface_t* hit = pictures.find(key(p), p);
        if (hit) cairo_surface_destroy(hit);
        return hit == expected;
    };
    pictures.put(key(cover), whole, cover);
    EXPECT_TRUE(found(cover, whole));
    pictures.put(key(b), half, b);
    pictures.put(key(icon), small, icon);
    EXPECT_EQ(pictures.entries(), 3u);
    // One more passes the two screens: the least recently used, the cover, goes.
    pictures.put(key(c), half, c);
    EXPECT_EQ(pictures.entries(), 3u);
    EXPECT_FALSE(found(cover, whole));
    EXPECT_LE(pictures.bytes(), pictures.limit());
    // The next frame keeps what the last one drew; the one after, only what the next drew.
    pictures.beginScreen(pixels, 10.1);
    EXPECT_EQ(pictures.entries(), 3u);
    EXPECT_TRUE(found(c, half));
    pictures.beginScreen(pixels, 10.2);
    EXPECT_EQ(pictures.entries(), 2u);  // c and the icon
    pictures.beginScreen(pixels, 10.3);
    EXPECT_EQ(pictures.entries(), 1u);  // the icon, undrawn for three frames but small
    // A large picture drawn in the last frame still goes after a second of the clock without a
    // frame (a pause); the small one stays.
    pictures.put(key(b), half, b);
    pictures.beginScreen(pixels, 60);
    EXPECT_EQ(pictures.entries(), 1u);
    EXPECT_TRUE(found(icon, small));
    for (auto* s : {whole, half, small}) cairo_surface_destroy(s);

    pictures.setLimit(6u << 20);
    EXPECT_EQ(pictures.limit(), 6u << 20);
    EXPECT_EQ(pictures.largestEntry(), (6u << 20) / 4);
    // A small screen keeps at least the fixed limit.
    pictures.beginScreen(100 * 100, 60);
    EXPECT_EQ(pictures.limit(), 6u << 20);
}

// The shadows' masks (a byte a pixel) are sized by the screen too: a full-width card's mask at
// scale 3, past the fixed limit's largest entry, is kept for the next frame.
TEST_F(DrawCacheTest, ShadowsSizedByTheScreenKeepAFullWidthCardsMask) {
    const std::size_t pixels = 1125 * 2436;
    shadows.setLimit(2u << 20);
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, 1160, 760);
    const DrawCache::Key key{nullptr, {3, 375, 240, 6, 8, 15}};
    shadows.put(key, mask);
    EXPECT_EQ(shadows.entries(), 0u);  // over a quarter of the fixed 2 MiB
    shadows.beginScreen(pixels, 10, 1);
    EXPECT_EQ(shadows.limit(), pixels * 2);
    EXPECT_EQ(shadows.largestEntry(), pixels);
    shadows.put(key, mask);
    shadows.beginScreen(pixels, 10.02, 1);
    cairo_surface_t* hit = shadows.find(key);
    EXPECT_EQ(hit, mask);
    if (hit) cairo_surface_destroy(hit);
    cairo_surface_destroy(mask);
}

// A picture made ahead (between frames, for a frame to come) takes only room the last frame's
// pictures and the others made ahead do not hold: where only those would make room it is not
// kept. A large one stays past frames that do not draw it until one does; then it goes as others.
TEST_F(DrawCacheTest, PicturesMadeAheadNeverPushOutWhatTheLastFrameDrew) {
    const std::size_t pixels = 1000 * 1000;  // 4 MB a screen: a limit of 8 MB
    pictures.beginScreen(pixels, 10);
    auto drawn = ui::Image::make(10, 10), older = ui::Image::make(10, 10), a = ui::Image::make(10, 10),
         b = ui::Image::make(10, 10), c = ui::Image::make(10, 10);
    auto key = [](const ui::ImagePtr& p) { return DrawCache::Key{p.get(), {1}}; };
    auto surface = [](int rows) { return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1000, rows); };
    auto kept = [&](const ui::ImagePtr& p) { return pictures.contains(key(p), p); };
    cairo_surface_t* mb2 = surface(500);   // 2 MB
    cairo_surface_t* mb3 = surface(750);   // 3 MB
    cairo_surface_t* mb4 = surface(1000);  // 4 MB: past a quarter of the screen
    pictures.put(key(older), mb2, older);  // drawn two frames ago
    pictures.beginScreen(pixels, 10.01);
    pictures.put(key(drawn), mb3, drawn);  // the last frame drew it
    struct Step {
        const char* what;
        ui::ImagePtr picture;
        cairo_surface_t* surface;
        bool room, keeps;
    };
    const Step steps[] = {
        {"fits in the free room", a, mb2, true, true},  // 7 MB
        {"takes the room of a picture no frame has drawn lately", b, mb3, true, true},  // older goes: 8 MB
        {"would push out the last frame's or one made ahead", c, mb2, false, false},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(pictures.roomAhead(std::size_t(cairo_image_surface_get_stride(s.surface)) *
                                     std::size_t(cairo_image_surface_get_height(s.surface))),
                  s.room);
        pictures.put(key(s.picture), s.surface, s.picture, true);
        EXPECT_EQ(kept(s.picture), s.keeps);
        EXPECT_TRUE(kept(drawn));
    }
    EXPECT_FALSE(kept(older));
    EXPECT_TRUE(kept(a));
    EXPECT_LE(pictures.bytes(), pictures.limit());
    // Made ahead and large, it outlasts frames that do not draw it; once drawn it goes as others do.
    pictures.clear();
    pictures.beginScreen(pixels, 10.02);
    pictures.put(key(c), mb4, c, true);
    for (double t : {10.03, 10.04, 12.0}) pictures.beginScreen(pixels, t);
    EXPECT_TRUE(kept(c));
    cairo_surface_t* hit = pictures.find(key(c), c);
    EXPECT_EQ(hit, mb4);
    cairo_surface_destroy(hit);
    pictures.beginScreen(pixels, 12.01);
    pictures.beginScreen(pixels, 12.02);
    EXPECT_FALSE(kept(c));
    for (auto* s : {mb2, mb3, mb4}) cairo_surface_destroy(s);
}

// A surface is taken out of the cache only by its own picture and only when nothing else holds
// it; large entries the last frame did not draw go when asked between frames, the rest stay.
TEST_F(DrawCacheTest, TakingASurfaceAndDroppingLargeOnesBetweenFrames) {
    const std::size_t pixels = 1000 * 1000;
    pictures.beginScreen(pixels, 10);
    auto a = ui::Image::make(10, 10), b = ui::Image::make(10, 10), small = ui::Image::make(10, 10),
         other = ui::Image::make(10, 10);
    auto key = [](const ui::ImagePtr& p) { return DrawCache::Key{p.get(), {1}}; };
    auto kept = [&](const ui::ImagePtr& p) { return pictures.contains(key(p), p); };
    cairo_surface_t* large1 = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1000, 300);  // 1.2 MB
    cairo_surface_t* large2 = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1000, 300);
    cairo_surface_t* little = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 100, 100);
    pictures.put(key(a), large1, a);
    pictures.put(key(small), little, small);
    pictures.beginScreen(pixels, 10.01);
    pictures.put(key(b), large2, b);  // drawn by this frame
    // Held elsewhere too (here), it is not taken; by another picture, never.
    EXPECT_EQ(pictures.take(key(a), a), nullptr);
    EXPECT_EQ(pictures.take({a.get(), {1}}, other), nullptr);
    cairo_surface_destroy(large1);
    cairo_surface_t* taken = pictures.take(key(a), a);
    EXPECT_EQ(taken, large1);
    EXPECT_FALSE(kept(a));
    cairo_surface_destroy(taken);
    pictures.put(key(a), large1 = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1000, 300), a);
    cairo_surface_destroy(large1);
    pictures.beginScreen(pixels, 10.02);
    cairo_surface_t* hit = pictures.find(key(b), b);
    cairo_surface_destroy(hit);
    pictures.dropUndrawnLarge();
    EXPECT_FALSE(kept(a));  // large, not drawn by this frame
    EXPECT_TRUE(kept(b));
    EXPECT_TRUE(kept(small));
    cairo_surface_destroy(large2);
    cairo_surface_destroy(little);
}

// A shadow off the pixel grid is drawn from its mask as sampled at that phase, laid on whole pixels:
// that gives the pixels of sampling the mask in place, at every phase and scale, over a translucent
// backdrop, inside a clip and in a band of the screen.
TEST_F(DrawCacheTest, AMaskSampledOnceAtItsPhaseDrawsAsTheMaskSampledInPlace) {
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, 90, 60);
    unsigned char* bytes = cairo_image_surface_get_data(mask);
    std::uint32_t x = 7;
    for (int i = 0; i < cairo_image_surface_get_stride(mask) * 60; ++i) bytes[i] = (x = x * 1664525u + 1013904223u) >> 24;
    cairo_surface_mark_dirty(mask);
    auto backdrop = [] {
        cairo_surface_t* t = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 120, 90);
        cairo_surface_set_device_offset(t, 0, -30);  // a band
        cairo_t* c = cairo_create(t);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 120, 120);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.2, 0.1, 1);
        cairo_pattern_add_color_stop_rgba(p, 1, 0.1, 0.5, 0.9, 0.6);
        cairo_set_source(c, p);
        cairo_paint(c);
        cairo_pattern_destroy(p);
        cairo_destroy(c);
        return t;
    };
    auto pixels = [](cairo_surface_t* t) {
        cairo_surface_flush(t);
        const auto* d = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(t));
        return std::vector<std::uint32_t>(d, d + 120 * 90);
    };
    for (double scale : {1.0, 2.0, 3.0})
        for (double fx : {0.0, 0.25, 0.5, 1.0 / 3, 0.9})
            for (double fy : {0.0, 0.5, 2.0 / 3}) {
                SCOPED_TRACE(testing::Message() << scale << " " << fx << " " << fy);
                const double px = 4 + fx / scale, py = 14 + fy / scale;  // points
                cairo_surface_t* a = backdrop();
                cairo_surface_t* b = backdrop();
                cairo_t* ca = cairo_create(a);
                cairo_t* cb = cairo_create(b);
                for (cairo_t* c : {ca, cb}) {
                    cairo_scale(c, scale, scale);
                    cairo_rectangle(c, 6.3 / scale, 20.7 / scale, 70.2 / scale, 50.9 / scale);
                    cairo_clip(c);
                    cairo_set_source_rgba(c, 0.1, 0.1, 0.2, 0.35);
                }
                cairo_translate(ca, px, py);
                cairo_scale(ca, 1 / scale, 1 / scale);
                cairo_mask_surface(ca, mask, 0, 0);
                // Sampled once at the phase into a mask a pixel larger, then laid on whole pixels.
                const double dx = px * scale, dy = py * scale;
                cairo_surface_t* phased = cairo_image_surface_create(CAIRO_FORMAT_A8, 91, 61);
                cairo_t* c = cairo_create(phased);
                cairo_set_operator(c, CAIRO_OPERATOR_SOURCE);
                cairo_set_source_surface(c, mask, dx - std::floor(dx), dy - std::floor(dy));
                cairo_paint(c);
                cairo_destroy(c);
                cairo_identity_matrix(cb);
                cairo_mask_surface(cb, phased, std::floor(dx), std::floor(dy));
                cairo_destroy(ca);
                cairo_destroy(cb);
                EXPECT_EQ(pixels(a), pixels(b));
                cairo_surface_destroy(phased);
                cairo_surface_destroy(a);
                cairo_surface_destroy(b);
            }
    cairo_surface_destroy(mask);
}
