// The rebate screens with long names and many rows, on each phone: the BT rebate games row and the
// prize records never draw a text over another, the transfer form's sub-account picker stays below
// the status bar with 25 sub-accounts, and long withdrawal reasons take their row's two lines.
#include <memory>
#include <string>

#include "MoveFixture.h"
#include "kit/OverlayView.h"
#include "platform/ui/Label.h"
#include "rebate/ApplyModel.h"
#include "rebate/ApplyMoveVC.h"
#include "rebate/BTApplyGameCell.h"
#include "rebate/BTCanApplyGameVC.h"
#include "rebate/CancelApplyView.h"
#include "rebate/CancelReasonView.h"
#include "rebate/H5ApplyRecordCell.h"
#include "rebate/H5ApplyRecordVC.h"
#include "support/LayoutCheck.h"

using move::ok;
namespace layout = test::layout;

namespace {

// Fills rebate screens with long texts and checks the laid-out frames for overlap and for staying
// within the screen or card. The tests are parameterised and run once for each phone in the list
// at the end. Three of them script a server reply, push the screen and let it settle before
// measuring, while the withdrawal test adds its view straight to the host. The names mix short and
// long, so both the natural width and the cut one are laid out.
class LongDataRebateTest : public layout::OnPhones<MoveFixture> {
protected:
    void SetUp() override {
        layout::OnPhones<MoveFixture>::SetUp();
        signIn();
    }
    // Each visible cell of the list holds.
    void eachCell(const ui::ViewPtr& table) {
        // A failed assertion here returns from this helper only; the calling test carries on.
        ASSERT_TRUE(table);
        int cells = 0;
        for (const auto& v : ui::Automation::findAll([](const ui::View& v) { return dynamic_cast<const ui::TableViewCell*>(&v); })) {
            ++cells;
            EXPECT_TRUE(layout::noTextsOverlap(v));
            EXPECT_TRUE(layout::insideScreen(v));
        }
        // With no cells the loop would check nothing and pass, so an empty list has to count as a
        // failure.
        EXPECT_GT(cells, 0);
    }
};

}  // namespace

TEST_P(LongDataRebateTest, RebateGameRowsKeepTheAmountLineOffTheCountdown) {
    Json rows = Json::array();
    // Two names that differ in length and one of 16 characters, so that the amount line is tried
    // with and without need of a cut.
    for (const std::string name : {"三国志战略小号01", "小号1", "一个非常非常非常非常长的小号名字"})
        rows.push_back(Json{{"gamename", "三国志战略版之群雄逐鹿天下"}, {"gameicon", ""}, {"day_time", "2026-12-15"},
                            {"usable_total", "1000"}, {"xh_showname", name}, {"rest_time", 200000},
                            {"sid", "1"}, {"xh_uid", "9"}});
    h.reply("rebate_gamelist", ok(rows));
    push(std::make_shared<BTCanApplyGameVC>());
    h.idle();
    settle(1.1);
    eachCell(byId("BTCanApplyGameVC.table"));
    // The long amount line is cut with "…" inside its frame.
    for (const auto& v : ui::Automation::findByClass("BTApplyGameCell")) {
        auto cell = std::static_pointer_cast<BTApplyGameCell>(v);
        // The size is in bytes, three for each of these Chinese characters. The long name has 48,
        // the others 23 and 7, so the limit of 30 picks out the long one alone.
        if (cell->applyModel && cell->applyModel->xh_showname.size() > 30) {
            EXPECT_TRUE(layout::cutInside(cell->numLab));
        }
    }
}

TEST_P(LongDataRebateTest, PrizeRecordBadgesKeepOffTheDate) {
    Json rows = Json::array();
    for (const std::string name : {"剑影", "一个名字非常非常非常非常长的折扣游戏", "三国志战略版之群雄逐鹿"})
        for (const std::string type : {"3", "1"})
            rows.push_back(Json{{"id", "1"}, {"gamename", name}, {"type", type}, {"chongzhijine", "648000"}, {"addtime", "1765900800"}});
    h.reply("jianglishenqing_list", ok(rows));
    auto vc = std::make_shared<H5ApplyRecordVC>();
    vc->setGame_type(2);
    push(vc);
    h.idle();
    settle();
    eachCell(byId("H5ApplyRecordVC.table"));
    for (const auto& v : ui::Automation::findByClass("H5ApplyRecordCell")) {
        auto cell = std::static_pointer_cast<H5ApplyRecordCell>(v);
        // Both frames are taken in screen terms, so they compare directly. Touching is allowed,
        // overlapping is not.
        EXPECT_LE(layout::onScreen(*cell->stateLab).maxX(), layout::onScreen(*cell->timeLab).minX());
    }
}

TEST_P(LongDataRebateTest, TwentyFiveSubAccountsStayBelowTheStatusBar) {
    Json list = Json::array();
    // The names are long as well as many, so the picker is pressed in height and in width at once.
    for (int i = 1; i <= 25; ++i)
        list.push_back(Json{{"xh_showname", "三国志战略小号" + std::to_string(i) + "号角色名字很长很长很长很长很长很长很长"},
                            {"uid", std::to_string(50000 + i)}});
    h.reply("apply_transfer_reward",
            ok(Json{{"xh_list", list}, {"reward_provide", "申请通过后48小时内发放"},
                    {"info", Json{{"gamename", "星河战纪"}, {"reward_content", "元宝x100"}, {"ex_more", ""}}}}));
    auto vc = std::make_shared<ApplyMoveVC>();
    vc->setIndex_id("33");
    push(vc);
    tapId("ApplyMoveVC.arrow");
    auto picker = std::dynamic_pointer_cast<OverlayView>(ui::Automation::first(ui::Automation::findByClass("OverlayView")));
    // The cast gives null if no picker opened, and the checks below need its card.
    ASSERT_TRUE(picker);
    EXPECT_TRUE(layout::insideScreen(picker->card(), true));
    EXPECT_TRUE(layout::insideCard(picker->card()));
    EXPECT_TRUE(layout::noTextsOverlap(picker->card()));
    EXPECT_TRUE(h.shows("请选择账号"));
}

TEST_P(LongDataRebateTest, LongWithdrawalReasonsTakeTheirRowsTwoLines) {
    Json reasons = Json::array();
    for (const std::string text : {"不想申请了", "申请的角色名称或者区服填写错误，需要重新提交一次申请并且核对所有的信息", "其他原因"})
        reasons.push_back(Json{{"rmk_id", "1"}, {"rmk_content", text}});
    // Built directly from the list of reasons, with no request, and sized to the host it is then
    // added to.
    auto v = CancelApplyView::create(host()->bounds(), reasons);
    host()->addSubview(v);
    settle(0.1);
    EXPECT_TRUE(layout::holds(v->card(), {v->card()}));
    for (const auto& r : ui::Automation::findByClass("CancelReasonView")) {
        auto row = std::static_pointer_cast<CancelReasonView>(r);
        EXPECT_TRUE(layout::insideCard(row));
        // This is the limit set on the label, the same for short reasons, and not the number of
        // lines in use.
        EXPECT_EQ(row->desLab->numberOfLines(), 2);
        // Again counted in bytes: the long reason has 105, while the short ones have 15 and 12 and
        // are left out.
        if (row->desLab->text().size() > 60) {
            auto l = row->desLab->makeLayout();
            // The real line count, taken from a fresh layout: the long reason must wrap and use
            // both lines.
            EXPECT_EQ(l->lineCount(), 2);
        }
    }
}

// Without this the parameterised tests above would have no phone to run on.
INSTANTIATE_TEST_SUITE_P(Phones, LongDataRebateTest, layout::phones());
