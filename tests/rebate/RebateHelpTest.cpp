// The rebate help: the lesson and the questions on a two-page pager, opened at a question from the
// pop-up, a swipe moving the tabs with the page, an out-of-range row; the pop-up's buttons.
#include "RebateFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "rebate/BTRebateHelpVC.h"
#include "rebate/RebateQuestionView.h"
#include "service/QuestionCell.h"
#include "shell/StandIns.h"

namespace {

// Drives the help screen and the question pop-up as a user would, by taps, drags and scrolling,
// then reads the result back from the views. The page shown is judged by the pager's horizontal
// offset, 0 for the lesson and one screen width for the questions, together with the two tab
// colours. The helpers look views up by id at each call, so a help screen has to be on the
// container before they are used. The last test needs none of this and measures a bare cell.
class RebateHelpTest : public RebateFixture {
protected:
    // Both values are set before the push, so they are in place by the time the screen appears.
    // The second of clock time lets the screen settle before a test reads offsets.
    std::shared_ptr<BTRebateHelpVC> openHelp(int showType, int showRow) {
        auto vc = std::make_shared<BTRebateHelpVC>();
        vc->setShowType(showType);
        vc->setShowRow(showRow);
        push(vc);
        h.advance(1);
        return vc;
    }
    static std::shared_ptr<ui::ScrollView> pager() {
        return std::dynamic_pointer_cast<ui::ScrollView>(byId("BTRebateHelpVC.pager"));
    }
    static std::shared_ptr<ui::TableView> table() {
        return std::dynamic_pointer_cast<ui::TableView>(byId("BTRebateHelpVC.table"));
    }
    // A missing button gives the clear colour, which equals neither kAccent nor kGrey, so the
    // comparison fails instead of a null pointer being used.
    static ui::Color titleColour(const std::string& id) {
        auto b = std::dynamic_pointer_cast<ui::Button>(byId(id));
        return b ? b->currentTitleColor() : ui::Color::clear();
    }
    // The question whose card stands at the top of the list.
    static int topRow() {
        auto t = table();
        // Probes one point below the visible top, so a card starting exactly at the offset is hit
        // inside rather than on its edge. At offset 0 the probe is y = 1, in row 0. With no row
        // there the result is -1, which no test expects.
        auto path = t->indexPathForRow({1, t->contentOffset().y + 1});
        return path ? path->row : -1;
    }
    // Opens the pop-up from a screen that has one: the records screen's strip.
    void showPopup() {
        // The host is itself a help screen, so finding one on top proves nothing by itself. The
        // tests tell the newly opened one by its showType and showRow, or by comparing pointers.
        auto host = std::make_shared<BTRebateHelpVC>();
        push(host);
        RebateQuestionView::showFor(*host);
        h.advance(0.3);
    }
};

// Title colours of the selected tab and of the other one.
const ui::Color kAccent = ui::Color::fromHex(0xFF982C);
const ui::Color kGrey = ui::Color::fromHex(0x666666);

TEST_F(RebateHelpTest, OpensOnTheLessonByDefault) {
    auto vc = push(std::make_shared<BTRebateHelpVC>());
    EXPECT_TRUE(h.shows("返利帮助"));
    EXPECT_EQ(pager()->contentOffset().x, 0);
    EXPECT_EQ(titleColour("BTRebateHelpVC.lesson"), kAccent);
    EXPECT_EQ(titleColour("BTRebateHelpVC.questions"), kGrey);
    auto lesson = std::dynamic_pointer_cast<ui::ScrollView>(byId("BTRebateHelpVC.lessonPage"));
    ASSERT_TRUE(lesson);
    const double W = ui::Screen::width();
    // The lesson keeps a height to width proportion of 2468 to 1125: a width of 375 gives about
    // 822.67.
    EXPECT_NEAR(lesson->contentSize().height, W * 2468 / 1125, 0.01);
    EXPECT_EQ(vc->quesAry.size(), 8u);
    EXPECT_TRUE(h.requests().empty() || sent("rebate_gamelist") == 0);
}

TEST_F(RebateHelpTest, ShowRowComesToTheTopOnTheQuestions) {
    struct Case {
        int showRow, expectedTop;
    };
    // There are eight questions, rows 0 to 7. Row 9 lies past the end and -1 before the start, and
    // both fall back to the first card.
    for (const Case c : {Case{7, 7}, Case{3, 3}, Case{9, 0}, Case{-1, 0}}) {
        SCOPED_TRACE(c.showRow);
        openHelp(1, c.showRow);
        EXPECT_EQ(pager()->contentOffset().x, ui::Screen::width());
        EXPECT_EQ(titleColour("BTRebateHelpVC.questions"), kAccent);
        if (c.expectedTop == 7) {
            // The last cards cannot reach the very top of a long screen: the list stops at its end,
            // with the card in view.
            auto t = table();
            EXPECT_NEAR(t->contentOffset().y, t->maxContentOffset().y, 0.5);
            // Row rectangles are in content coordinates, so the bottom of the visible part is the
            // offset plus the table's height.
            EXPECT_LE(t->rectForRow({0, 7}).maxY(), t->contentOffset().y + t->frame().height());
            EXPECT_TRUE(ui::Automation::isTextShown("八、发放奖励不对"));
        } else {
            EXPECT_EQ(topRow(), c.expectedTop);
        }
        // Leaves the help screen before the next case opens its own, so the lookups by id meet the
        // new one.
        nav()->popToRoot(false);
        h.advance(0.5);
    }
}

TEST_F(RebateHelpTest, FixedAnswersAndCardHeights) {
    auto vc = openHelp(1, 5);
    ASSERT_EQ(vc->quesAry.size(), 8u);
    EXPECT_EQ(foundation::str(vc->quesAry[5], "content"),
              "查看【申请记录】-【申请失败】-【详情】-查看失败原因并修改重新提交。");
    EXPECT_EQ(foundation::str(vc->quesAry[7], "content"),
              "①返利计算公式：充值金额*游戏实际充值比例（非首充比例）*游戏返还比例\n②请联系客服咨询。");
    EXPECT_TRUE(ui::Automation::isTextShown("六、申请失败后如何重新提交"));
    auto t = table();
    for (int i = 0; i < 8; ++i) {
        // Each row is its answer's measured height plus a fixed 85: an answer 40 high makes a row
        // of 125.
        EXPECT_NEAR(t->rectForRow({0, i}).height(), foundation::number(vc->quesAry[i], "rowH") + 85, 0.01) << i;
    }
}

TEST_F(RebateHelpTest, SwipePastHalfAPageMovesTabsAndBar) {
    openHelp(0, 0);
    auto bar = byId("BTRebateHelpVC.bar");
    ASSERT_TRUE(bar);
    const double W = ui::Screen::width();
    // Taken before the first drag, because the later checks measure the bar's travel from here.
    const double barX0 = bar->frame().x();
    const double y = 500;
    // A slow drag past half a page lands on the questions.
    ui::Automation::drag({W * 0.9, y}, {W * 0.2, y}, 1.5, 30);
    // The finger covered 0.7 of the width, from 0.9 to 0.2, which is past the half.
    h.advance(1);
    EXPECT_EQ(pager()->contentOffset().x, W);
    EXPECT_EQ(titleColour("BTRebateHelpVC.questions"), kAccent);
    EXPECT_EQ(titleColour("BTRebateHelpVC.lesson"), kGrey);
    // Two tabs share the width, so one page moves the bar half of it: 187.5 on a screen 375 wide.
    EXPECT_NEAR(bar->frame().x(), barX0 + W / 2, 0.5);
    // Less than half a page back stays on the questions.
    ui::Automation::drag({W * 0.3, y}, {W * 0.6, y}, 1.5, 30);
    // This drag covers 0.3 of the width, so the pager springs back to the questions.
    h.advance(1);
    EXPECT_EQ(pager()->contentOffset().x, W);
    EXPECT_EQ(titleColour("BTRebateHelpVC.questions"), kAccent);
    // The tab goes back to the lesson.
    tapId("BTRebateHelpVC.lesson");
    EXPECT_EQ(pager()->contentOffset().x, 0);
    EXPECT_NEAR(bar->frame().x(), barX0, 0.5);
}

TEST_F(RebateHelpTest, ServiceButtonPushesTheServiceCentre) {
    openHelp(1, 7);
    tapText("仍有疑问，马上咨询客服");
    EXPECT_TRUE(top<ServiceVC>());
}

TEST_F(RebateHelpTest, PopupQuestionOpensTheHelpAtThatRow) {
    showPopup();
    EXPECT_TRUE(h.shows("※请点击下面的问题，查看相关解决办法"));
    auto hint = labelStarting("※请点击");
    ASSERT_TRUE(hint);
    // The leading mark alone is red. Index 1 has to be the second character, since ※ takes three
    // bytes in UTF-8.
    EXPECT_EQ(hint->attributedText()->attributesAt(0).color, ui::Color::fromHex(0xFF0000));
    EXPECT_NE(hint->attributedText()->attributesAt(1).color, ui::Color::fromHex(0xFF0000));
    // The backdrop is inert.
    h.tapAt(20, 100);
    h.advance(0.5);
    EXPECT_TRUE(h.shows("我知道了"));
    // The list scrolls to its last question.
    auto list = std::dynamic_pointer_cast<ui::ScrollView>(byId("RebateQuestionView.list"));
    ASSERT_TRUE(list);
    list->setContentOffset({0, list->maxContentOffset().y}, false);
    h.advance(0.1);
    tapText("八、发放奖励不对怎么办", 1.5);
    EXPECT_FALSE(h.shows("我知道了"));
    auto help = top<BTRebateHelpVC>();
    ASSERT_TRUE(help);
    EXPECT_EQ(help->showType, 1);
    EXPECT_EQ(help->showRow, 7);
    EXPECT_TRUE(ui::Automation::isTextShown("八、发放奖励不对"));
}

TEST_F(RebateHelpTest, PopupButtons) {
    showPopup();
    // Counted with the pop-up already showing, so an equal count afterwards means that closing it
    // neither pushed nor popped a screen.
    const auto depth = nav()->viewControllers().size();
    tapText("我知道了");
    EXPECT_FALSE(h.shows("※请点击下面的问题，查看相关解决办法"));
    EXPECT_EQ(nav()->viewControllers().size(), depth);

    h.advance(2.1);
    // Kept for the comparison below: the screen opened by the button has the same class as the
    // host, so its type alone could not show that a new one was pushed.
    auto host = top<BTRebateHelpVC>();
    RebateQuestionView::showFor(*host);
    h.advance(0.3);
    tapText("查看全部", 1.5);
    EXPECT_FALSE(h.shows("※请点击下面的问题，查看相关解决办法"));
    auto help = top<BTRebateHelpVC>();
    ASSERT_TRUE(help);
    EXPECT_NE(help, host);
    EXPECT_EQ(help->showType, 1);
    EXPECT_EQ(help->showRow, 0);
    EXPECT_EQ(pager()->contentOffset().x, ui::Screen::width());
    EXPECT_EQ(topRow(), 0);
}

TEST(QuestionCellTest, CardFillsItsRow) {
    // No app fixture runs here, so the test chooses the screen profile itself before anything is
    // measured.
    ui::Screen::setProfile(ui::DeviceProfile::notched());
    auto entry = QuestionCell::entry("标题", "第一行\n第二行\n第三行");
    const double rowH = foundation::number(entry, "rowH");
    EXPECT_GT(rowH, 30);
    EXPECT_NEAR(QuestionCell::rowHeight(entry), rowH + 85, 1e-9);
    auto cell = std::make_shared<QuestionCell>();
    cell->setCellData(entry);
    EXPECT_EQ(cell->nameLab->text(), "标题");
    // The 85 splits into 60 above the answer and 25 below it. With rowH 50 the answer spans 60 to
    // 110 and the line ends at 135, the row's bottom.
    EXPECT_EQ(cell->contentLab->frame().y(), 60);
    EXPECT_NEAR(cell->contentLab->frame().height(), rowH, 1e-9);
    EXPECT_NEAR(cell->lineView->frame().maxY(), rowH + 85, 1e-9);
    EXPECT_EQ(cell->reuseIdentifier(), "QuestionCell");
}

}  // namespace
