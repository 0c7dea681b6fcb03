// The "new" mark after an activity or guide title, on each phone: a long title is cut with "…"
// before the mark, which never covers its text and ends before the row's arrow; a short title keeps
// the mark right after its end.
#include "WelfareFixture.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "support/LayoutCheck.h"

namespace layout = test::layout;

namespace {

const std::string kLong = "三周年庆典限时充值返利活动第二弹全服玩家同享豪华大礼";

// Both tests feed the same two-row list through a different view and leave the checking to
// marksHold, so a rule added there applies to both on every phone.
class NewMarkLayoutTest : public layout::OnPhones<WelfareFixture> {
protected:
    // Both rows are flagged newest, so two marks must appear. Only row 0 takes the title under
    // test; row 1 stays "活动1" as a short control beside it.
    static Json acts(const std::string& first) {
        Json list = Json::array();
        for (int i = 0; i < 2; ++i)
            list.push_back({{"id", std::to_string(i)}, {"title", i == 0 ? first : "活动1"}, {"title2", "标"},
                            {"is_newest", "1"}, {"url", "https://example.invalid/" + std::to_string(i)}});
        return list;
    }
    // Each shown mark against its row's title and arrow.
    void marksHold(const std::string& title) {
        const auto marks = ui::Automation::findAll([](const ui::View& v) {
            auto img = dynamic_cast<const ui::ImageView*>(&v);
            if (!img) return false;
            const auto names = img->displayedImageNames();
            return !names.empty() && names.front() == "zrv_home_new";
        });
        // A fatal assert leaves only marksHold, so the calling test still goes on to remove its
        // view.
        ASSERT_EQ(marks.size(), 2u);
        int long_ = 0;
        for (const auto& mark : marks) {
            auto row = mark->superview();
            ASSERT_TRUE(row);
            std::shared_ptr<ui::Label> label;
            ui::ViewPtr arrow;
            for (const auto& sub : row->subviews()) {
                auto l = std::dynamic_pointer_cast<ui::Label>(sub);
                // Matching is on the whole title, so text() has to return the uncut string even
                // when the label draws it with "…".
                if (l && (l->text() == title || l->text() == "活动1")) label = l;
                auto img = std::dynamic_pointer_cast<ui::ImageView>(sub);
                if (img && !img->displayedImageNames().empty() && img->displayedImageNames().front() == "bt_right")
                    arrow = sub;
            }
            ASSERT_TRUE(label && arrow);
            const ui::Rect m = layout::onScreen(*mark);
            // Covers every text in the row, not just the title, so the mark may not overlap the
            // "标" tag either.
            for (const auto& t : layout::texts(row))
                EXPECT_FALSE(t.rect.intersects(m)) << t.text;
            EXPECT_LE(m.maxX(), layout::onScreen(*arrow).x());
            if (label->text() == kLong) {
                ++long_;
                EXPECT_TRUE(layout::cutInside(label));
            } else {
                EXPECT_TRUE(layout::nothingCut(label));
                // This bounds the gap from above only: a label ending at 100 allows a mark at 105
                // but not at 106. Overlap is caught by the intersects check.
                EXPECT_LE(m.x() - layout::onScreen(*label).maxX(), 5);
            }
        }
        // Row 1 is never long, so kLong must be seen once and "活动0" not at all.
        EXPECT_EQ(long_, title == kLong ? 1 : 0);
    }
};

}  // namespace

TEST_P(NewMarkLayoutTest, TheActivitiesSectionCutsALongTitleBeforeItsMark) {
    for (const std::string& title : {std::string("活动0"), kLong}) {
        SCOPED_TRACE(title);
        auto v = place(ChargeActView::create({0, 0, W(), 125}, game({{"dujiahuodong", acts(title)}}), 1));
        marksHold(title);
        // The mark search names no root view, so the section is taken down before the next title
        // adds two more marks.
        v->removeFromSuperview();
    }
}

TEST_P(NewMarkLayoutTest, TheWelfareTabCutsALongActivityTitleBeforeItsMark) {
    for (const std::string& title : {std::string("活动0"), kLong}) {
        SCOPED_TRACE(title);
        auto tab = GameWelfareScroll::create({0, 88, W(), 600});
        tab->setDelegate(recorder);
        screen->view()->addSubview(tab);
        // The tab gets its activities through the model, after it is already on the screen with
        // its delegate set.
        tab->setGameModel(game({{"gamedes", "简介"}, {"dujiahuodong", acts(title)}}));
        marksHold(title);
        tab->removeFromSuperview();
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, NewMarkLayoutTest, layout::phones());
