/*
 * Checks the position arithmetic of a table without any views: reset takes rows, header height and
 * footer height for each section plus a row height function, and the tests then convert between
 * rows and y positions in both directions.
 */
#include <gtest/gtest.h>

#include "platform/ui/TableGeometry.h"

using ui::IndexPath;
using ui::TableGeometry;

TEST(TableGeometryTest, SectionsHeadersFootersAndRows) {
    TableGeometry g;
    g.setTableHeaderHeight(100);
    g.setTableFooterHeight(30);
    // Section 0 starts at 100 below the table header, and its two rows of 50 begin at 110. The
    // empty section 1 still takes 20 for its header, so section 2 starts at 235.
    g.reset({{2, 10, 5}, {0, 20, 0}, {3, 0, 0}}, [](int s, int r) { return s == 0 ? 50.0 : 40.0 + r; });
    EXPECT_DOUBLE_EQ(g.rowTop({0, 0}), 110);
    EXPECT_DOUBLE_EQ(g.rowTop({0, 1}), 160);
    EXPECT_DOUBLE_EQ(g.footerTop(0), 210);
    EXPECT_DOUBLE_EQ(g.sectionTop(1), 215);
    EXPECT_DOUBLE_EQ(g.rowTop({2, 0}), 235);
    EXPECT_DOUBLE_EQ(g.rowTop({2, 2}), 235 + 40 + 41);
    EXPECT_DOUBLE_EQ(g.contentHeight(), 235 + 40 + 41 + 42 + 30);
    EXPECT_EQ(g.rowAt(105), std::nullopt);  // the section header
    EXPECT_EQ(g.rowAt(110), (IndexPath{0, 0}));
    EXPECT_EQ(g.rowAt(159.9), (IndexPath{0, 0}));
    EXPECT_EQ(g.rowAt(160), (IndexPath{0, 1}));
    EXPECT_EQ(g.rowAt(212), std::nullopt);  // the footer
    EXPECT_EQ(g.rowAt(236), (IndexPath{2, 0}));
    // The range cuts through row 0-0 (110 to 160) and row 2-1 (275 to 316). Rows partly inside
    // count, and headers and footers between them add no entry.
    auto rows = g.rowsIn(150, 280);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows.front(), (IndexPath{0, 0}));
    EXPECT_EQ(rows.back(), (IndexPath{2, 1}));
}

TEST(TableGeometryTest, TenThousandRowsAndAHeightChange) {
    TableGeometry g;
    g.reset({{10000, 0, 0}}, [](int, int) { return 44.0; });
    EXPECT_DOUBLE_EQ(g.contentHeight(), 440000);
    EXPECT_EQ(g.rowAt(44 * 5000 + 1), (IndexPath{0, 5000}));
    // 400 points cover just over nine rows, so the tenth and last row is included.
    EXPECT_EQ(g.rowsIn(44 * 9990, 44 * 9990 + 400).size(), 10u);
    // Growing one row from 44 to 100 adds 56 to the total and moves the rows after it.
    g.setRowHeight({0, 3}, 100);
    EXPECT_DOUBLE_EQ(g.contentHeight(), 440056);
    EXPECT_DOUBLE_EQ(g.rowTop({0, 4}), 44 * 3 + 100);
    EXPECT_EQ(g.rowAt(44 * 3 + 99), (IndexPath{0, 3}));
}
