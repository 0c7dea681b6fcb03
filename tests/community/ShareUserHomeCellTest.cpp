// A journey row of the snapshot: its place on the time line by its row and the number of rows, the
// line and point of each place, and heights that follow the text.
#include <gtest/gtest.h>

#include "community/ShareUserHomeCell.h"
#include "platform/ui/Screen.h"
#include "shell/ToolClass.h"
#include "support/AppHarness.h"

namespace {

// Measures a text with the label's font, width and spacing, then compares the frames of a filled
// cell with numbers derived from that height. The row index and row count first give a place on
// the time line, and the place together with the text is all that setCellData needs. The expected
// row height is the text height plus 40 throughout, so the pieces of line in neighbouring rows
// have to meet at the row edges.
double textHeight(const std::string& text) {
    return ToolClass::getSpaceLabelHeight(text, ui::Font::system(14), ui::Screen::width() - 77, 0, 2).height;
}

// Gives an empty string when no picture is shown, so a comparison fails cleanly instead of reading
// the front of an empty list.
std::string pictureOf(const ui::ImageView& v) {
    auto names = v.displayedImageNames();
    return names.empty() ? "" : names.front();
}

class ShareUserHomeCellTest : public ::testing::Test {
protected:
    test::AppHarness h{test::AppHarness::Options{.server = false}};
};

}  // namespace

TEST_F(ShareUserHomeCellTest, EachRowIsDrawnByItsPlaceOnTheTimeLine) {
    using P = ShareUserHomeCell::Position;
    struct Case {
        int count;
        std::vector<P> places;
    };
    // A lone row counts as First, not Last, and two rows have no Middle.
    const std::vector<Case> cases = {{1, {P::First}},
                                     {2, {P::First, P::Last}},
                                     {4, {P::First, P::Middle, P::Middle, P::Last}}};
    const std::string text = "你玩过27款游戏，写下15条点评，回答了8个问题，收获了236个赞。";
    const double t = textHeight(text);
    // With a height of zero the frames below would no longer show that they follow the text.
    ASSERT_GT(t, 14);
    for (const auto& c : cases) {
        for (int row = 0; row < c.count; ++row) {
            SCOPED_TRACE(std::to_string(c.count) + " rows, row " + std::to_string(row));
            const int place = ShareUserHomeCell::positionOf(row, c.count);
            EXPECT_EQ(place, c.places[static_cast<std::size_t>(row)]);
            ShareUserHomeCell cell;
            cell.setCellData(text, place);
            const ui::Rect line = cell.lineView->frame();
            EXPECT_DOUBLE_EQ(line.x(), 20.5);
            EXPECT_DOUBLE_EQ(line.width(), 1);
            // The row is t + 40 high. In the first row the line starts at 24 and runs t + 16,
            // which ends exactly at the row's bottom; the last row's line covers only the 24 above
            // its point.
            switch (place) {
                case P::First:
                    EXPECT_EQ(line, (ui::Rect{20.5, 24, 1, t + 16}));  // from the point down
                    break;
                case P::Middle:
                    EXPECT_EQ(line, (ui::Rect{20.5, 0, 1, t + 40}));  // the whole row
                    break;
                default:
                    EXPECT_EQ(line, (ui::Rect{20.5, 0, 1, 24}));  // down to the point
                    break;
            }
            // Both sizes of point share one centre: 15 + 6 and 17 + 4 give x = 21, 22 + 6 and 24 +
            // 4 give y = 28. The line, 1 wide from 20.5, is centred on the same x.
            if (place == P::Middle) {
                EXPECT_EQ(pictureOf(*cell.pointImg), "zrv_user_point1");
                EXPECT_EQ(cell.pointImg->frame(), (ui::Rect{15, 22, 12, 12}));
            } else {
                EXPECT_EQ(pictureOf(*cell.pointImg), "zrv_user_point2");
                EXPECT_EQ(cell.pointImg->frame(), (ui::Rect{17, 24, 8, 8}));
            }
            // The bubble starts at 42 and leaves 15 free on the right, hence the 57. The label
            // inside is inset by 10 on each side, which makes 77.
            EXPECT_EQ(cell.bubbleView->frame(), (ui::Rect{42, 10, ui::Screen::width() - 57, t + 20}));
            EXPECT_EQ(cell.contentLab->frame(), (ui::Rect{10, 10, ui::Screen::width() - 77, t}));
            EXPECT_EQ(cell.contentLab->text(), text);
            EXPECT_EQ(pictureOf(*cell.triImg), "zrv_user_tra1");
        }
    }
}

TEST_F(ShareUserHomeCellTest, LongerTextsMakeTallerBubblesAndRows) {
    const std::string one = "短句。";
    std::string many;
    for (int i = 0; i < 12; ++i) many += "你已点亮3枚勋章，离乐于助人只差一步。";
    const double t1 = textHeight(one), t2 = textHeight(many);
    EXPECT_GT(t2, 4 * t1);
    // The 40 is 10 above the bubble, 10 below it and 10 of padding at the top and bottom inside
    // it.
    EXPECT_DOUBLE_EQ(ShareUserHomeCell::cellHeight(one), t1 + 40);
    EXPECT_DOUBLE_EQ(ShareUserHomeCell::cellHeight(many), t2 + 40);
    EXPECT_DOUBLE_EQ(ShareUserHomeCell::cellHeight(""), 40);  // an empty text still has its row
    ShareUserHomeCell cell;
    cell.setCellData(many, ShareUserHomeCell::First);
    EXPECT_DOUBLE_EQ(cell.bubbleView->frame().height(), t2 + 20);
    EXPECT_EQ(cell.contentLab->numberOfLines(), 0);
}
