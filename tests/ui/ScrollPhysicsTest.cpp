/*
 * Tests the scrolling model on its own, with no views: finger positions and a release velocity go
 * in, the main loop is stepped by hand, and the offset and listener calls are read back. Positions
 * given to dragTo are totals since beginDrag, not steps, and run opposite to the offset, so a
 * finger at -100 gives an offset of 100. The resting range on an axis is 0 to content size minus
 * viewport size, which is why both sizes are set before a drag.
 */
#include <gtest/gtest.h>

#include "platform/foundation/MainLoop.h"
#include "platform/ui/ScrollPhysics.h"

using foundation::MainLoop;
using ui::ScrollPhysics;
using Vec = ScrollPhysics::Vec;

class ScrollPhysicsTest : public ::testing::Test {
protected:
    // The main loop is shared by the whole process, so it is reset on both sides to keep one
    // test's pending timers out of the next.
    void SetUp() override { MainLoop::main().reset(true); }
    void TearDown() override { MainLoop::main().reset(true); }
};

TEST_F(ScrollPhysicsTest, FlingDeceleratesAndStops) {
    ScrollPhysics p;
    p.setViewport(375, 600);
    p.setContentSize(375, 20000);
    int scrolls = 0, ends = 0;
    bool willDecelerate = false;
    p.listener.didScroll = [&] { ++scrolls; };
    p.listener.didEndDragging = [&](bool d) { willDecelerate = d; };
    p.listener.didEndDecelerating = [&] { ++ends; };
    p.beginDrag();
    p.dragTo({0, -100});
    EXPECT_DOUBLE_EQ(p.offset().y, 100);  // the content follows the finger
    p.endDrag({0, -2000});
    EXPECT_TRUE(willDecelerate);
    EXPECT_TRUE(p.isDecelerating());
    double last = p.offset().y, firstStep = 0;
    MainLoop::main().advance(0.1);
    firstStep = p.offset().y - last;
    EXPECT_GT(firstStep, 0);
    last = p.offset().y;
    MainLoop::main().advance(0.1);
    EXPECT_LT(p.offset().y - last, firstStep);  // slower and slower
    MainLoop::main().advance(10);
    EXPECT_FALSE(p.isDecelerating());
    EXPECT_EQ(ends, 1);
    // Keeping 13.5% a second means decay by e to the power -2t, so the glide covers velocity / 2:
    // 100 + 2000 / 2 = 1100.
    EXPECT_NEAR(p.offset().y, 100 + 2000 / 2.0, 5);  // the normal rate keeps about 13.5% a second
    int before = scrolls;
    MainLoop::main().advance(1);
    // Once at rest, the model must stop reporting scrolls even though time moves on.
    EXPECT_EQ(scrolls, before);
}

TEST_F(ScrollPhysicsTest, FlingStopsAtTheEndAndDragRubberBands) {
    ScrollPhysics p;
    p.setViewport(375, 600);
    p.setContentSize(375, 1000);
    p.beginDrag();
    p.dragTo({0, 100});  // pull down past the top
    EXPECT_LT(p.offset().y, 0);
    EXPECT_GT(p.offset().y, -100);  // less than the finger moved
    p.endDrag({0, 0});
    MainLoop::main().advance(1);
    EXPECT_DOUBLE_EQ(p.offset().y, 0);  // back to the edge

    p.beginDrag();
    p.dragTo({0, -50});
    p.endDrag({0, -5000});
    MainLoop::main().advance(5);
    // The fling has speed for far more, but the range ends at 1000 - 600 = 400 and the offset
    // settles there.
    EXPECT_DOUBLE_EQ(p.offset().y, 400);

    // The offset is already at the end from the step before, so without bouncing a further pull
    // must not move it at all.
    p.bounces = false;
    p.beginDrag();
    p.dragTo({0, -300});
    EXPECT_DOUBLE_EQ(p.offset().y, 400);
}

TEST_F(ScrollPhysicsTest, PagingSnapsToAPage) {
    // A slow release goes to the nearest page, with the border at 375 / 2 = 187.5: a drag of 100
    // falls back, 200 moves on. A fast one follows the finger's direction, so 50 points at -800
    // reach page 1 and at 800 return to page 0.
    struct Case {
        double drag, velocity, page;
    } cases[] = {{-100, 0, 0}, {-200, 0, 1}, {-50, -800, 1}, {-50, 800, 0}, {-250, 0, 1}};
    for (auto& c : cases) {
        ScrollPhysics p;
        p.pagingEnabled = true;
        p.setViewport(375, 600);
        p.setContentSize(375 * 3, 600);
        int ends = 0;
        p.listener.didEndDecelerating = [&] { ++ends; };
        p.beginDrag();
        p.dragTo({c.drag, 0});
        p.endDrag({c.velocity, 0});
        MainLoop::main().advance(1);
        EXPECT_DOUBLE_EQ(p.offset().x, c.page * 375) << c.drag << " " << c.velocity;
        // The end is reported once even when the finger lets go with no velocity.
        EXPECT_EQ(ends, 1);
    }
}

TEST_F(ScrollPhysicsTest, WillEndDraggingMovesTheTarget) {
    ScrollPhysics p;
    p.setViewport(375, 600);
    p.setContentSize(375, 5000);
    Vec seenVelocity;
    // The velocity arrives in the offset's direction, so the finger's -1500 is seen as 1500. Left
    // alone, the fling would run to about 40 + 1500 / 2 = 790; writing to the target ends it at
    // 250.
    p.listener.willEndDragging = [&](Vec v, Vec& target) {
        seenVelocity = v;
        target.y = 250;
    };
    p.beginDrag();
    p.dragTo({0, -40});
    p.endDrag({0, -1500});
    EXPECT_DOUBLE_EQ(seenVelocity.y, 1500);
    MainLoop::main().advance(5);
    EXPECT_DOUBLE_EQ(p.offset().y, 250);
}

TEST_F(ScrollPhysicsTest, DirectionLockKeepsOneAxis) {
    ScrollPhysics p;
    p.directionalLock = true;
    p.setViewport(300, 300);
    p.setContentSize(900, 900);
    p.beginDrag();
    // The first move is mostly sideways, which fixes the axis for the whole drag; the 30 points of
    // height in the next move are dropped.
    p.dragTo({-20, -4});
    p.dragTo({-60, -30});
    EXPECT_DOUBLE_EQ(p.offset().x, 60);
    EXPECT_DOUBLE_EQ(p.offset().y, 0);
}

TEST_F(ScrollPhysicsTest, AnimatedOffsetReportsStepsThenTheEnd) {
    ScrollPhysics p;
    p.setViewport(375, 600);
    p.setContentSize(375, 5000);
    std::vector<double> steps;
    int ends = 0;
    p.listener.didScroll = [&] { steps.push_back(p.offset().y); };
    p.listener.didEndScrollingAnimation = [&] { ++ends; };
    p.setOffset({0, 900}, true);
    MainLoop::main().advance(1);
    // Several steps prove that the offset was animated and not set in one jump; the sorted check
    // rules out overshoot.
    ASSERT_GT(steps.size(), 5u);
    EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end()));
    EXPECT_DOUBLE_EQ(steps.back(), 900);
    EXPECT_EQ(ends, 1);
    p.setOffset({0, -500});  // outside the range and left there
    EXPECT_DOUBLE_EQ(p.offset().y, -500);
}

TEST_F(ScrollPhysicsTest, PinningDuringADragKeepsTheDrag) {
    ScrollPhysics p;
    p.setViewport(375, 600);
    p.setContentSize(375, 5000);
    // Setting the offset here may call this listener again; that ends at once because 270 is not
    // above 270.
    p.listener.didScroll = [&] {
        if (p.offset().y > 270) p.setOffset({0, 270});
    };
    p.beginDrag();
    p.dragTo({0, -400});
    EXPECT_DOUBLE_EQ(p.offset().y, 270);
    EXPECT_TRUE(p.isDragging());
    // Pinning moves the drag's starting point too: the offset is 270 - 100 = 170. Measured from
    // the original start it would be 300 and get pinned to 270 again.
    p.dragTo({0, -300});  // the finger comes back 100 points
    EXPECT_DOUBLE_EQ(p.offset().y, 170);
}
