// The comment rules pop-up: its texts, its card measured and centred on wide and narrow phones, drawn,
// and only "关闭" closing it.
#include "community/CommentRuleView.h"
#include "kit/KitViewsFixture.h"
#include "render/Shot.h"

using ui::Automation;

namespace {

const char* const kTexts[] = {
    "点评规则",
    "围绕游戏的画面、玩法、操作、氪金等方面发表你对该游戏的真实看法和体验！其中优质的点评将获随机获得100-300积分奖励哦！",
    "优质点评规范",
    "1、真实：可以不专业，但必须是真实感受；",
    "2、实用：能给其他玩家提供参考性；",
    "3、原创：勿搬运，借鉴他人之作；",
    "4、中立：游戏优缺点都谈谈；",
    "5、丰富：图文并茂更好！（真实的角色和场景截图）",
    "活动规则最终解释权归APP官方所有",
    "关闭",
};

}  // namespace

class CommentRuleViewTest : public KitViewsFixture {};

TEST_F(CommentRuleViewTest, TextsCardAndClosing) {
    double heights[2] = {0, 0};
    int i = 0;
    for (const auto& profile : {ui::DeviceProfile::standard(), ui::DeviceProfile::compact()}) {
        setUpPhone(profile);
        SCOPED_TRACE(ui::Screen::width());
        auto v = CommentRuleView::showOver(host());
        advance(0.5);
        for (const char* t : kTexts) EXPECT_TRUE(Automation::isTextShown(t)) << t;
        auto card = v->card();
        const ui::Rect f = card->frame();
        EXPECT_EQ(f.minX(), 20);
        EXPECT_EQ(f.width(), ui::Screen::width() - 40);
        EXPECT_NEAR(f.minY(), (ui::Screen::height() - f.height()) / 2, 0.01);
        heights[i++] = f.height();

        // Drawn: the accent strip at the card's top, white under it.
        pixeltest::Shot shot(*window, 1, true);
        auto strip = shot.at(f.minX() + 10, f.minY() + 5);
        EXPECT_TRUE(strip.r > 240 && strip.g > 140 && strip.g < 160 && strip.b < 60);
        EXPECT_TRUE(pixeltest::white(shot.at(f.minX() + 5, f.minY() + 45)));
        // Dimmed outside the card.
        auto dim = shot.at(5, f.minY() - 10);
        EXPECT_LT(dim.r, 200);

        // The dim area keeps it; "关闭" closes it.
        Automation::tapAt({5, 300});
        advance(0.5);
        EXPECT_EQ(belowTaps, 0);
        EXPECT_NE(v->superview(), nullptr);
        ASSERT_TRUE(Automation::tapText("关闭"));
        advance(0.5);
        EXPECT_EQ(v->superview(), nullptr);
    }
    // Narrow phones wrap more: a taller card.
    EXPECT_GT(heights[1], heights[0]);
}
