// The application guides: their entries, rows opening and closing in place (any number at once),
// the mark on the third question, long answers, and reused rows.
#include "RebateFixture.h"
#include "rebate/FLGuideCell.h"
#include "rebate/FLGuideView.h"
#include "rebate/H5FLGuideView.h"
#include "shell/StandIns.h"
#include "shell/ToolClass.h"
#include "support/PlainScreen.h"

namespace {

class FLGuideViewTest : public RebateFixture {
protected:
    // Puts a guide on a plain screen, 120 below its top. A height of 0 stands for "down to the
    // screen's bottom"; a small height forces rows out of view. The short advance gives the table
    // time to lay out before rows are read.
    template <class V>
    std::shared_ptr<V> show(double height = 0) {
        auto host = push(std::make_shared<test::PlainScreen>("指南"));
        const double W = ui::Screen::width();
        auto v = V::create({0, 120, W, height > 0 ? height : ui::Screen::height() - 120});
        host->view()->addSubview(v);
        h.advance(0.01);
        return v;
    }
    // Scrolls the row to the top first, so that the table has a cell on screen to give. Take the
    // cell anew after a tap or a scroll: a cell kept from before may by then serve another row.
    std::shared_ptr<FLGuideCell> cell(FLGuideView& v, int r) {
        v.guideTable->scrollToRow({0, r}, ui::TableView::ScrollPosition::Top, false);
        h.advance(0.01);
        return std::dynamic_pointer_cast<FLGuideCell>(v.guideTable->cellForRow({0, r}));
    }
    void tapRow(FLGuideView& v, int r) {
        auto c = cell(v, r);
        // A failed ASSERT leaves this helper only, not the test that called it; the checks after
        // the call still run.
        ASSERT_TRUE(c);
        ui::Automation::tap(c->titleLabel);
        h.advance(0.5);
    }
    // The expected height of an open row: 50 for the closed row, 30 around the answer, and the
    // text's own height. A text 100 high gives 180. Font, width and spacing have to match what the
    // cell uses, or the exact comparisons fail.
    static double openHeight(const std::string& msg) {
        return ToolClass::getSpaceLabelHeight(msg, FLGuideCell::answerFont(), ui::Screen::width() - 40, 0.5, 0).height +
               80;
    }
};

TEST_F(FLGuideViewTest, Entries) {
    const auto prize = H5FLGuideView::entries();
    const auto rebate = FLGuideView::entries();
    ASSERT_EQ(prize.size(), 5u);
    ASSERT_EQ(rebate.size(), 7u);
    auto v = show<H5FLGuideView>();
    ASSERT_EQ(v->msgAry.size(), 5u);
    EXPECT_EQ(v->msgAry[0]->title, "充值了，但是『奖励申请』没有可以申请的东西？");
    EXPECT_EQ(v->msgAry[0]->msg,
              "(1)请确保APP登录帐号和游戏充值帐号一致；\n(2)请查看您单日充值金额是否满足游戏奖励活动要求；\n"
              "(3)部分游戏的奖励仅限充值 后48小时内申请，逾期无法申请，请联系客服");
    EXPECT_EQ(v->msgAry[3]->msg, "不同游戏角色ID查看位置不同，但基本可归纳为：\n①点开头像可查看到角色ID；\n②游戏内的系统-设置里，查找角色ID");
    for (const auto& m : v->msgAry) EXPECT_EQ(m->isExpand, 0);
    auto b = show<FLGuideView>();
    ASSERT_EQ(b->msgAry.size(), 7u);
    EXPECT_EQ(b->msgAry[0]->title, "充值了，但是『返利申请』没有可以申请的东西？");
    EXPECT_EQ(b->msgAry[0]->msg,
              "(1)请确保APP登录帐号和游戏充值帐号一致；\n(2)请查看您单日充值金额是否满足游戏返利活动要求；\n"
              "(3)部分游戏的返利仅限充值 后48小时内申请，逾期无法申请，请联系客服");
    EXPECT_EQ(b->msgAry[1]->msg, v->msgAry[1]->msg);
    // The shared answers are compared between the guides instead of being spelled out twice. Prize
    // entry 3 stands at index 4 in the rebate guide, so the indices differ here.
    EXPECT_EQ(b->msgAry[4]->msg, v->msgAry[3]->msg);
    EXPECT_EQ(b->msgAry[5]->msg, "有线下道具奖励返还的游戏，申请返利时，请备注您要的道具奖励。我们会为您提交；或QQ联系客服咨询");
    EXPECT_EQ(b->msgAry[6]->title, "什么情况下，我的返利无法到账？");
    EXPECT_EQ(b->msgAry[6]->msg.find("奖励"), std::string::npos);
}

TEST_F(FLGuideViewTest, RowsOpenAndCloseInPlaceInBothGuides) {
    for (bool prize : {true, false}) {
        SCOPED_TRACE(prize ? "prize" : "rebate");
        // The cast gives both arms of the conditional one type; the prize guide is an FLGuideView
        // too, so one body checks both.
        std::shared_ptr<FLGuideView> v = prize ? std::static_pointer_cast<FLGuideView>(show<H5FLGuideView>())
                                               : show<FLGuideView>();
        auto& t = *v->guideTable;
        // The mark on the third question only; numbers from 1.
        for (int r = 0; r < int(v->msgAry.size()); ++r) {
            auto c = cell(*v, r);
            EXPECT_EQ(c->hotImg->isHidden(), r != 2) << r;
            EXPECT_EQ(c->numLab->text(), std::to_string(r + 1));
            EXPECT_TRUE(c->answerView->isHidden());
            EXPECT_EQ(t.rectForRow({0, r}).height(), 50);
        }
        tapRow(*v, 0);
        tapRow(*v, 1);
        for (int r : {0, 1}) {
            SCOPED_TRACE(r);
            EXPECT_EQ(v->msgAry[std::size_t(r)]->isExpand, 1);
            EXPECT_DOUBLE_EQ(t.rectForRow({0, r}).height(), openHeight(v->msgAry[std::size_t(r)]->msg));
            auto c = cell(*v, r);
            EXPECT_FALSE(c->answerView->isHidden());
            EXPECT_EQ(c->contentLab->text(), v->msgAry[std::size_t(r)]->msg);
        }
        EXPECT_TRUE(h.shows(v->msgAry[1]->msg));
        // A second tap closes row 0 alone. Row 1 keeps its own mark in its model, so opening and
        // closing do not affect the neighbours.
        tapRow(*v, 0);
        EXPECT_EQ(v->msgAry[0]->isExpand, 0);
        EXPECT_EQ(t.rectForRow({0, 0}).height(), 50);
        EXPECT_EQ(v->msgAry[1]->isExpand, 1);
        auto closed = cell(*v, 0);
        EXPECT_TRUE(closed->answerView->isHidden());
        // Closing empties the label as well as hiding the answer, so a closed row carries no text.
        EXPECT_EQ(closed->contentLab->text(), "");
        nav()->popToRoot(false);
        h.advance(0.5);
    }
}

TEST_F(FLGuideViewTest, ALongAnswerIsShownWhole) {
    auto v = show<H5FLGuideView>();
    // The longest answer: entry 5.
    tapRow(*v, 4);
    auto c = cell(*v, 4);
    // Takes the 80 off again to get the bare text height. For a text 100 high the answer is 130,
    // its box and label 110, and the row 180.
    const double t = openHeight(v->msgAry[4]->msg) - 80;
    ASSERT_GT(t, 60);
    EXPECT_DOUBLE_EQ(c->answerView->frame().height(), t + 30);
    EXPECT_DOUBLE_EQ(c->contentView1->frame().height(), t + 10);
    EXPECT_DOUBLE_EQ(c->contentLab->frame().height(), t + 10);
    EXPECT_LE(c->answerView->frame().maxY(), c->frame().height());
    // Everything of the text fits its label.
    EXPECT_LE(c->contentLab->sizeThatFits({c->contentLab->frame().width(), 0}).height, t + 10);
}

TEST_F(FLGuideViewTest, ReusedRowsCloseTheirAnswer) {
    // A short guide: rows leave and come back through the reuse queue.
    auto v = show<FLGuideView>(200);
    // The view is 200 high, room for four closed rows of 50, so opening three of them and
    // scrolling to the end pushes them out of sight.
    for (int r : {0, 1, 2}) tapRow(*v, r);
    v->guideTable->scrollToRow({0, 6}, ui::TableView::ScrollPosition::Bottom, false);
    h.advance(0.1);
    // These rows were not opened but may be drawn by cells that showed an open answer or the mark.
    // Each part has to be reset when a cell is filled.
    for (int r : {5, 6}) {
        auto c = cell(*v, r);
        ASSERT_TRUE(c);
        EXPECT_TRUE(c->answerView->isHidden()) << r;
        EXPECT_EQ(c->contentLab->text(), "") << r;
        EXPECT_EQ(c->hotImg->isHidden(), true) << r;
    }
    // The open state lives in the entry, not in the cell, so row 2 comes back open and with its
    // mark.
    auto third = cell(*v, 2);
    EXPECT_FALSE(third->answerView->isHidden());
    EXPECT_FALSE(third->hotImg->isHidden());
}

}  // namespace
