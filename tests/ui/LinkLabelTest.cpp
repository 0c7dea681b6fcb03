#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/LinkLabel.h"

using namespace ui;

namespace {

// Ranges in UTF-16 units of "小明 回复 小红：小明你好" — the first name occurs twice, only the
// first place is a link.
const std::string kText = "小明 回复 小红：小明你好";

}  // namespace

class LinkLabelTest : public UiFixture {
protected:
    std::shared_ptr<LinkLabel> add(double width, int lines = 0) {
        auto l = LinkLabel::create({20, 100, width, 200});
        l->setText(kText);
        l->setNumberOfLines(lines);
        l->setFont(Font::system(15));
        l->setLinks({{{0, 2}, 1}, {{6, 2}, 2}});
        l->setLinkTapped([this, raw = l.get()](std::size_t i) { tapped.push_back(raw->links()[i].type); });
        l->setOutsideTapped([this] { tapped.push_back(0); });
        window->addSubview(l);
        return l;
    }
    std::vector<int> tapped;
};

TEST_F(LinkLabelTest, EachRangeIsTappableWhereItIsDrawn) {
    // Wide enough for one line, and narrow enough that the second name lands on another line.
    for (double width : {335.0, 60.0}) {
        SCOPED_TRACE(width);
        tapped.clear();
        auto l = add(width);
        ASSERT_EQ(l->linkTexts(), (std::vector<std::string>{"小明", "小红"}));
        auto second = l->pointOfLink(1);
        ASSERT_TRUE(second);
        Automation::tapAt(l->convertPointTo(*second, nullptr));
        ASSERT_TRUE(Automation::tapLink("小明"));
        // The same word again, outside every range, is the line's own tap.
        l->setLinks({{{9, 2}, 9}});
        auto again = l->pointOfLink(0);
        ASSERT_TRUE(again);
        l->setLinks({{{0, 2}, 1}, {{6, 2}, 2}});
        Automation::tapAt(l->convertPointTo(*again, nullptr));
        EXPECT_EQ(tapped, (std::vector<int>{2, 1, 0}));
        l->removeFromSuperview();
    }
}

TEST_F(LinkLabelTest, TapOutsideEveryRangeIsReportedApart) {
    auto l = add(335);
    // The end of the text ("你好") and the empty space right of it.
    Rect f = l->frame();
    auto size = l->sizeThatFits(Size{f.width(), 0});
    Automation::tapAt(Point{f.x() + size.width - 4, f.y() + f.height() / 2});
    Automation::tapAt(Point{f.x() + f.width() - 2, f.y() + f.height() / 2});
    EXPECT_EQ(tapped, (std::vector<int>{0, 0}));
    EXPECT_FALSE(l->linkAt(Point{f.width() - 2, f.height() / 2}));
}

TEST_F(LinkLabelTest, HiddenOrUnknownLinksAreNotTapped) {
    auto l = add(335);
    EXPECT_FALSE(Automation::tapLink("小刚"));
    l->setHidden(true);
    EXPECT_FALSE(Automation::tapLink("小明"));
    EXPECT_TRUE(tapped.empty());
}

TEST_F(LinkLabelTest, DumpListsTheRanges) {
    auto l = add(335);
    auto j = Automation::dump(*l);
    ASSERT_TRUE(j.contains("links"));
    EXPECT_EQ(j["links"].size(), 2u);
    EXPECT_EQ(j["links"][1].get<std::string>(), "小红");
}

TEST_F(LinkLabelTest, RangesPastTheTextAreIgnored) {
    auto l = add(335);
    l->setLinks({{{40, 3}, 1}});
    EXPECT_FALSE(l->pointOfLink(0));
    EXPECT_FALSE(l->pointOfLink(5));
    Automation::tapAt(Point{30, 110});
    EXPECT_EQ(tapped, (std::vector<int>{0}));
}
