// The comment row with a long nickname and many pictures, on each phone: the name is cut before its
// level badge, which ends before the "优" mark and the reward; the compact strip's three thumbnails
// stay inside the screen.
#include "CommentFixture.h"

#include "community/CommentPhotoView.h"
#include "support/LayoutCheck.h"

using namespace commenttest;
namespace layout = test::layout;

namespace {

const std::string kLongName = "一个非常非常非常非常非常长的玩家昵称来自远方";

class CommentRowLayoutTest : public layout::OnPhones<CommentFixture> {
protected:
    // Null when the first row has no cell or one of another class, so callers assert on it before
    // use.
    std::shared_ptr<CommentCell> firstCell(RowsScreen& s) {
        return std::dynamic_pointer_cast<CommentCell>(s.table->cellForRow({0, 0}));
    }
};

}  // namespace

TEST_P(CommentRowLayoutTest, ALongNicknameIsCutBeforeItsBadgeAndTheReward) {
    // A zero reward or level stands for a row without that part. The cases cover both together,
    // each one alone, and a second pair with other values.
    struct Case {
        int reward;
        int level;
    } cases[] = {{88, 3}, {88, 0}, {0, 3}, {200, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE("reward " + std::to_string(c.reward) + ", level " + std::to_string(c.level));
        Json row = comment("100");
        row["user_nickname"] = kLongName;
        row["reward_intergral_amount"] = c.reward;
        row["user_level"] = c.level;
        auto screen = showRows(Json::array({row}));
        auto cell = firstCell(*screen);
        ASSERT_TRUE(cell);
        EXPECT_TRUE(layout::noTextsOverlap(cell));
        EXPECT_TRUE(layout::insideScreen(cell));
        EXPECT_TRUE(layout::cutInside(cell->nameLab));
        // The badge is the view around the level label, so it is the container's edges that are
        // measured, not those of the text.
        auto badge = cell->levelLab->superview();
        ASSERT_TRUE(badge);
        if (c.level != 0) {
            // The badge may end at most 42 points after the name: a name cut at 200 allows 242.
            // The extra 0.01 absorbs floating-point rounding.
            EXPECT_LE(badge->frame().maxX(), cell->nameLab->frame().maxX() + 5 + 37 + 0.01);
        }
        if (c.reward != 0) {
            // What must stay clear of the mark is whichever comes last, the badge or, at level 0,
            // the name itself. These frames are compared without conversion, which holds only
            // while the views share one coordinate space.
            const double right = c.level != 0 ? badge->frame().maxX() : cell->nameLab->frame().maxX();
            EXPECT_LE(right, cell->youLab->frame().x());
            EXPECT_LE(cell->youLab->frame().maxX(), cell->pointLab->frame().maxX());
        }
        // Each case leaves its screen before the next one is pushed, so that lookups meet a single
        // row.
        nav()->pop(false);
        settle();
    }
}

TEST_P(CommentRowLayoutTest, TheCompactStripsThreeThumbnailsStayOnScreen) {
    // Three pictures just fill the strip; five add the cover and the "+2" count on the third
    // thumbnail.
    for (int n : {3, 5}) {
        SCOPED_TRACE(n);
        Json row = comment("100");
        row["pic_list"] = pictures(n);
        auto screen = showRows(Json::array({row}));
        auto cell = firstCell(*screen);
        ASSERT_TRUE(cell);
        auto strip = cell->photoView;
        ASSERT_TRUE(strip);
        double side = 0;
        for (int i = 0; i < 3; ++i) {
            auto photo = ui::Automation::first(byId("CommentPhotoView.photo_" + std::to_string(i)));
            ASSERT_TRUE(photo) << i;
            // The screen margin needs screen coordinates, while the bound against the strip's
            // width uses the thumbnail's frame within the strip.
            const ui::Rect r = layout::onScreen(*photo);
            EXPECT_LE(r.maxX(), ui::Screen::width() - 15 + 0.01) << i;
            EXPECT_LE(photo->frame().maxX(), strip->frame().width() + 0.01) << i;
            EXPECT_DOUBLE_EQ(r.width(), r.height());
            // The first thumbnail sets the side that the other two, the cover and the count must
            // match.
            if (i == 0) side = r.width();
            EXPECT_DOUBLE_EQ(r.width(), side);
            // The cover and the count take the whole third thumbnail.
            for (int tag : {10000, 10001}) {
                // A tag that is not found is skipped, so this checks the width of a cover or count
                // that exists and does not require one.
                if (auto sub = photo->viewWithTag(tag)) EXPECT_DOUBLE_EQ(sub->frame().width(), side);
            }
        }
        EXPECT_LE(side, 80);
        // The thumbnails may shrink from 80 to fit a narrow phone, but not below 70.
        EXPECT_GE(side, 70);
        EXPECT_TRUE(layout::insideScreen(cell));
        nav()->pop(false);
        settle();
    }
}

// The TEST_P bodies above run only through this line, once for each phone in the list.
INSTANTIATE_TEST_SUITE_P(Phones, CommentRowLayoutTest, layout::phones());
