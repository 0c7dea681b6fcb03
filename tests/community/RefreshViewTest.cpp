// The pull-down spinner of the ranking boards as a state machine on the virtual clock.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "community/RefreshView.h"
#include "platform/foundation/MainLoop.h"
#include "platform/ui/Screen.h"

namespace {

// Feeds drag distances and releases to one spinner and reads back its style, frame, picture
// transform and the number of loads started. Every report goes through contentOffsetY with the
// distance, whether the finger is still down, and the load callback. The main loop's clock moves
// only when a test advances it, so each animation can be read at a chosen moment. The loop is
// shared by the whole process and is therefore reset both before and after a test.
class RefreshViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        foundation::MainLoop::main().reset(true);
        ui::Screen::setProfile(ui::DeviceProfile::notched());
        spinner = RefreshView::create({172.5, 98, 30, 30});
        // The distances in the tests are chosen around this threshold: 100 is enough, 99 is not.
        spinner->refreshOffset = 100;
    }
    void TearDown() override { foundation::MainLoop::main().reset(true); }
    static void advance(double s) { foundation::MainLoop::main().advance(s); }
    // A pull: the distances while dragging, then one report after the release.
    void pull(std::initializer_list<double> distances, double releasedAt) {
        for (double d : distances) spinner->contentOffsetY(d, true, load);
        spinner->contentOffsetY(releasedAt, false, load);
    }
    std::shared_ptr<RefreshView> spinner;
    int loads = 0;
    std::function<void()> load = [this] { ++loads; };
};

TEST_F(RefreshViewTest, ReleasesStartALoadOnlyFromTheReadyState) {
    struct Case {
        const char* name;
        std::vector<double> dragged;
        double released;
        long style;
        int loads;
    };
    const Case cases[] = {
        {"exactly 100", {40, 100}, 100, RefreshView::Loading, 1},
        {"99", {40, 99}, 99, RefreshView::Idle, 0},
        {"past 100 and back to 60", {50, 120, 60}, 60, RefreshView::Idle, 0},
        {"a pull upwards", {-30}, -30, RefreshView::Idle, 0},
    };
    for (const auto& c : cases) {
        // A new spinner for every case, since the first case leaves its own in Loading. SetUp does
        // not touch the load counter, so that is cleared separately.
        SetUp();
        loads = 0;
        for (double d : c.dragged) spinner->contentOffsetY(d, true, load);
        spinner->contentOffsetY(c.released, false, load);
        EXPECT_EQ(spinner->refreshStyle, c.style) << c.name;
        EXPECT_EQ(loads, c.loads) << c.name;
        EXPECT_EQ(spinner->isSpinning(), c.loads > 0) << c.name;
    }
}

TEST_F(RefreshViewTest, FollowsThePullAndTurnsOverWhenReady) {
    spinner->contentOffsetY(60, true, load);
    // A pull of 60 less the height of 30 puts the top at y = 30.
    EXPECT_EQ(spinner->frame(), (ui::Rect{172.5, 30, 30, 30}));  // its bottom edge at the pull
    spinner->contentOffsetY(100, true, load);
    EXPECT_EQ(spinner->refreshStyle, RefreshView::Ready);
    advance(0.25);
    // Half a turn sends (1, 0) to (-1, 0), so the x of the turned point tells the angle.
    EXPECT_NEAR(spinner->imgView->transform().apply(ui::Point{1, 0}).x, -1, 1e-6);  // half a turn
    spinner->contentOffsetY(99, true, load);
    EXPECT_EQ(spinner->refreshStyle, RefreshView::Idle);
    advance(0.25);
    EXPECT_NEAR(spinner->imgView->transform().apply(ui::Point{1, 0}).x, 1, 1e-6);
    // A pull upwards leaves it where it was.
    const ui::Rect before = spinner->frame();
    spinner->contentOffsetY(-20, true, load);
    EXPECT_EQ(spinner->frame(), before);
}

TEST_F(RefreshViewTest, WhileLoadingItStaysAndASecondPullLoadsNothing) {
    pull({100}, 100);
    ASSERT_EQ(loads, 1);
    advance(0.3);
    EXPECT_EQ(spinner->frame(), spinner->loadFrame);
    pull({20, 150}, 150);
    EXPECT_EQ(spinner->frame(), spinner->loadFrame);
    EXPECT_EQ(loads, 1);
    // Spinning: the picture turns with the clock, a full turn in 0.7 s.
    const double t0 = foundation::MainLoop::main().now();
    (void)t0;
    advance(0.7 / 4);
    // If the turn began at the release, 0.3 + 0.175 = 0.475 s have passed, about 0.68 of a turn,
    // where the sine is about -0.90. The absolute value makes the direction of the turn
    // irrelevant.
    EXPECT_NEAR(std::abs(spinner->imgView->transform().apply(ui::Point{1, 0}).y), 1, 0.25);
}

TEST_F(RefreshViewTest, RemovingFadesThenParksAboveTheTop) {
    spinner->removeAnimation();  // idle: nothing
    EXPECT_EQ(spinner->alpha(), 1);
    EXPECT_EQ(spinner->frame(), (ui::Rect{172.5, 98, 30, 30}));

    spinner->setRefreshStyle(RefreshView::Loading);
    int started = 0;
    spinner->startAnimation([&] { ++started; });
    spinner->startAnimation([&] { ++started; });  // already turning
    EXPECT_EQ(started, 1);
    spinner->removeAnimation();
    advance(0.35);
    EXPECT_GT(spinner->presentationAlpha(), 0.1);
    EXPECT_LT(spinner->presentationAlpha(), 0.9);
    // 0.75 s after the call the fade is over. Alpha must be back at 1, or the next pull would move
    // an invisible spinner.
    advance(0.4);
    EXPECT_FALSE(spinner->isSpinning());
    EXPECT_EQ(spinner->alpha(), 1);
    EXPECT_EQ(spinner->refreshStyle, RefreshView::Idle);
    EXPECT_EQ(spinner->frame(), (ui::Rect{(375 - 30) / 2.0, -30, 30, 30}));
}

}  // namespace
