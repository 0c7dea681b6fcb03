/*
 * Checks the layout and colours of a result card, and that a finishing button unwinds the
 * navigation stack. Frames are read in the card's own coordinates while pixels are read from a
 * shot of the whole screen, so the card's origin of (15, 103) has to be added to each point
 * sampled on it.
 */
#include "KitViewsFixture.h"
#include "kit/Kit.h"
#include "kit/ResultCard.h"
#include "platform/ui/ImageView.h"
#include "render/Shot.h"

using ui::Automation;

class ResultCardTest : public KitViewsFixture {};

TEST_F(ResultCardTest, TickTitleHairlineAndRowsThirtyFivePointsApart) {
    auto result = std::make_shared<ui::ViewController>();
    nav->push(result, false);
    result->view()->setBackgroundColor(ui::Color::fromHex(ResultCard::pageGround));
    auto card = ResultCard::create({15, 103, 345, 400}, "申请提现成功");
    card->addRow("申请时间", "2026-12-16");
    card->addRow("金币数量", "20");
    card->addRow("到账方式", "银行卡");
    auto last = card->addRow("到账时间", "5个工作日", 0x009BF8);
    result->view()->addSubview(card);
    advance(0.1);

    auto tick = std::dynamic_pointer_cast<ui::ImageView>(card->subviews()[0]);
    ASSERT_TRUE(tick);
    // Centred in the card: (345 - 50) / 2 = 147.5. The tick ends at 37 + 50 = 87, where the title
    // begins, and the title ends at 147, from which the rows are counted.
    EXPECT_EQ(tick->frame(), (ui::Rect{147.5, 37, 50, 50}));
    EXPECT_EQ(tick->displayedImageNames().front(), "zrv_mob_tick1");
    EXPECT_EQ(card->title()->frame(), (ui::Rect{0, 87, 345, 60}));
    EXPECT_TRUE(card->title()->font().isBold());
    auto time = Automation::first(Automation::findByText("申请时间"));
    ASSERT_TRUE(time);
    EXPECT_EQ(time->frame(), (ui::Rect{50, 147 + 35, 80, 20}));
    EXPECT_EQ(last->frame(), (ui::Rect{195, 147 + 35 * 4, 100, 20}));  // ends 50 before the right edge
    EXPECT_EQ(last->textColor(), ui::Color::fromHex(0x009BF8));

    // The grey page, the white card, the hairline 20 in from the sides.
    auto shot = pixeltest::Shot::screen(2);
    // This point is left of the card, which starts at x 15, and under its bottom edge at 503.
    auto page = shot.at(5, 600);
    EXPECT_NEAR(page.r, 0xF2, 2);
    EXPECT_TRUE(pixeltest::white(shot.at(30, 103 + 20)));
    auto hair = shot.at(187, 103 + 147.25);
    EXPECT_NEAR(hair.r, 0xEE, 6);
    // Card x 10 at the hairline's height is still white, which proves that the line stops short of
    // the side.
    EXPECT_TRUE(pixeltest::white(shot.at(15 + 10, 103 + 147.25)));
}

TEST_F(ResultCardTest, LastButtonReturnsToTheRootScreen) {
    auto form = std::make_shared<ui::ViewController>();
    auto result = std::make_shared<ui::ViewController>();
    nav->push(form, false);
    nav->push(result, false);
    auto finish = Kit::button({35, 540, 305, 40}, "完成", 19, 0xFF982C, 0xFFF7F0, 20);
    ResultCard::returnsToRoot(*finish, result);
    result->view()->addSubview(finish);
    advance(0.5);
    Automation::tapText("完成");
    advance(1);
    // The stack held the root, the form and the result. A plain step back would leave two
    // controllers, so a size of one shows that the form went as well.
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    EXPECT_EQ(nav->topViewController(), screen);
}
