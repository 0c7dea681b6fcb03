// The picture strip of comments: the compact line of the rows and the grid of the detail, and the
// browser they open.
#include "community/CommentPhotoView.h"
#include "kit/KitViewsFixture.h"
#include "platform/ui/Label.h"

using ui::Automation;

namespace {

// Each item gets two different addresses, t0 and h0 for the first, so a check can tell which of
// them the browser asks for. The ".invalid" domain never resolves, so no picture ever loads and
// the thumbnails keep showing their placeholder.
std::vector<std::shared_ptr<ImageModel>> photos(int n) {
    std::vector<std::shared_ptr<ImageModel>> out;
    for (int i = 0; i < n; ++i) {
        auto m = std::make_shared<ImageModel>();
        m->pic_path = "http://img.invalid/t" + std::to_string(i) + ".png";
        m->high_pic_path = "http://img.invalid/h" + std::to_string(i) + ".png";
        out.push_back(m);
    }
    return out;
}

}  // namespace

class CommentPhotoViewTest : public KitViewsFixture {
protected:
    // Builds a strip ready to be measured. The width leaves 65 points on the left and 20 on the
    // right: a 375-wide phone gives 290, enough for three 80-point thumbnails at steps of 90,
    // which end at 260. The forced layout lets callers read frames at once, without moving the
    // clock.
    std::shared_ptr<CommentPhotoView> strip(int type, int n) {
        auto v = CommentPhotoView::create();
        v->setType(type);
        screen->view()->addSubview(v);
        v->setPhotoItemArray(photos(n));
        v->setFrame({65, 200, ui::Screen::width() - 85, 180});
        v->layoutIfNeeded();
        return v;
    }
    // Positions in button order, so comparing them with a case checks the number of thumbnails,
    // their order and their places together.
    static std::vector<ui::Point> origins(const CommentPhotoView& v) {
        std::vector<ui::Point> out;
        for (auto& b : v.buttons()) out.push_back(b->frame().origin);
        return out;
    }
};

// Type 2 stops at three thumbnails and counts the rest; type 0 shows every picture, three to a
// row. Exactly four make two rows of two instead, so the third sits at {0, 90}, while with five it
// goes back to {180, 0}.
TEST_F(CommentPhotoViewTest, Looks) {
    using P = std::vector<ui::Point>;
    struct Case {
        int type, count;
        P at;
        // The pictures beyond the third: 5 - 3 gives "+2". Empty means that the count label must
        // not exist at all, not that its text is blank.
        std::string more;
    } cases[] = {
        {2, 0, {}, ""},
        {2, 1, {{0, 0}}, ""},
        {2, 3, {{0, 0}, {90, 0}, {180, 0}}, ""},
        {2, 5, {{0, 0}, {90, 0}, {180, 0}}, "+2"},
        {2, 7, {{0, 0}, {90, 0}, {180, 0}}, "+4"},
        {0, 1, {{0, 0}}, ""},
        {0, 4, {{0, 0}, {90, 0}, {0, 90}, {90, 90}}, ""},
        {0, 5, {{0, 0}, {90, 0}, {180, 0}, {0, 90}, {90, 90}}, ""},
        {0, 6, {{0, 0}, {90, 0}, {180, 0}, {0, 90}, {90, 90}, {180, 90}}, ""},
        {0, 7, {{0, 0}, {90, 0}, {180, 0}, {0, 90}, {90, 90}, {180, 90}, {0, 180}}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.count));
        auto v = strip(c.type, c.count);
        EXPECT_EQ(origins(*v), c.at);
        // The cover and the count have to live inside a thumbnail: as direct children of the strip
        // they would make this number too high.
        EXPECT_EQ(v->subviews().size(), c.at.size());
        for (auto& b : v->buttons()) EXPECT_EQ(b->frame().size, (ui::Size{80, 80}));
        auto label = v->viewWithTag(10001);
        if (c.more.empty()) {
            EXPECT_EQ(label, nullptr);
        } else {
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(std::static_pointer_cast<ui::Label>(label)->text(), c.more);
            EXPECT_NE(v->buttons()[2]->viewWithTag(10000), nullptr);
        }
        v->removeFromSuperview();
    }
}

TEST_F(CommentPhotoViewTest, ReusedStripKeepsNothingOfBefore) {
    auto v = strip(2, 5);
    v->setPhotoItemArray(photos(2));
    v->layoutIfNeeded();
    EXPECT_EQ(v->subviews().size(), 2u);
    EXPECT_EQ(v->viewWithTag(10001), nullptr);
    // No layout pass follows here, so the setter itself must remove the old thumbnails.
    v->setPhotoItemArray({});
    EXPECT_TRUE(v->subviews().empty());
}

TEST_F(CommentPhotoViewTest, TheBrowserPagesThroughEveryPictureAndReturnsToItsThumbnail) {
    auto v = strip(2, 5);
    advance(0.5);
    Automation::tap(v->buttons()[0]);
    advance(1);
    auto b = v->browser();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->imageCount, 5);
    EXPECT_EQ(b->currentImageIndex, 0);
    // Placeholders: what each thumbnail shows (the picture not loaded: bt_place_head); past the
    // third, the third's.
    for (int i = 0; i < 5; ++i) {
        auto p = v->placeholderImageForIndex(*b, i);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->name, "bt_place_head");
        // The address follows the picture's own index even past the third, unlike the placeholder
        // and the source view, which stop at the last thumbnail.
        EXPECT_EQ(v->highQualityImageURLForIndex(*b, i), "http://img.invalid/h" + std::to_string(i) + ".png");
    }
    EXPECT_EQ(v->placeholderImageForIndex(*b, 4), v->placeholderImageForIndex(*b, 2));
    EXPECT_EQ(v->sourceViewForIndex(*b, 0), v->buttons()[0]);
    EXPECT_EQ(v->sourceViewForIndex(*b, 3), v->buttons()[2]);
    EXPECT_EQ(v->sourceViewForIndex(*b, 4), v->buttons()[2]);
    b->close();
    advance(1);
    // The "+2" cover opens the third picture.
    Automation::tap(v->viewWithTag(10001));
    advance(1);
    // The strip is asked for its browser again, because b still holds the one closed above.
    ASSERT_NE(v->browser(), nullptr);
    EXPECT_EQ(v->browser()->currentImageIndex, 2);
    // The page text counts from one and over all the pictures: index 2 of five reads "3/5", though
    // the strip shows only three.
    EXPECT_TRUE(Automation::isTextShown("3/5"));
}

TEST_F(CommentPhotoViewTest, TheGridReturnsToEachPicture) {
    auto v = strip(0, 5);
    advance(0.5);
    Automation::tap(v->buttons()[4]);
    advance(1);
    auto b = v->browser();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->currentImageIndex, 4);
    // Here each picture has a thumbnail of its own, so index 4 maps to button 4 and not back to
    // the third as in the compact strip.
    EXPECT_EQ(v->sourceViewForIndex(*b, 4), v->buttons()[4]);
}
