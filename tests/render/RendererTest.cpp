/*
 * Draws small view trees into images and judges them by reading single pixels or counting inked
 * ones in a region. A tree is put together first and then handed to Shot, which draws it there and
 * then, so a view changed later needs a new Shot. Positions are given in points at whatever scale
 * is drawn, and the limits leave room for smoothed edges. Tests of touches, animations and whole
 * screens go through the process-wide application, main loop and renderer, so the fixture resets
 * the loop and those tests reset the application before and after.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "platform/foundation/MainLoop.h"
#include "platform/foundation/Paths.h"
#include "platform/render/Assets.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/Renderer.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/BlurView.h"
#include "platform/ui/Button.h"
#include "platform/ui/DashedLineView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "Shot.h"
#include "support/TempDir.h"

using namespace render;
using pixeltest::Px;
using pixeltest::Shot;
using ui::Color;
using ui::Rect;

namespace {

// The root has no background, so where nothing is drawn a plain Shot reads alpha 0. Tests that
// need a white ground pass true as Shot's third argument.
std::shared_ptr<ui::View> root(double w = 100, double h = 100) {
    return std::make_shared<ui::View>(Rect{0, 0, w, h});
}

std::shared_ptr<ui::View> box(const Rect& r, const Color& c) {
    auto v = std::make_shared<ui::View>(r);
    v->setBackgroundColor(c);
    return v;
}

class RendererTest : public ::testing::Test {
protected:
    // The main loop is shared by the whole process, so it is reset before a test runs. The
    // animation test then moves time on with advance() instead of waiting.
    void SetUp() override { foundation::MainLoop::main().reset(true); }
};

}  // namespace

// Corners are probed half a point inside the frame. For the box at (10, 10) with radius 10 the
// arc's centre is (20, 20), and (10.5, 10.5) lies about 13.4 from it, outside the arc, so it must
// stay empty.
TEST_F(RendererTest, CornerRadiusLeavesTheRoundedCornersTransparent) {
    auto r = root();
    auto all = box({10, 10, 40, 40}, Color::red());
    all->setCornerRadius(10);
    auto one = box({55, 10, 40, 40}, Color::red());
    one->setCornerRadius(10, ui::CornerTopLeft);
    // A clipping view cuts its gradient layers to the rounded corners too.
    auto banner = std::make_shared<ui::View>(Rect{10, 60, 40, 30});
    banner->setCornerRadius(10);
    banner->setClipsToBounds(true);
    // The gradient spans the banner's whole bounds and the banner has no background, so any colour
    // at (10.5, 60.5) or (49.5, 89.5) could only be gradient that escaped the rounded clip.
    banner->addGradient(ui::Gradient{Rect{0, 0, 40, 30}, {Color::red(), Color::fromHex(0x0000FF)}, {}, {0, 0}, {1, 1}});
    r->addSubview(all);
    r->addSubview(one);
    r->addSubview(banner);
    Shot s(*r);
    EXPECT_EQ(s.at(10.5, 60.5).a, 0);
    EXPECT_EQ(s.at(49.5, 89.5).a, 0);
    EXPECT_EQ(s.at(30, 75).a, 255);
    EXPECT_EQ(s.at(10.5, 10.5).a, 0);
    EXPECT_EQ(s.at(49.5, 49.5).a, 0);
    EXPECT_EQ(s.at(30, 30).a, 255);
    EXPECT_EQ(s.at(30, 30).r, 255);
    EXPECT_EQ(s.at(55.5, 10.5).a, 0);    // the rounded corner
    EXPECT_EQ(s.at(94.5, 10.5).a, 255);  // the square ones
    EXPECT_EQ(s.at(55.5, 49.5).a, 255);
}

// The border is drawn inside the frame: 2 points on top of a box starting at y 10 cover 10 to 12,
// which is why the probes sit half a point in from the edges.
TEST_F(RendererTest, ABorderOnOneSideColoursThatSideOnly) {
    auto r = root();
    auto v = box({10, 10, 60, 40}, Color::white());
    v->setBorder(2, Color::fromHex(0x0000FF), ui::SideTop);
    auto all = box({10, 60, 30, 30}, Color::white());
    all->setBorder(ui::Border{2, Color::fromHex(0x00FF00), ui::AllSides, {4, 4}});
    r->addSubview(v);
    r->addSubview(all);
    Shot s(*r);
    Px top = s.at(40, 10.5), bottom = s.at(40, 49.5), left = s.at(10.5, 30), right = s.at(69.5, 30);
    EXPECT_EQ(top.b, 255);
    EXPECT_LT(top.r, 10);
    // White sums to 765 over the three channels; any blue from the border at these sides would
    // lower it.
    for (Px p : {bottom, left, right}) EXPECT_EQ(p.r + p.g + p.b, 3 * 255);
    // A dashed border: ink and gaps along one side.
    int ink = 0, gaps = 0;
    // The walk runs from 12 to 38 on a box spanning 10 to 40, which leaves out the 2 point borders
    // of the left and right sides. The red channel tells green ink (0) from the white gaps (255).
    // That gives 52 samples over dashes of 4 on and 4 off, roughly 26 each, so the limit of 5 does
    // not depend on where the first dash starts.
    for (double x = 12; x < 38; x += 0.5) (s.at(x, 60.5).r < 128 ? ink : gaps)++;
    EXPECT_GT(ink, 5);
    EXPECT_GT(gaps, 5);
}

TEST_F(RendererTest, GradientRunsFromItsFirstToItsLastColourAndMasks) {
    auto r = root();
    auto v = std::make_shared<ui::View>(Rect{0, 0, 50, 100});
    // The start and end points are fractions of the rectangle, so (0.5, 0) to (0.5, 1) runs
    // straight down. With no stops given the two colours sit at the ends, and half way down red is
    // about 128.
    v->addGradient(ui::Gradient{Rect{0, 0, 50, 100}, {Color::red(), Color::fromHex(0x0000FF)}, {}, {0.5, 0}, {0.5, 1}});
    auto masked = box({50, 0, 50, 100}, Color::black());
    // The mask acts through its alpha: opaque black on the left fading to clear on the right. At x
    // 75, half way across the box, about half of 255 is left.
    masked->setMaskGradient(ui::Gradient{Rect{0, 0, 50, 100}, {Color::black(), Color::black(0)}, {}, {0, 0.5}, {1, 0.5}});
    r->addSubview(v);
    r->addSubview(masked);
    Shot s(*r);
    Px top = s.at(25, 0.5), mid = s.at(25, 50), bottom = s.at(25, 99.5);
    EXPECT_GT(top.r, 245);
    EXPECT_LT(top.b, 10);
    EXPECT_GT(bottom.b, 245);
    EXPECT_LT(bottom.r, 10);
    EXPECT_NEAR(mid.r, 128, 12);
    EXPECT_GT(s.at(50.5, 50).a, 245);
    EXPECT_LT(s.at(99.5, 50).a, 10);
    EXPECT_NEAR(s.at(75, 50).a, 128, 12);
}

TEST_F(RendererTest, TextIsDrawnInsideItsLabelFrame) {
    auto r = root(200, 100);
    auto label = std::make_shared<ui::Label>(Rect{20, 30, 120, 30});
    label->setText("首页 Home 交易");
    label->setFont(ui::Font::system(15));
    label->setTextColor(Color::black());
    r->addSubview(label);
    // Drawn at scale 2 on white, so dark pixels can only be text.
    Shot s(*r, 2, true);
    int inside = 0, outside = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            // The quarter point offset lands in the middle of the first of the two pixels a point
            // has at scale 2, so one pixel in four is looked at.
            Px p = s.at(x + 0.25, y + 0.25);
            if (p.r > 128) continue;
            bool in = x >= 20 && x < 140 && y >= 30 && y < 60;
            (in ? inside : outside)++;
        }
    EXPECT_GT(inside, 40);
    EXPECT_EQ(outside, 0);
}

TEST_F(RendererTest, ClippingAlphaHiddenAndTransforms) {
    auto r = root();
    auto clip = box({10, 10, 20, 20}, Color::white());
    clip->setClipsToBounds(true);
    // The child's frame is in its parent's coordinates, so it covers 20 to 50 in the root while
    // the parent ends at 30. (25, 25) is therefore red and (35, 35) is cut off.
    clip->addSubview(box({10, 10, 30, 30}, Color::red()));  // spills out of its parent
    auto open = box({60, 10, 20, 20}, Color::white());
    // The same overflow without clipping: the child covers x 70 to 100 and y 20 to 50, so (85, 35)
    // lies outside the parent and must still be red.
    open->addSubview(box({10, 10, 30, 30}, Color::red()));
    auto faded = box({10, 60, 20, 20}, Color::red());
    faded->setAlpha(0.5);
    auto hidden = box({40, 60, 10, 10}, Color::red());
    hidden->setHidden(true);
    auto grown = box({70, 70, 10, 10}, Color::red());
    grown->setTransform(ui::Transform::scale(2, 2));
    for (auto& v : {clip, open, faded, hidden, grown}) r->addSubview(v);
    Shot s(*r);
    EXPECT_EQ(s.at(25, 25).g, 0);       // the child inside the clip
    EXPECT_EQ(s.at(35, 35).a, 0);       // cut off
    EXPECT_EQ(s.at(85, 35).r, 255);     // not clipped
    EXPECT_EQ(s.at(85, 35).a, 255);
    EXPECT_NEAR(s.at(20, 70).a, 128, 2);
    EXPECT_EQ(s.at(45, 65).a, 0);
    EXPECT_EQ(s.at(66, 66).a, 255);     // scaled about its centre (75, 75): spans 65...85
    EXPECT_EQ(s.at(63, 63).a, 0);
}

TEST_F(RendererTest, ShadowDarkensBesideTheViewAndPicturesFollowTheirContentMode) {
    auto r = root();
    auto card = box({20, 20, 40, 20}, Color::white());
    card->setShadow(ui::Shadow{Color::black(), {0, 4}, 0.8, 3});
    r->addSubview(card);
    // Pixels are packed as alpha, red, green, blue from the top byte down: the left one is red,
    // the right one blue.
    auto pic = ui::Image::make(2, 1, 0xffff0000u);
    pic->pixels[1] = 0xff0000ffu;
    auto fit = std::make_shared<ui::ImageView>(Rect{10, 60, 30, 30});
    fit->setImage(pic);
    fit->setContentMode(ui::ContentMode::AspectFit);
    r->addSubview(fit);
    Shot s(*r, 2, true);
    // The card ends at y 40 and its shadow, moved down by 4, at about 44 before the blur. y 42 is
    // inside that band; y 55 is beyond the blur's reach and still above the picture at 60.
    Px under = s.at(40, 42), far = s.at(40, 55);
    EXPECT_LT(under.r, 235);
    EXPECT_EQ(far.r, 255);
    EXPECT_EQ(s.at(40, 30).r, 255);  // the card itself stays white
    // 2:1 picture fitted in a square: a band of 15 points high in the middle.
    EXPECT_EQ(s.at(25, 62).g, 255);          // above it: the white window
    // The 30 by 15 band spans y 67.5 to 82.5 and changes colour at x 25. The probes stay near its
    // outer ends, as enlarging a two pixel picture may blend the colours around the middle.
    EXPECT_EQ(s.at(12, 75).r, 255);
    EXPECT_LT(s.at(12, 75).b, 60);           // left half red
    EXPECT_GT(s.at(38, 75).b, 200);          // right half blue
}

// The touch is sent through the application, which is why the buttons need a key window here
// instead of a bare root view.
TEST_F(RendererTest, ButtonsDrawTheirStatesAndTheHeldOneDarkens) {
    ui::Application::shared().reset();
    auto window = ui::Window::create();
    window->setBackgroundColor(Color::white());
    window->makeKeyAndVisible();
    auto make = [&](double y) {
        auto b = std::make_shared<ui::Button>(Rect{20, y, 40, 40});
        b->setImage(ui::Image::make(20, 20, 0xffff0000u));
        b->setTitle("选");
        b->setTitleColor(Color::black());
        b->setTitleColor(Color::fromHex(0x0000FF), ui::StateSelected);
        window->addSubview(b);
        return b;
    };
    auto held = make(100), off = make(160), chosen = make(220), plain = make(280);
    off->setEnabled(false);
    chosen->setSelected(true);
    auto blueInk = [](const Px& p) { return p.a > 200 && p.b > 180 && p.r < 100 && p.g < 100; };
    auto& app = ui::Application::shared();
    // Layout has to run before the picture positions are asked for, since a button places its
    // image view beside the title at that point.
    window->layoutIfNeeded();
    auto picture = [](const std::shared_ptr<ui::Button>& b) {
        // Converting to nullptr gives window coordinates, the ones a Shot of the window is read
        // in. The button's own centre would not do, because the title shares the space with the
        // picture.
        return b->imageView()->convertRectTo(b->imageView()->bounds(), nullptr).center();
    };
    auto at = [&](const Shot& shot, const std::shared_ptr<ui::Button>& b) {
        ui::Point p = picture(b);
        return shot.at(p.x, p.y);
    };
    app.sendTouch(ui::Touch::Phase::Began, held->frame().center(), 0);
    // Taken between Began and Ended, while the button is held. The second Shot, after Ended, must
    // show the same picture back at full red.
    Shot s(*window);
    EXPECT_EQ(at(s, plain).r, 255);
    EXPECT_LT(at(s, plain).g, 30);
    EXPECT_LT(at(s, held).r, 200);  // darkened while the finger is down
    // The picture is pure red with no green, so a raised green channel shows that it was
    // lightened.
    EXPECT_GT(at(s, off).g, 60);    // disabled without pictures of its own: washed out
    EXPECT_GT(s.count({20, 220, 40, 40}, blueInk), 5);  // the selected title colour
    EXPECT_EQ(s.count({20, 280, 40, 40}, blueInk), 0);
    app.sendTouch(ui::Touch::Phase::Ended, held->frame().center(), 0.1);
    Shot after(*window);
    EXPECT_EQ(at(after, held).r, 255);
    EXPECT_LT(at(after, held).g, 30);
    window.reset();
    app.reset();
}

// A disabled rounded button (the register button before the clause is ticked) is washed out
// inside its corners only; what lies behind the corners shows as it is. So do a faded view's.
TEST_F(RendererTest, FadedRoundedViewsKeepTheirCornersClear) {
    // Both scales are tried because the edge of the rounded shape falls on different pixels at 2
    // and at 3.
    for (double scale : {2.0, 3.0}) {
        SCOPED_TRACE(scale);
        auto r = root(200, 100);
        r->setBackgroundColor(Color::fromHex(0x0000FF));
        auto off = std::make_shared<ui::Button>(Rect{10, 10, 80, 40});
        off->setBackgroundColor(Color::red());
        off->setCornerRadius(15);
        off->setTitle("立即注册");
        off->setTitleColor(Color::white());
        off->setEnabled(false);
        auto faded = box({110, 10, 80, 40}, Color::red());
        faded->setCornerRadius(15);
        faded->setAlpha(0.5);
        // The child fills its parent and has the same corners, so the fade has to treat the two as
        // one group without leaving a trace in the corners.
        auto inner = box({0, 0, 80, 40}, Color::fromHex(0x00FF00));
        inner->setCornerRadius(15);
        faded->addSubview(inner);
        r->addSubview(off);
        r->addSubview(faded);
        r->layoutIfNeeded();
        Shot s(*r, scale, true);
        for (double x0 : {10.0, 110.0}) {
            // The four corner tips: the blue behind, untouched.
            for (auto [x, y] : {std::pair{x0 + 1, 11.0}, {x0 + 79, 11.0}, {x0 + 1, 49.0}, {x0 + 79, 49.0}}) {
                // The nudge puts the probes 0.7 or 1.3 points in from the frame's edges. The arc
                // of radius 15 is centred 15 points in, at least 19 points from any probe, so even
                // a smoothed edge cannot reach them.
                Px p = s.at(x - 0.3, y - 0.3);
                EXPECT_TRUE(p.b > 250 && p.r < 10 && p.g < 10) << x << "," << y << " " << p.r << " " << p.g << " " << p.b;
            }
        }
        Px inside = s.at(14, 30);
        EXPECT_GT(inside.r, 240);
        // Neither the red button nor the blue behind it has any green, so this much green means
        // the button was lightened, not just mixed with its backdrop.
        EXPECT_GT(inside.g, 60);  // washed out
    }
}

TEST_F(RendererTest, WindowPngAtScaleOneTwoAndThree) {
    test::TempDir dir;
    auto r = root(375, 812);
    r->setBackgroundColor(Color::fromHex(0xF5F5F5));
    auto back = std::make_shared<ui::ImageView>(Rect{10, 50, 24, 24});
    back->setImage(Assets::named("bt_back"));
    r->addSubview(back);
    for (int scale : {1, 2, 3}) {
        Renderer::Options o;
        o.scale = scale;
        auto path = dir.path() / ("w" + std::to_string(scale) + ".png");
        // This has to hold before going on, since the file's contents are dereferenced straight
        // away below.
        ASSERT_TRUE(Renderer::writePng(*r, path, o));
        auto img = decodeImage(*foundation::readFile(path));
        ASSERT_TRUE(img);
        EXPECT_EQ(img->width, 375 * scale);
        EXPECT_EQ(img->height, 812 * scale);
        // The status bar's time is drawn in the top left.
        int dark = 0;
        // The low byte is blue: 0xF5 (245) for the background, under 100 for dark ink. The search
        // stops at 44 points, above the back picture at y 50, so that picture cannot add to the
        // count.
        for (int y = 0; y < 44 * scale; ++y)
            for (int x = 0; x < 100 * scale; ++x) dark += (img->pixels[std::size_t(y) * img->width + x] & 0xff) < 100;
        // The limit grows with the scale, as the same digits cover more pixels: 10, 20 and 30.
        EXPECT_GT(dark, 10 * scale) << scale;
    }
}

TEST_F(RendererTest, RegisteredDrawersDrawTheirClassAndSubclasses) {
    // The types are local to this test, so the drawer registered for them cannot match views of
    // other tests.
    struct Dial : ui::View {
        using ui::View::View;
    };
    struct BigDial : Dial {
        using Dial::Dial;
    };
    int calls = 0;
    // The drawer is registered for Dial alone; BigDial must find it through its base class. It
    // draws in the view's own coordinates, from (0, 0), and the renderer has already moved to the
    // view's place.
    Renderer::addDrawer<Dial>([&](cairo_t* cr, ui::View& v, const DrawContext&) {
        ++calls;
        Renderer::setColor(cr, Color::red());
        cairo_rectangle(cr, 0, 0, v.bounds().width(), v.bounds().height());
        cairo_fill(cr);
    });
    auto r = root();
    r->addSubview(std::make_shared<Dial>(Rect{0, 0, 10, 10}));
    r->addSubview(std::make_shared<BigDial>(Rect{20, 0, 10, 10}));
    Shot s(*r);
    // One call for each of the two views: a subclass must neither be missed nor drawn twice.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(s.at(25, 5).r, 255);
}

TEST_F(RendererTest, AScreenWithAnAnimationInFlightAsksForTheNextFrame) {
    ui::Application::shared().reset();
    auto window = ui::Window::create();
    window->makeKeyAndVisible();
    auto v = box({10, 100, 50, 50}, Color::red());
    window->addSubview(v);
    // The caller owns the surface renderScreen returns. Here only the moving flag is wanted, so
    // the picture is thrown away at once.
    cairo_surface_destroy(Renderer::renderScreen(1));
    EXPECT_FALSE(Renderer::lastScreenWasMoving());
    ui::Animation::animate(1.0, [&] { v->setAlpha(0.2); });
    // Half of the one second animation, so the alpha is somewhere between 1 and 0.2.
    foundation::MainLoop::main().advance(0.5);
    cairo_surface_t* s = Renderer::renderScreen(1);
    EXPECT_TRUE(Renderer::lastScreenWasMoving());
    // Half way: the red is partly faded over the black of an empty screen.
    auto img = imageFromSurface(s);
    cairo_surface_destroy(s);
    // At scale 1 a point is a pixel, and (30, 120) lies inside the view. Full red would read 255
    // and the final alpha of 0.2 about 51, so the limits of 240 and 60 shut out both the start and
    // the end of the animation.
    int red = (img->pixels[std::size_t(120) * img->width + 30] >> 16) & 0xff;
    EXPECT_GT(red, 60);
    EXPECT_LT(red, 240);
    // Takes the time to 1.5 seconds, past the end. The flag describes the last screen drawn, so
    // another one is drawn before it is read.
    foundation::MainLoop::main().advance(1);
    cairo_surface_destroy(Renderer::renderScreen(1));
    EXPECT_FALSE(Renderer::lastScreenWasMoving());
    window.reset();
    ui::Application::shared().reset();
}

TEST_F(RendererTest, BlurDashedLineAndSpinnerDrawTheirOwnLook) {
    auto r = root(100, 100);
    r->setBackgroundColor(Color::white());
    // Stripes behind a blur come out evened and lightened.
    for (int i = 0; i < 10; ++i) r->addSubview(box({double(i * 10), 0, 5, 40}, Color::black()));
    // Added after the stripes, because a blur works on what has been drawn beneath it.
    r->addSubview(std::make_shared<ui::BlurView>(Rect{0, 0, 100, 40}));
    auto dash = std::make_shared<ui::DashedLineView>(Rect{0, 50, 100, 4});
    dash->lineColor = Color::black();
    dash->lineWidth = 2;
    dash->dash = {4, 4};
    r->addSubview(dash);
    auto spinner = std::make_shared<ui::ActivityIndicatorView>(Rect{40, 60, 37, 37});
    spinner->color = Color::black();
    spinner->startAnimating();
    r->addSubview(spinner);
    Shot s(*r, 2, true);
    // Without the blur these would be 0 and 255. Evened out, both lie near the middle or lighter,
    // hence a small difference and a floor of 90 for the black stripe.
    int a = s.at(2, 20).r, b = s.at(7, 20).r;  // a black stripe, a white gap
    EXPECT_LT(std::abs(a - b), 60);
    EXPECT_GT(a, 90);
    int ink = 0, gaps = 0;
    // y 52 is the middle of the line's frame. 100 samples over dashes of 4 on and 4 off give about
    // 50 each.
    for (double x = 0; x < 100; x += 1) (s.at(x + 0.5, 52).r < 128 ? ink : gaps)++;
    EXPECT_GT(ink, 30);
    EXPECT_GT(gaps, 30);
    int spokes = 0;
    for (int y = 60; y < 97; ++y)
        for (int x = 40; x < 77; ++x) spokes += s.at(x + 0.5, y + 0.5).r < 200;
    // This counts dark samples, not spokes: more than 20 of the 37 by 37 looked at.
    EXPECT_GT(spokes, 20);
}

// Runs keep their own colours; alignment, wrapping and a cut-off last line stay inside the frame.
TEST_F(RendererTest, LabelsDrawTheirRunsAlignedWrappedAndTruncatedInsideTheirFrame) {
    auto r = root(300, 200);
    ui::AttributedString text("价格 ￥98");
    // Ranges are a start and a length in characters, not bytes: 0, 2 is 价格 and 3, 3 is ￥98, with
    // the space at 2 between them.
    text.setColor(Color::fromHex(0x0000FF), 0, 2);
    text.setColor(Color::red(), 3, 3);
    auto price = std::make_shared<ui::Label>(Rect{0, 10, 300, 30});
    price->setAttributedText(text);
    price->setFont(ui::Font::system(20));
    price->setTextAlignment(ui::TextAlignment::Right);
    auto wrapped = std::make_shared<ui::Label>(Rect{20, 60, 120, 60});
    wrapped->setText("一个很长很长的游戏名字需要换行才能放得下并且还会被截断");
    wrapped->setFont(ui::Font::system(15));
    wrapped->setTextColor(Color::black());
    wrapped->setNumberOfLines(2);
    r->addSubview(price);
    r->addSubview(wrapped);
    Shot s(*r, 2, true);
    auto redInk = [](const Px& p) { return p.r > 200 && p.g < 90 && p.b < 90; };
    auto blueInk = [](const Px& p) { return p.b > 200 && p.r < 90 && p.g < 90; };
    auto dark = [](const Px& p) { return p.r < 128 && p.g < 128 && p.b < 128; };
    // The label is 300 wide and the text much shorter than half of that, so right alignment puts
    // both colours in the right half and leaves the left half empty.
    EXPECT_GT(s.count({150, 10, 150, 30}, redInk), 20);
    EXPECT_GT(s.count({150, 10, 150, 30}, blueInk), 20);
    EXPECT_EQ(s.count({0, 10, 150, 30}, redInk) + s.count({0, 10, 150, 30}, blueInk), 0);  // right-aligned
    // Two lines of ink, none beside or below the frame.
    EXPECT_GT(s.count({20, 60, 120, 30}, dark), 40);
    EXPECT_GT(s.count({20, 90, 120, 30}, dark), 40);
    // The regions start at the wrapped label's right edge, x 140, and its bottom edge, y 120. The
    // price label ends at y 40 and stays out of both.
    EXPECT_EQ(s.count({140, 50, 160, 150}, dark) + s.count({0, 120, 300, 80}, dark), 0);
}

// A label keeps its layout from frame to frame: any change to what it shows must draw as a label
// made with the new values would, never the kept text.
TEST_F(RendererTest, ALabelChangedBetweenFramesDrawsAsANewLabelWould) {
    using Change = std::function<void(ui::Label&)>;
    // One line cut short, so every change shows (a short text where the alignment is changed).
    const std::string title = "游戏名字 Game title";
    // The same characters as the title, so the colour of the first four is all that differs from
    // the plain text.
    ui::AttributedString coloured(title);
    coloured.setColor(Color::red(), 0, 4);
    const Change none = [](ui::Label&) {};
    // The first step prepares the label before it is first drawn; the second is the change under
    // test, made once a layout has been kept.
    struct Case {
        const char* what;
        Change before, change;
    };
    // Preparation is given where the change would not show by itself. A smaller minimum scale, for
    // instance, matters only once shrinking is on. The text of the same length differs in one
    // character, so comparing lengths would not notice it.
    const std::vector<Case> cases = {
        {"text", none, [](ui::Label& l) { l.setText("另一个名字 Other"); }},
        {"text of the same length", none, [](ui::Label& l) { l.setText("游戏名称 Game title"); }},
        {"attributed text", none, [&](ui::Label& l) { l.setAttributedText(coloured); }},
        {"plain text again", [&](ui::Label& l) { l.setAttributedText(coloured); },
         [&](ui::Label& l) { l.setText(title); }},
        {"font", none, [](ui::Label& l) { l.setFont(ui::Font::boldSystem(18)); }},
        {"colour", none, [](ui::Label& l) { l.setTextColor(Color::fromHex(0x0000FF)); }},
        {"narrower", none, [](ui::Label& l) { l.setSize({70, 40}); }},
        {"wider", none, [](ui::Label& l) { l.setSize({200, 40}); }},
        {"lower, wrapping", [](ui::Label& l) { l.setNumberOfLines(0); }, [](ui::Label& l) { l.setSize({120, 20}); }},
        {"alignment", [](ui::Label& l) { l.setText("短"); },
         [](ui::Label& l) { l.setTextAlignment(ui::TextAlignment::Center); }},
        {"lines", [](ui::Label& l) { l.setLineBreakMode(ui::LineBreakMode::WordWrap); },
         [](ui::Label& l) { l.setNumberOfLines(0); }},
        {"line breaks", none, [](ui::Label& l) { l.setLineBreakMode(ui::LineBreakMode::TruncateHead); }},
        {"shrinks to fit", none, [](ui::Label& l) { l.setAdjustsFontSizeToFitWidth(true); }},
        {"shrinks less", [](ui::Label& l) { l.setAdjustsFontSizeToFitWidth(true); },
         [](ui::Label& l) { l.setMinimumScaleFactor(0.95); }},
    };
    auto make = [&](const Case& c) {
        auto l = std::make_shared<ui::Label>(Rect{10, 10, 120, 40});
        l->setText(title);
        l->setFont(ui::Font::system(15));
        c.before(*l);
        return l;
    };
    // The label is taken out of its root afterwards so that the same object, with whatever it
    // kept, can go into the next one. The root is 240 wide, room for the widest case: 10 plus 200.
    auto draw = [](const std::shared_ptr<ui::Label>& l) {
        auto r = root(240, 60);
        r->addSubview(l);
        Shot s(*r, 2, true);
        l->removeFromSuperview();
        return s.img->pixels;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto kept = make(c);
        // This first drawing is what gives the label a layout to keep; without it the change would
        // have nothing stale to run into.
        const auto before = draw(kept);
        EXPECT_EQ(draw(kept), before);  // drawn again from what it kept
        c.change(*kept);
        auto fresh = make(c);
        c.change(*fresh);
        const auto after = draw(kept);
        EXPECT_EQ(after, draw(fresh));
        // Guards the comparison above: a change that left no visible mark would match the new
        // label even if the kept text had been drawn.
        EXPECT_NE(after, before);
    }
}

// Only labels a recent frame drew keep their layouts.
TEST_F(RendererTest, LabelsOffTheScreenLetTheirLayoutsGo) {
    ui::Application::shared().reset();
    // The number of kept layouts is counted over the whole process, so what earlier tests left
    // must go before exact counts can be expected.
    Renderer::dropKeptFrames();
    auto window = ui::Window::create();
    window->makeKeyAndVisible();
    std::vector<std::shared_ptr<ui::Label>> labels;
    for (int i = 0; i < 20; ++i) {
        auto l = std::make_shared<ui::Label>(Rect{10, 100 + 20.0 * i, 200, 20});
        l->setText("第 " + std::to_string(i) + " 行");
        window->addSubview(l);
        labels.push_back(l);
    }
    cairo_surface_destroy(Renderer::renderScreen(1));
    EXPECT_EQ(ui::Label::keptLayouts(), 20u);
    // The vector still owns these fifteen, so their layouts have to go because they are no longer
    // drawn, not because the labels are destroyed.
    for (int i = 0; i < 15; ++i) labels[i]->removeFromSuperview();
    // Two frames pass without the fifteen, so neither the latest frame nor the one before it drew
    // them.
    cairo_surface_destroy(Renderer::renderScreen(1));
    cairo_surface_destroy(Renderer::renderScreen(1));
    EXPECT_EQ(ui::Label::keptLayouts(), 5u);
    // Held on its own, then dropped from the vector and the window, so that reset() lets go of the
    // last reference. The count must fall from 5 to 4 with no frame drawn in between.
    auto last = labels.back();  // a label that goes takes its layout along
    labels.pop_back();
    last->removeFromSuperview();
    last.reset();
    EXPECT_EQ(ui::Label::keptLayouts(), 4u);
    // Four labels are still in the window, yet their layouts go as well.
    Renderer::dropKeptFrames();
    EXPECT_EQ(ui::Label::keptLayouts(), 0u);
    window.reset();
    ui::Application::shared().reset();
}

// A view whose opaque, square background fills the screen hides all drawn before it: that is left
// out. Anything that lets some of it show (a fade, a corner, a transform, a gap, a clip) keeps it.
TEST_F(RendererTest, ViewsUnderAnOpaqueViewFillingTheScreenAreLeftOut) {
    struct Probe : ui::View {
        using ui::View::View;
    };
    int calls = 0;
    // Counting calls shows whether the probe was left out. Pixels could not: under an opaque page
    // it is invisible whether or not it was drawn.
    Renderer::addDrawer<Probe>([&](cairo_t* cr, ui::View& v, const DrawContext&) {
        ++calls;
        Renderer::setColor(cr, Color::red());
        cairo_rectangle(cr, 0, 0, v.bounds().width(), v.bounds().height());
        cairo_fill(cr);
    });
    using Set = std::function<void(ui::View& holder, ui::View& page)>;
    struct Case {
        const char* what;
        Set set;
        bool hidden;  // the probe under the page is left out
    };
    // Sizes are taken from the screen, since half a point more or less decides whether it is
    // filled.
    const double W = ui::Screen::width(), H = ui::Screen::height();
    // The first three cases still cover the screen; the others each break one condition. A page at
    // x 0.5 leaves a strip on the left, one pixel wide at scale 2, and a holder scrolled by 10
    // moves the page up and bares the bottom 10 points.
    const std::vector<Case> cases = {
        {"an opaque page", [](ui::View&, ui::View&) {}, true},
        {"a page past the edges", [&](ui::View&, ui::View& p) { p.setFrame({-10, -10, W + 20, H + 20}); }, true},
        {"a clipping holder the screen's size", [](ui::View& h, ui::View&) { h.setClipsToBounds(true); }, true},
        {"a page half a point off", [&](ui::View&, ui::View& p) { p.setFrame({0.5, 0, W, H}); }, false},
        {"a translucent background", [](ui::View&, ui::View& p) { p.setBackgroundColor(Color::white(0.9)); }, false},
        {"a faded page", [](ui::View&, ui::View& p) { p.setAlpha(0.5); }, false},
        {"a faded holder", [](ui::View& h, ui::View&) { h.setAlpha(0.5); }, false},
        {"rounded corners", [](ui::View&, ui::View& p) { p.setCornerRadius(8); }, false},
        {"a transform", [](ui::View&, ui::View& p) { p.setTransform(ui::Transform::scale(0.9, 0.9)); }, false},
        {"a hidden page", [](ui::View&, ui::View& p) { p.setHidden(true); }, false},
        {"a clipping holder shorter than the screen", [&](ui::View& h, ui::View&) {
             // The page keeps its full height here; it is the holder's clip that cuts off the last
             // 10 points.
             h.setClipsToBounds(true);
             h.setFrame({0, 0, W, H - 10});
         }, false},
        {"a scrolled holder", [](ui::View& h, ui::View&) { h.setBoundsOrigin({0, 10}); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty application, so the window of the case before is not on
        // the screen too.
        ui::Application::shared().reset();
        auto window = ui::Window::create();
        window->makeKeyAndVisible();
        // Added first, so it lies under the holder and its page.
        window->addSubview(std::make_shared<Probe>(Rect{20, 100, 100, 100}));
        auto holder = std::make_shared<ui::View>(Rect{0, 0, W, H});
        auto page = box({0, 0, W, H}, Color::white());
        holder->addSubview(page);
        window->addSubview(holder);
        c.set(*holder, *page);
        // The counter runs on from case to case, so it is cleared just before the screen is drawn.
        calls = 0;
        Shot s = Shot::screen(2);
        EXPECT_EQ(calls == 0, c.hidden);
        // (70, 150) is the middle of the probe, which must show the page's white. In the other
        // cases the look depends on the change, so only the call is checked.
        if (c.hidden) EXPECT_TRUE(pixeltest::white(s.at(70, 150)));
    }
    ui::Application::shared().reset();
}
