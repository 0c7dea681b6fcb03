/*
 * Runs table views against a counting data source to show which rows get built, how heights and
 * insets add up, and what a reload keeps. The table helper joins a Source to a new table and lays
 * it out, so cells exist before the first check. Tests then change the source's row counts, and
 * the table learns of it when a reload is called. Taps and drags go through Automation, and
 * advance plays the fades and glides.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/LoadMoreFooter.h"
#include "platform/ui/TableView.h"

using namespace ui;

namespace {

// A list whose rows count how often they were built and asked for heights.
struct Source : TableViewDataSource, TableViewDelegate {
    // One entry for each section. The braces make a single section of 10000 rows, not 10000
    // sections.
    std::vector<int> rows{10000};
    // When false, heightForRow answers automaticDimension and the table falls back to its own row
    // height.
    bool perRowHeight = false;
    int made = 0;          // new row objects
    int cellCalls = 0;
    int heightCalls = 0;
    std::vector<IndexPath> selected;
    int numberOfSections(TableView&) override { return int(rows.size()); }
    int numberOfRows(TableView&, int s) override { return rows[std::size_t(s)]; }
    TableViewCellPtr cellForRow(TableView& tv, IndexPath p) override {
        ++cellCalls;
        auto cell = tv.dequeueReusableCell("row");
        if (!cell) {
            ++made;
            cell = TableViewCell::create("row");
        }
        // The text is set on new and reused cells alike, since a reused cell still carries the
        // text of the row it showed before.
        cell->textLabel()->setText("行" + std::to_string(p.section) + "-" + std::to_string(p.row));
        return cell;
    }
    double heightForRow(TableView&, IndexPath p) override {
        ++heightCalls;
        // Heights repeat as 40, 50, 60: row 4 gives 4 % 3 = 1, so 50.
        return perRowHeight ? 40.0 + p.row % 3 * 10 : TableView::automaticDimension;
    }
    void didSelectRow(TableView& tv, IndexPath p) override {
        selected.push_back(p);
        // Deselects from inside the selection callback, so after a tap the row is recorded in
        // selected while the table no longer holds a selection.
        tv.deselectRow(p, true);
    }
};

}  // namespace

class TableViewTest : public UiFixture {
protected:
    std::shared_ptr<TableView> table(std::shared_ptr<Source> src, TableView::Style style = TableView::Style::Plain) {
        auto tv = TableView::create({0, 88, 375, 680}, style);
        // With no heights from the delegate each row is 50 points, which the expected numbers in
        // most tests are built on.
        tv->setRowHeight(50);
        tv->setDataSource(src);
        tv->setDelegate(src);
        window->addSubview(tv);
        // Forces the layout now instead of at the next frame; cellForRow and visibleCells can be
        // used as soon as the helper returns.
        tv->layoutIfNeeded();
        return tv;
    }
    static void advance(double s) { foundation::MainLoop::main().advance(s); }
};

TEST_F(TableViewTest, TenThousandRowsBuildOnlyWhatIsVisibleAndReuse) {
    auto src = std::make_shared<Source>();
    auto tv = table(src);
    EXPECT_EQ(tv->visibleCells().size(), 14u);  // 680 / 50, rounded up
    EXPECT_EQ(src->made, 14);
    EXPECT_DOUBLE_EQ(tv->contentSize().height, 500000);
    EXPECT_TRUE(Automation::isTextShown("行0-0"));
    // Through the whole list, page by page: rows are reused, never more than fit at once.
    for (double y = 0; y < 500000 - 680; y += 300) tv->setContentOffset({0, y});
    // More than 1600 moves of six rows each may add at most two objects to the first 14. Building
    // a cell per row would end near 10000.
    EXPECT_LE(src->made, 16);
    EXPECT_EQ(tv->cellForRow({0, 0}), nullptr);  // off screen
    tv->scrollToRow({0, 5000}, TableView::ScrollPosition::Top, false);
    EXPECT_DOUBLE_EQ(tv->contentOffset().y, 250000);
    ASSERT_NE(tv->cellForRow({0, 5000}), nullptr);
    // The point is in content coordinates, not screen ones: 250075 / 50 = 5001.5, the middle of
    // row 5001.
    EXPECT_EQ(tv->indexPathForRow({10, 250000 + 75}), (IndexPath{0, 5001}));
}

TEST_F(TableViewTest, EstimatedHeightsAreAskedOnlyForVisibleRows) {
    auto src = std::make_shared<Source>();
    src->perRowHeight = true;
    auto tv = TableView::create({0, 0, 375, 600});
    // The estimate stands in for rows not yet reached, so the table can size its content without
    // asking for all 10000 heights.
    tv->setEstimatedRowHeight(45);
    tv->setDataSource(src);
    tv->setDelegate(src);
    window->addSubview(tv);
    tv->layoutIfNeeded();
    // Rows are at least 40 high, so about 15 fit in 600 points. The bound of 30 allows for some
    // repeated questions but not for a walk through the list.
    EXPECT_LT(src->heightCalls, 30);
    EXPECT_LT(src->cellCalls, 30);
    // Without an estimate every height is asked once (and still only visible rows are built).
    auto src2 = std::make_shared<Source>();
    src2->perRowHeight = true;
    auto tv2 = table(src2);
    // The helper's fixed row height of 50 does not spare the questions: the delegate is asked for
    // each row.
    EXPECT_EQ(src2->heightCalls, 10000);
    EXPECT_LT(src2->cellCalls, 30);
}

TEST_F(TableViewTest, SettingTheHeaderAgainAppliesItsNewHeight) {
    auto src = std::make_shared<Source>();
    src->rows = {3};
    auto tv = table(src);
    auto header = std::make_shared<View>(Rect(0, 0, 375, 100));
    tv->setTableHeaderView(header);
    EXPECT_DOUBLE_EQ(tv->rectForRow({0, 0}).y(), 100);
    // The table took the header's height when it was set. A later change of the frame does not
    // move the rows by itself.
    header->setFrame({0, 0, 375, 157});
    EXPECT_DOUBLE_EQ(tv->rectForRow({0, 0}).y(), 100);  // not until set again
    // Passing the same view again must not be skipped as no change, because that is how the new
    // height gets in.
    tv->setTableHeaderView(header);
    EXPECT_DOUBLE_EQ(tv->rectForRow({0, 0}).y(), 157);
    // The cell already on screen has to move along with the computed row position.
    EXPECT_DOUBLE_EQ(tv->cellForRow({0, 0})->frame().y(), 157);
    // A footer set, replaced and removed.
    auto footer = std::make_shared<View>(Rect(0, 0, 375, 50));
    tv->setTableFooterView(footer);
    EXPECT_DOUBLE_EQ(tv->contentSize().height, 157 + 150 + 50);
    // The footer starts where the rows end: 157 for the header plus 3 rows of 50.
    EXPECT_DOUBLE_EQ(footer->frame().y(), 307);
    tv->setTableFooterView(std::make_shared<View>(Rect(0, 0, 375, 20)));
    // Replacing a footer also takes the old view out of the table, or both would be drawn.
    EXPECT_EQ(footer->superview(), nullptr);
    tv->setTableFooterView(nullptr);
    EXPECT_DOUBLE_EQ(tv->contentSize().height, 307);
}

TEST_F(TableViewTest, SectionReloadRebuildsOnlyThatSection) {
    auto src = std::make_shared<Source>();
    src->rows = {3, 4};
    auto tv = table(src);
    // Held to compare identity later: the same object must still serve the row after the other
    // section reloads.
    auto keep = tv->cellForRow({0, 1});
    // The source has to change before the reload, which asks it for the new count.
    src->rows[1] = 2;
    int before = src->cellCalls;
    tv->reloadSections({1}, TableView::RowAnimation::Automatic);
    EXPECT_EQ(src->cellCalls - before, 2);
    EXPECT_EQ(tv->cellForRow({0, 1}), keep);
    EXPECT_EQ(tv->numberOfRows(1), 2);
    // Three kept rows and two new ones, at 50 each.
    EXPECT_DOUBLE_EQ(tv->contentSize().height, 250);
    // The presentation value is what is drawn during an animation, so it is below 1 right after
    // the reload.
    EXPECT_LT(tv->cellForRow({1, 0})->presentationAlpha(), 1.0);  // fading in
    advance(0.5);
    EXPECT_DOUBLE_EQ(tv->cellForRow({1, 0})->presentationAlpha(), 1.0);
}

TEST_F(TableViewTest, TapSelectsAndTheAnimatedDeselectFades) {
    auto src = std::make_shared<Source>();
    src->rows = {5};
    auto tv = table(src);
    Automation::tapText("行0-2");
    ASSERT_EQ(src->selected, (std::vector<IndexPath>{{0, 2}}));
    auto cell = tv->cellForRow({0, 2});
    // The source deselects within the tap, so the state is already off while the background is
    // still on its way out. State and appearance are checked apart for that reason.
    EXPECT_FALSE(cell->isSelected());
    EXPECT_EQ(tv->indexPathForSelectedRow(), std::nullopt);
    EXPECT_FALSE(cell->selectedBackgroundView()->isHidden());  // still fading out
    advance(0.3);
    EXPECT_TRUE(cell->selectedBackgroundView()->isHidden());
    // A no-highlight row never shows the grey.
    auto plain = tv->cellForRow({0, 3});
    plain->setSelectionStyle(TableViewCell::SelectionStyle::None);
    // Selected from code this time. The row does become selected; the style suppresses just the
    // background.
    tv->selectRow(IndexPath{0, 3}, false);
    EXPECT_TRUE(plain->isSelected());
    EXPECT_TRUE(plain->selectedBackgroundView()->isHidden());
}

TEST_F(TableViewTest, GroupedSectionsWithHeadersAndSeparators) {
    // Takes everything else from Source. Section 0 gets a header height of 0, which must leave no
    // gap above its first row.
    struct Grouped : Source {
        double heightForHeader(TableView&, int s) override { return s == 0 ? 0 : 30; }
        std::shared_ptr<View> viewForHeader(TableView&, int) override { return std::make_shared<View>(); }
    };
    auto src = std::make_shared<Grouped>();
    src->rows = {2, 2};
    auto tv = table(src, TableView::Style::Grouped);
    tv->setSeparatorColor(Color::fromHex(0xEEEEEE));
    tv->setSeparatorInset({0, 10, 0, 10});
    // Two rows of 50 from section 0, then the 30 point header of section 1.
    EXPECT_DOUBLE_EQ(tv->rectForRow({1, 0}).y(), 100 + 30);
    auto first = tv->cellForRow({0, 0});
    EXPECT_FALSE(first->separatorView()->isHidden());
    // The insets of 10 leave 375 - 20 = 355 points of width, and the half point line ends at the
    // bottom edge of the 50 point row.
    EXPECT_EQ(first->separatorView()->frame(), Rect(10, 49.5, 355, 0.5));
    EXPECT_TRUE(tv->cellForRow({0, 1})->separatorView()->isHidden());  // last of its section
    // The change must reach cells already on screen, since no reload follows.
    tv->setSeparatorStyle(TableView::SeparatorStyle::None);
    EXPECT_TRUE(first->separatorView()->isHidden());
}

TEST_F(TableViewTest, AFooterHiddenBeforeAReloadGivesBackItsInset) {
    auto src = std::make_shared<Source>();
    src->rows = {30};
    auto tv = table(src);
    int loads = 0;
    auto footer = LoadMoreFooter::create([&] { ++loads; });
    tv->setLoadMoreFooter(footer);
    // The footer makes room for itself through the bottom inset, not through the content height.
    EXPECT_DOUBLE_EQ(tv->contentInset().bottom, RefreshControl::defaultHeight);
    footer->setHidden(true);  // as the lists do, then they reload
    tv->reloadData();
    EXPECT_DOUBLE_EQ(tv->contentInset().bottom, 0);
    footer->setHidden(false);
    tv->reloadData();
    EXPECT_DOUBLE_EQ(tv->contentInset().bottom, RefreshControl::defaultHeight);
    // The footer sits right below the rows: 30 times 50 is 1500.
    EXPECT_DOUBLE_EQ(footer->frame().y(), 1500);
}

// A first page reloaded while the list was scrolled far down: the shorter list shows its rows
// (pulled back to its last screen) without another drag, whether the list rested or still glided.
TEST_F(TableViewTest, AListReloadedShorterWhileFarDownShowsItsRows) {
    struct Case {
        const char* name;
        bool gliding;
    };
    for (const Case& c : {Case{"resting", false}, Case{"gliding", true}}) {
        SCOPED_TRACE(c.name);
        auto src = std::make_shared<Source>();
        src->rows = {300};
        auto tv = table(src);
        // Each fling moves 550 points in 0.1 seconds. In the gliding case the last wait is cut to
        // 0.05 seconds, so the reload meets a list still in motion.
        for (int i = 0; i < 6; ++i) {
            Automation::drag({187, 700}, {187, 150}, 0.1);  // flings far down
            advance(c.gliding && i == 5 ? 0.05 : 3);
        }
        // Makes sure the list really is far down. Otherwise the shorter list might fit where it
        // was and the test would prove nothing.
        ASSERT_GT(tv->contentOffset().y, 2000);
        ASSERT_FALSE(Automation::isTextShown("行0-0"));
        src->rows = {20};  // 1000 points of rows in a 680-point list
        tv->reloadData();
        advance(3);
        // The last full screen starts at 1000 - 680 = 320. A glide still running must not carry
        // the list past it.
        EXPECT_DOUBLE_EQ(tv->contentOffset().y, 320);
        EXPECT_TRUE(Automation::isTextShown("行0-19"));
        EXPECT_TRUE(Automation::isTextShown("行0-7"));
        // From 320 to 1000 the rows 6 to 19 are visible, row 6 only in part.
        EXPECT_EQ(tv->visibleCells().size(), 14u);
        // Both cases look up the same row texts, so the first table must be gone before the second
        // is searched.
        tv->removeFromSuperview();
    }
}

// A shorter content leaves an offset that still fits where it was.
TEST_F(TableViewTest, ShrinkingContentKeepsAnOffsetThatStillFits) {
    auto src = std::make_shared<Source>();
    src->rows = {300};
    auto tv = table(src);
    tv->setContentOffset({0, 400});
    src->rows = {100};
    tv->reloadData();
    // 100 rows make 5000 points and allow offsets up to 4320, so 400 stays, with row 8 at the top
    // edge.
    EXPECT_DOUBLE_EQ(tv->contentOffset().y, 400);
    EXPECT_TRUE(Automation::isTextShown("行0-8"));
}
