/*
 * Checks how a view tree finds the view under a touch, converts points between views and keeps its
 * children in order. The tests hang small trees on the fixture's window and ask the window, so the
 * points given to hitTest are window coordinates. Frames are relative to the parent, and expected
 * values come from adding those offsets up.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using namespace ui;

using ViewTest = UiFixture;

TEST_F(ViewTest, HitTestFindsDeepestTouchableView) {
    // In window coordinates box covers 10 to 210, inner 30 to 80, and label 110 to 160 across and
    // 110 to 130 down.
    auto box = std::make_shared<View>(Rect{10, 10, 200, 200});
    auto inner = std::make_shared<View>(Rect{20, 20, 50, 50});
    auto label = std::make_shared<Label>(Rect{100, 100, 50, 20});
    window->addSubview(box);
    box->addSubview(inner);
    box->addSubview(label);
    EXPECT_EQ(window->hitTest({35, 35}), inner);
    // Labels take no touches: the touch goes to the view behind.
    EXPECT_EQ(window->hitTest({115, 115}), box);
    label->setUserInteractionEnabled(true);
    EXPECT_EQ(window->hitTest({115, 115}), label);
    // Hidden and transparent views are skipped.
    inner->setHidden(true);
    EXPECT_EQ(window->hitTest({35, 35}), box);
    // Shown again first, so that the zero alpha alone explains the next miss.
    inner->setHidden(false);
    inner->setAlpha(0);
    EXPECT_EQ(window->hitTest({35, 35}), box);
    // A disabled parent takes its children out too.
    box->setUserInteractionEnabled(false);
    // The label's own flag is still on, yet its disabled parent keeps it from being found.
    EXPECT_EQ(window->hitTest({115, 115}), window);
}

TEST_F(ViewTest, ChildOutsideParentIsDrawnButNotHitUnlessParentClaimsIt) {
    struct Bar : View {
        using View::View;
        std::shared_ptr<View> raised;
        // The point arrives in the bar's own coordinates. The raised view is tried before the base
        // search, which would reject a point outside the bar; this shortcut also skips the base's
        // hidden check, so it repeats that check itself.
        ViewPtr hitTest(Point p) override {
            if (!isHidden() && raised) {
                Point local = convertPointTo(p, raised.get());
                if (raised->pointInside(local)) return raised;
            }
            return View::hitTest(p);
        }
    };
    // The bar starts at y 729, so the button's top is at 729 - 16 = 713. A touch at y 720 is above
    // the bar but 7 points into the button.
    auto bar = std::make_shared<Bar>(Rect{0, 729, 375, 83});
    auto button = std::make_shared<Button>(Rect{155, -16, 65, 65});  // rises above the bar
    bar->raised = button;
    bar->addSubview(button);
    window->addSubview(bar);
    EXPECT_EQ(window->hitTest({187, 720}), button);
    bar->setHidden(true);
    EXPECT_EQ(window->hitTest({187, 720}), window);
    // A plain parent does not pass on points outside itself.
    auto plain = std::make_shared<View>(Rect{0, 0, 100, 100});
    // Covers 90 to 130: (95, 95) lies in both views, (120, 120) in the child only.
    auto child = std::make_shared<View>(Rect{90, 90, 40, 40});
    plain->addSubview(child);
    window->addSubview(plain);
    EXPECT_EQ(window->hitTest({95, 95}), child);
    EXPECT_EQ(window->hitTest({120, 120}), window);
}

TEST_F(ViewTest, PointConversionFollowsFramesBoundsAndTransforms) {
    auto a = std::make_shared<View>(Rect{10, 20, 100, 100});
    auto b = std::make_shared<View>(Rect{5, 5, 50, 50});
    window->addSubview(a);
    a->addSubview(b);
    // Each level adds its origin: x is 1 + 5 + 10 = 16 and y is 1 + 5 + 20 = 26.
    EXPECT_EQ(b->convertPointTo({1, 1}, nullptr), (Point{16, 26}));
    EXPECT_EQ(b->convertPointFrom({16, 26}, nullptr), (Point{1, 1}));
    a->setBoundsOrigin({0, 30});  // scrolled down 30
    EXPECT_EQ(b->convertPointTo({1, 1}, nullptr), (Point{16, -4}));
    a->setBoundsOrigin({0, 0});
    b->setTransform(Transform::scale(2, 2));  // about its centre (30, 30) in a
    Point p = b->convertPointTo({0, 0}, a.get());
    EXPECT_DOUBLE_EQ(p.x, -20);
    EXPECT_DOUBLE_EQ(p.y, -20);
    // In a the point is (58, 58): past b's plain edge at 55, but within the doubled square, which
    // runs from -20 to 80.
    EXPECT_EQ(window->hitTest({10 + 58, 20 + 58}), b);  // inside the scaled-up square only
}

TEST_F(ViewTest, SubviewOrderAndTags) {
    auto a = std::make_shared<View>(), b = std::make_shared<View>(), c = std::make_shared<View>();
    window->addSubview(a);
    window->addSubview(b);
    window->insertSubviewBelow(c, a);
    ASSERT_EQ(window->subviews().size(), 3u);
    EXPECT_EQ(window->subviews()[0], c);
    window->bringSubviewToFront(c);
    EXPECT_EQ(window->subviews().back(), c);
    // Both views are already children, so a moves instead of appearing twice: a, b, c becomes b,
    // a, c.
    window->insertSubviewAbove(a, b);
    EXPECT_EQ(window->subviews()[1], a);
    b->setTag(1000);
    auto deep = std::make_shared<View>();
    deep->setTag(7);
    b->addSubview(deep);
    EXPECT_EQ(window->viewWithTag(1000), b);
    EXPECT_EQ(window->viewWithTag(7), deep);
    deep->removeFromSuperview();
    EXPECT_EQ(window->viewWithTag(7), nullptr);
    EXPECT_EQ(deep->superview(), nullptr);
}

TEST_F(ViewTest, ClassNamesHaveNoNamespace) {
    struct GameCell : View {};
    EXPECT_EQ(std::make_shared<Label>()->className(), "Label");
    // The printed name of a type local to a function can carry extra text, so it only has to
    // contain the class name.
    EXPECT_NE(std::make_shared<GameCell>()->className().find("GameCell"), std::string::npos);
}
