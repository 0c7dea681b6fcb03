/*
 * Checks the layout arithmetic alone, without a window or cells. Each test sets sizes, gaps and
 * insets, calls prepare() with the view's size and the item count of each section, and then
 * queries frames, hit tests and content size. Anything changed after prepare() is outside what
 * these tests cover.
 */
#include <gtest/gtest.h>

#include "platform/ui/FlowLayout.h"

using ui::FlowLayout;
using ui::IndexPath;
using ui::Rect;

TEST(FlowLayoutTest, VerticalRowsSpreadFullLines) {
    // A photo grid: 4 per row in 355 points, items (355/4 - 10) square, insets 10, 3, 0, 7.
    FlowLayout l;
    // 78.75 points. Four items, three gaps of 10 and insets of 3 and 7 add up to exactly 355.
    double side = 355.0 / 4 - 10;
    l.itemSize = {side, side};
    l.minimumInteritemSpacing = 10;
    l.minimumLineSpacing = 10;
    l.sectionInset = {10, 3, 0, 7};
    l.prepare({355, 300}, {6});
    EXPECT_EQ(l.frameForItem({0, 0}), Rect(3, 10, side, side));
    EXPECT_NEAR(l.frameForItem({0, 3}).maxX(), 355 - 7, 1e-9);  // a full line reaches the right inset
    EXPECT_DOUBLE_EQ(l.frameForItem({0, 4}).y(), 10 + side + 10);
    EXPECT_DOUBLE_EQ(l.frameForItem({0, 5}).x(), 3 + side + 10);  // the last line keeps the minimum gap
    EXPECT_DOUBLE_EQ(l.contentSize().height, 10 + 2 * side + 10);
    EXPECT_EQ(l.itemAt({5, 12}), (IndexPath{0, 0}));
    // The strip ends at y 20 and the second row starts at 98.75, so only the first four items meet
    // it.
    EXPECT_EQ(l.itemsIn(Rect(0, 0, 355, 20)).size(), 4u);
}

TEST(FlowLayoutTest, HorizontalStripAndHeaders) {
    FlowLayout l;
    l.scrollDirection = FlowLayout::Direction::Horizontal;
    l.itemSize = {90, 140};
    l.minimumLineSpacing = 10;
    l.minimumInteritemSpacing = 10;
    l.sectionInset = {0, 5, 0, 5};
    l.prepare({375, 157}, {5});
    EXPECT_EQ(l.frameForItem({0, 0}), Rect(5, 0, 90, 140));
    // One 140-point item fits the 157-point height, so each item forms its own column: 5 + 90 + 10
    // = 105.
    EXPECT_EQ(l.frameForItem({0, 1}), Rect(105, 0, 90, 140));
    EXPECT_DOUBLE_EQ(l.contentSize().width, 5 + 5 * 90 + 4 * 10 + 5);

    FlowLayout v;
    v.itemSize = {100, 40};
    // The width of 0 is not used: a vertical layout stretches the header across the view, and only
    // the height counts.
    v.headerReferenceSize = {0, 30};
    v.prepare({320, 500}, {3, 2});
    EXPECT_EQ(v.headerFrame(0), Rect(0, 0, 320, 30));
    // Three 100-point items share one row, so the first section is 30 + 40 = 70 high.
    EXPECT_DOUBLE_EQ(v.headerFrame(1).y(), 30 + 40);
    EXPECT_DOUBLE_EQ(v.frameForItem({1, 0}).y(), 30 + 40 + 30);
}
