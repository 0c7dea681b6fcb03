/*
 * Checks where a remark bubble lands beside a row, how its pointer is drawn and how a long text
 * changes its size. The tests show a bubble on the fixture's 812-high host, then read subview 0 as
 * the pointer and subview 1 as the label, so they depend on that order. Each bubble is closed, by
 * a tap or by dismiss, before the next one is shown, because the bubbles of a test share one host.
 */
#include <cstdlib>

#include "KitViewsFixture.h"
#include "kit/RemarkBubble.h"
#include "platform/ui/ImageView.h"
#include "platform/render/PackageImages.h"
#include "platform/ui/Label.h"
#include "render/Shot.h"

using ui::Automation;

class RemarkBubbleTest : public KitViewsFixture {};

// The limit is exclusive: a row top of 562 still gives 562 + 30 = 592, while 563 flips the bubble
// to 563 - 30 = 533.
TEST_F(RemarkBubbleTest, UnderTheRowOrAboveItInTheLowest250Points) {
    struct Case {
        double rowTop;
        bool above;
        double bubbleY;
    };
    // H = 812: above once the row's top is past 562.
    for (Case c : {Case{100, false, 130}, Case{562, false, 592}, Case{563, true, 533}, Case{760, true, 730}}) {
        SCOPED_TRACE(c.rowTop);
        auto bubble = RemarkBubble::show(host(), c.rowTop, "备注");
        EXPECT_EQ(bubble->isAbove(), c.above);
        EXPECT_EQ(bubble->frame().minY(), c.bubbleY);
        EXPECT_EQ(bubble->frame().height(), 45);  // a one-line text: 40 high, and 5 for the pointer
        auto pointer = std::dynamic_pointer_cast<ui::ImageView>(bubble->subviews()[0]);
        auto label = std::dynamic_pointer_cast<ui::Label>(bubble->subviews()[1]);
        ASSERT_TRUE(pointer && label);
        EXPECT_EQ(pointer->displayedImageNames().front(), c.above ? "bt_bubble_down" : "bt_bubble_up");
        // The pointer's left side is 30 in from the 375-wide host's right edge. Above the row it
        // hangs under the 40-high label; below the row it comes first and pushes the label down by
        // 5.
        EXPECT_EQ(pointer->frame(), (ui::Rect{345, c.above ? 40.0 : 0.0, 10, 5}));
        EXPECT_EQ(label->frame().minY(), c.above ? 0 : 5);
        EXPECT_DOUBLE_EQ(label->frame().maxX(), 365);  // 10 before the right edge
        EXPECT_TRUE(Automation::isTextShown("备注"));
        Automation::tap(label);  // any tap closes it
        EXPECT_FALSE(Automation::isTextShown("备注"));
        EXPECT_EQ(bubble->mask(), nullptr);
        EXPECT_EQ(belowTaps, 0);
    }
}

TEST_F(RemarkBubbleTest, ThePointerIsATriangleOfTheBubblesGroundTowardsTheRow) {
    // The bubble's ground, 0xFFE6BC, with room for antialiased edges.
    auto ground = [](const pixeltest::Px& p) {
        return p.a > 200 && std::abs(p.r - 0xFF) < 12 && std::abs(p.g - 0xE6) < 12 && std::abs(p.b - 0xBC) < 12;
    };
    auto clear = [](const pixeltest::Px& p) { return p.a < 40; };
    render::PackageImages::install();  // the package's own drawings, as the app draws them
    for (bool above : {false, true}) {
        SCOPED_TRACE(above);
        auto bubble = RemarkBubble::show(host(), above ? 700 : 100, "备注");
        ASSERT_EQ(bubble->isAbove(), above);
        auto pointer = std::dynamic_pointer_cast<ui::ImageView>(bubble->subviews()[0]);
        ASSERT_TRUE(pointer);
        pixeltest::Shot shot(*bubble, 4);
        const ui::Rect p = pointer->frame();
        // Its base runs along the label's edge, its tip in the middle towards the row: the corners on
        // the row's side stay clear.
        const double base = above ? p.minY() + 0.4 : p.maxY() - 0.4, tip = above ? p.maxY() - 0.6 : p.minY() + 0.6;
        auto show = [](const pixeltest::Px& x) {
            return std::to_string(x.a) + "/" + std::to_string(x.r) + "," + std::to_string(x.g) + "," + std::to_string(x.b);
        };
        // With the bubble below the row the pointer spans y 0 to 5, so base is 4.6 and tip is 0.6.
        // At 4.6 the triangle is about 9.2 wide and covers 1.5 to 8.5; at 0.6 it is about 1.2 wide
        // and leaves 0.5 and 9.5 empty.
        for (double dx : {1.5, 5.0, 8.5}) {
            EXPECT_TRUE(ground(shot.at(p.minX() + dx, base))) << "base " << dx << " " << show(shot.at(p.minX() + dx, base));
        }
        EXPECT_TRUE(ground(shot.at(p.midX(), tip))) << show(shot.at(p.midX(), tip));
        EXPECT_TRUE(clear(shot.at(p.minX() + 0.5, tip)));
        EXPECT_TRUE(clear(shot.at(p.maxX() - 0.5, tip)));
        bubble->dismiss();
    }
}

TEST_F(RemarkBubbleTest, LongRemarkWrapsAndGrowsTheBubble) {
    RemarkBubble::Options o;
    // Measured from the right edge to the pointer's left side: 375 - 50 = 325.
    o.pointerRight = 50;
    std::string text;
    for (int i = 0; i < 60; ++i) text += "长";
    auto bubble = RemarkBubble::show(host(), 200, text, o);
    auto pointer = bubble->subviews()[0];
    auto label = bubble->subviews()[1];
    EXPECT_EQ(pointer->frame().minX(), 325);
    EXPECT_GT(label->frame().height(), 40);
    // The width is capped at 345, so the rest of the text has to go into height.
    EXPECT_LE(label->frame().width(), 375 - 40 + 10);
    EXPECT_EQ(bubble->frame().height(), label->frame().height() + 5);
    Automation::tapAt({20, 300});
    EXPECT_EQ(bubble->superview(), nullptr);
}
