/*
 * Checks what a badge shows after its level changes and in which order the medal picture names
 * come. Each case uses a fresh badge.
 */
#include "KitViewsFixture.h"
#include "kit/LevelBadge.h"

using ui::Automation;

class LevelBadgeTest : public KitViewsFixture {};

TEST_F(LevelBadgeTest, NamesLevelsOneToFiveHidesZeroAndTheOtherLevelPerStyle) {
    struct Case {
        int level;
        bool empties;
        bool shown;
        const char* text;
    };
    // Each badge first shows "白银", then the level of the case.
    for (Case c : {Case{0, false, false, "白银"}, Case{1, false, true, "青铜"}, Case{3, false, true, "黄金"},
                   Case{5, true, true, "钻石"}, Case{6, false, true, "白银"}, Case{-1, false, true, "白银"},
                   Case{6, true, true, ""}}) {
        SCOPED_TRACE(c.level);
        LevelBadge::Style style;
        style.colour = 0xDB6D0A;
        style.otherLevelEmpties = c.empties;
        auto badge = LevelBadge::create({16, 200, 37, 16}, style);
        screen->view()->addSubview(badge);
        // Level 2 puts a known name in the label first: level 0 then hides the badge with "白银"
        // still in it, and 6 or -1 keeps that name unless `otherLevelEmpties` clears it.
        badge->setLevel(2);
        badge->setLevel(c.level);
        EXPECT_EQ(Automation::isVisible(*badge), c.shown);
        EXPECT_EQ(badge->nameLabel()->text(), c.text);
        EXPECT_EQ(badge->nameLabel()->textColor(), ui::Color::fromHex(0xDB6D0A));
        badge->removeFromSuperview();
    }
}

TEST(LevelBadgeNames, MedalsInDisplayOrder) {
    // Four different numbers show which argument goes with which name: the third, 1, lands on
    // "ping".
    auto m = LevelBadge::medalImages(3, 0, 1, 2);
    EXPECT_EQ(m, (std::array<std::string, 4>{"hao_3", "qian_0", "ping_1", "zhu_2"}));
}
