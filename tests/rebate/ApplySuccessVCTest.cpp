// The BT application status: the state table, the card, the bar over the header, the withdrawal with
// its reasons, re-application, and where back leads.
#include <chrono>
#include <future>

#include "BTFormFixture.h"
#include "platform/ui/ImageView.h"
#include "rebate/ApplyModel.h"
#include "rebate/ApplyPrizeVC.h"
#include "rebate/ApplySuccessVC.h"
#include "rebate/CancelApplyView.h"
#include "rebate/CancelReasonView.h"
#include "shell/StandIns.h"
#include "shell/ToolClass.h"
#include "support/PlainScreen.h"

using btform::ok;
using btform::refused;

namespace {

// The two totals differ on purpose: the card is expected to show default_total as "648元", so a
// mix-up with usable_total would be seen. The remark serves as the tip of the failed state.
Json record(int status) {
    return Json{{"id", "8001"},           {"apply_id", "8001"},     {"status", status},
                {"gamename", "剑影江湖"},  {"xh_showname", "小号一"}, {"day_time", "2026-12-15"},
                {"default_total", "648"}, {"usable_total", "600"},  {"youxiqufu", "双线一区"},
                {"jueseming", "剑客"},     {"jueseid", "9527"},      {"prop_beizhu", "屠龙刀"},
                {"user_beizhu", "谢谢"},   {"addtime", "1765000000"}, {"remark", "角色名不一致"},
                {"sid", "77"},             {"xh_uid", "50001"},      {"gameid", "1001"}};
}

Json reasons() {
    Json list = Json::array();
    const char* texts[] = {"信息填写错误", "不想申请了", "申请了错误的小号", "其他原因"};
    // The ids start at 1 and are strings, so the third text, at index 2, has the rmk_id "3" that
    // the withdrawal test expects.
    for (int i = 0; i < 4; ++i) list.push_back(Json{{"rmk_id", std::to_string(i + 1)}, {"rmk_content", texts[i]}});
    return list;
}

class ApplySuccessVCTest : public BTFormFixture {
protected:
    // The reply, the id and the way in are all set before the push, so they are in place when the
    // screen loads. A comeType of 0 means it was opened from the records list, 1 that it follows a
    // submission. Without a cancelled function the callback stays unset.
    std::shared_ptr<ApplySuccessVC> open(const Json& data, int comeType = 0, std::function<void()> cancelled = {}) {
        h.reply("rebate_apply_info", ok(data));
        auto vc = std::make_shared<ApplySuccessVC>();
        vc->setAid("8001");
        vc->setComeType(comeType);
        if (cancelled) vc->setCancelApplyClick(std::move(cancelled));
        return push(vc);
    }
    static std::shared_ptr<ui::Label> label(const std::string& id) { return byIdAs<ui::Label>(id); }
    // A missing view gives an empty rectangle instead of a crash, so a height or position of 0 can
    // also mean that the view was not found.
    static ui::Rect screenRect(const std::string& id) {
        auto v = byId(id);
        return v ? ui::Automation::visibleRect(*v) : ui::Rect{};
    }
};

TEST_F(ApplySuccessVCTest, StateTableGivesTextsNotesAndActions) {
    signIn();
    // The buttons are the complete set for a state: those not listed are checked to be absent. The
    // notes are only checked for presence.
    struct Case {
        int status;
        std::string state;
        std::string tip;
        std::vector<std::string> notes;
        std::vector<std::string> buttons;
    };
    const std::vector<std::string> waiting{"若返利信息无误，则在申请后24小时内到账；", "遇节假日则有可能延迟，请耐心等待！"};
    const std::vector<std::string> failed{"请您核对失败原因，修改并重新提交；", "如对失败原因有疑问，请联系客服咨询。"};
    const std::vector<std::string> two{"联系客服", "重新申请"};
    // The tip of -2 is the record's own remark, while the other states have fixed texts. The codes
    // 0 and 7 fall back to the withdrawn state here, although the records list shows the same
    // codes as failed.
    const std::vector<Case> cases{
        {10, "已发放", "如有疑问请查看常见问题，或联系客服咨询", {}, {"有疑问，咨询客服"}},
        {1, "等待受理", "即将提交游戏商处理，期间请勿改名", waiting, {"如需重新申请，点击撤回"}},
        {2, "受理中", "游戏商正在受理核实中，期间请勿改名", waiting, {}},
        {-2, "申请失败", "角色名不一致", failed, two},
        {-1, "申请已撤回", "可重新提交此笔返利申请哦！", {}, two},
        {0, "申请已撤回", "可重新提交此笔返利申请哦！", {}, two},
        {7, "申请已撤回", "可重新提交此笔返利申请哦！", {}, two},
    };
    const std::vector<std::string> allButtons{"有疑问，咨询客服", "如需重新申请，点击撤回", "联系客服", "重新申请"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        auto vc = open(record(c.status));
        snap("status" + std::to_string(c.status));
        EXPECT_TRUE(h.shows("返利状态"));
        EXPECT_EQ(label("ApplySuccessVC.state")->text(), c.state);
        EXPECT_EQ(label("ApplySuccessVC.tip")->text(), c.tip);
        for (const auto& n : c.notes) EXPECT_TRUE(h.shows(n)) << n;
        // The number in front of the first note is demanded only where notes are expected. For
        // status 10 both sides are false whatever the screen shows.
        EXPECT_EQ(h.shows("1") && !c.notes.empty(), !c.notes.empty());
        for (const auto& b : allButtons) {
            const bool want = std::find(c.buttons.begin(), c.buttons.end(), b) != c.buttons.end();
            auto v = ui::Automation::first(ui::Automation::findByText(b));
            EXPECT_EQ(v != nullptr, want) << b;
        }
        EXPECT_EQ(h.requests("rebate_apply_info").back().value("apply_id"), "8001");
        // Each pass leaves its screen before the next opens, so that texts of an earlier state
        // cannot satisfy or spoil the next checks.
        nav()->popToRoot(false);
        h.advance(0.5);
    }
}

TEST_F(ApplySuccessVCTest, CardShowsTheRecordAndGrowsWithItsTexts) {
    signIn();
    open(record(10));
    for (const char* t : {"游戏名", "剑影江湖", "充值小号", "小号一", "充值时间", "2026-12-15", "充值金额", "648元",
                          "游戏区服", "双线一区", "角色名", "剑客", "角色ID", "9527", "道具申请", "屠龙刀", "我的备注",
                          "谢谢", "申请时间"})
        EXPECT_TRUE(h.shows(t)) << t;
    // The expected text is made from the record's addtime in seconds with the same helper and
    // pattern, not written out as a fixed date.
    EXPECT_TRUE(h.shows(ToolClass::getDateFromTimestamp(1765000000, "yyyy-MM-dd HH:mm:ss")));
    const double cardWithId = screenRect("ApplySuccessVC.card").height();
    nav()->popToRoot(false);
    h.advance(0.5);

    // No role id: no row; empty prop and remark read "无"; a long prop wraps and the card grows.
    Json r = record(10);
    // The three emptied fields behave differently. The role id loses its whole row, while the prop
    // and the remark keep theirs and read "无", which is why exactly two such texts are expected.
    r["jueseid"] = "";
    r["prop_beizhu"] = "";
    r["user_beizhu"] = "";
    open(r);
    EXPECT_FALSE(h.shows("角色ID"));
    EXPECT_EQ(ui::Automation::findByText("无").size(), 2u);
    const double cardWithout = screenRect("ApplySuccessVC.card").height();
    // The difference is the role id row alone, 35 high. The two other emptied fields do not add to
    // it, since "无" takes one line just as the short texts did.
    EXPECT_NEAR(cardWithId - cardWithout, 35, 0.5);
    nav()->popToRoot(false);
    h.advance(0.5);
    // 120 letters without a space cannot fit on one line, so the text has to break inside the run
    // for the card to grow.
    r["prop_beizhu"] = std::string(40, 'x') + std::string(40, 'y') + std::string(40, 'z');
    open(r);
    EXPECT_GT(screenRect("ApplySuccessVC.card").height(), cardWithout + 20);
}

TEST_F(ApplySuccessVCTest, AFailureReasonIsShownWholeAndTheHeaderGrows) {
    signIn();
    Json r = record(-2);
    // An empty remark gives the baseline: a tip one line high, 13, and the card position that goes
    // with it. The long remark is measured against both.
    r["remark"] = "";
    open(r);
    const double cardTop = screenRect("ApplySuccessVC.card").y();
    const double tipH = label("ApplySuccessVC.tip")->frame().height();
    EXPECT_DOUBLE_EQ(tipH, 13);
    nav()->popToRoot(false);
    h.advance(0.5);

    r["remark"] = "第一行：区服填写错误，请核对后重新提交申请；第二行：角色名与游戏内不一致；第三行：道具奖励未填写。";
    open(r);
    auto tip = label("ApplySuccessVC.tip");
    EXPECT_EQ(tip->text(), r["remark"].get<std::string>());
    // Every line fits its label: the measured text is no taller than the label.
    const auto need = tip->sizeThatFits({tip->frame().width(), 0});
    EXPECT_LE(need.height, tip->frame().height() + 0.5);
    // At 13 a line, three lines need a height of at least 39.
    EXPECT_GE(tip->frame().height(), 3 * 13);
    // The card moves down by just as much as the tip grows. A tip of 39 instead of 13 would put it
    // 26 lower.
    EXPECT_NEAR(screenRect("ApplySuccessVC.card").y() - cardTop, tip->frame().height() - tipH, 0.5);
    snap("status-failed");
}

TEST_F(ApplySuccessVCTest, RepliesWithoutARecordBuildOnlyTheBarAndExpiredLoginReloads) {
    signIn();
    // An empty string, an empty array and null all arrive as successful replies, so the screen has
    // to recognise for itself that there is no record in them.
    for (const Json& data : {Json(""), Json::array(), Json(nullptr)}) {
        SCOPED_TRACE(data.dump());
        open(data);
        EXPECT_TRUE(h.shows("申请详情"));
        EXPECT_FALSE(h.shows("返利状态"));
        EXPECT_FALSE(byId("ApplySuccessVC.card"));
        nav()->popToRoot(false);
        h.advance(0.5);
    }
    h.reply("rebate_apply_info", refused("申请不存在"));
    // The screen is built by hand because open() would replace the refusal with a successful
    // reply.
    auto vc = std::make_shared<ApplySuccessVC>();
    vc->setAid("1");
    push(vc);
    EXPECT_TRUE(h.toastShown("申请不存在"));

    h.reply("rebate_apply_info", refused("请先登录", "no_login"));
    throttle();
    // The same screen asks again through the login callback; nothing new is pushed, so it is this
    // instance that must become the login's delegate.
    vc->loginSuccess();
    h.idle();
    h.advance(0.5);
    EXPECT_FALSE(TempData::getuserdata());
    auto login = LoginVC::current();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->delegate.lock(), std::static_pointer_cast<LoginVCDelegate>(vc));
    login->dismiss(false);
    h.advance(0.5);
    h.reply("rebate_apply_info", ok(record(1)));
    // The expired reply cleared the stored user, so the test signs in again before the callback
    // that now brings a record.
    signIn();
    vc->loginSuccess();
    h.idle();
    h.advance(0.5);
    EXPECT_EQ(label("ApplySuccessVC.state")->text(), "等待受理");
}

TEST_F(ApplySuccessVCTest, BarColoursFollowTheScrollAndTheFailedStateStaysDark) {
    signIn();
    struct Case {
        int status;
        bool darkAtRest;
    };
    // The bar at rest is not the same as the bar after scrolling. Status -1 starts grey like -2,
    // but once scrolled it follows the offset: at a ratio of 0.1 it is expected to be white, while
    // -2 remains grey.
    for (const Case& c : std::vector<Case>{{1, false}, {-2, true}, {-1, true}}) {
        SCOPED_TRACE(c.status);
        // A long remark makes the page taller than the screen.
        Json r = record(c.status);
        r["user_beizhu"] = std::string(600, 'm');
        auto vc = open(r);
        EXPECT_TRUE(nav()->isNavigationBarHidden());
        EXPECT_TRUE(h.shows("申请详情"));
        const ui::Color white = ui::Color::white(), grey = ui::Color::fromHex(0x666666);
        EXPECT_EQ(vc->navView->titleLab->textColor(), c.darkAtRest ? grey : white);
        EXPECT_EQ(vc->questionBtn->currentTitleColor(), c.darkAtRest ? grey : white);
        // The bar's own limit is the unit of the ratio below, so the threshold of 0.3 keeps its
        // meaning if the bar's height changes.
        const double limit = vc->navView->limitHeight;
        bool sawBelow = false, sawAbove = false;
        // The drags go up by 13 and then 80, and the second starts from the offset the first one
        // left. One should stay under the threshold and the other pass it.
        for (double pull : {3.0, 70.0}) {
            auto r = screenRect("ApplySuccessVC.scroll");
            ui::Automation::drag({r.midX(), 500}, {r.midX(), 500 - pull - 10}, 2.0, 20);
            h.advance(3);
            // The ratio comes from the offset actually reached after the page has settled, not
            // from the length of the drag, so the expected colour matches the real position.
            const double ratio = vc->mainScroll->contentOffset().y / limit;
            (ratio > 0.3 ? sawAbove : sawBelow) = true;
            const bool dark = c.status == -2 || ratio > 0.3;
            EXPECT_EQ(vc->navView->titleLab->textColor(), dark ? grey : white) << ratio;
            EXPECT_EQ(vc->questionBtn->currentTitleColor(), dark ? grey : white) << ratio;
            EXPECT_FALSE(vc->navView->titleLab->isHidden());
            ASSERT_TRUE(vc->navView->backImg->currentImage());
            EXPECT_EQ(vc->navView->backImg->currentImage()->name, dark ? "bt_back" : "bt_back_white");
        }
        // Both sides of the threshold must have been visited. Otherwise the colour checks could
        // pass having tried only one of them.
        EXPECT_TRUE(sawBelow && sawAbove);
        nav()->popToRoot(false);
        h.advance(0.5);
    }
}

TEST_F(ApplySuccessVCTest, WithoutARecordTheBarIsOpaqueWithADarkArrowAndTitle) {
    // The nullptr turns into a JSON null, so the reply succeeds but holds no record.
    auto vc = open(nullptr);
    h.advance(1);
    EXPECT_TRUE(h.shows("申请详情"));
    const ui::Color grey = ui::Color::fromHex(0x666666);
    // A pull of 0 checks the bar at rest. The 40 drags downwards, against the direction used in
    // the scroll test, and must leave the bar unchanged.
    for (double pull : {0.0, 40.0}) {
        SCOPED_TRACE(pull);
        if (pull > 0) {
            auto r = screenRect("ApplySuccessVC.scroll");
            ui::Automation::drag({r.midX(), 500}, {r.midX(), 500 + pull}, 2.0, 20);
            h.advance(3);
        }
        EXPECT_GE(vc->navView->backgroundColor().a, 0.999);
        ASSERT_TRUE(vc->navView->backImg->currentImage());
        EXPECT_EQ(vc->navView->backImg->currentImage()->name, "bt_back");
        EXPECT_EQ(vc->navView->titleLab->textColor(), grey);
        EXPECT_FALSE(vc->navView->titleLab->isHidden());
        EXPECT_EQ(vc->questionBtn->currentTitleColor(), grey);
    }
}

TEST_F(ApplySuccessVCTest, WithdrawalFromTheRecordsList) {
    signIn();
    int reloaded = 0;
    // A plain screen takes the place of the records list, so that the return after the withdrawal
    // can be checked by identity.
    auto below = push(std::make_shared<test::PlainScreen>("BT返利申请记录"));
    auto vc = open(record(1), 0, [&reloaded] { ++reloaded; });

    // Reasons that are not a list: the reply's message, no sheet.
    h.reply("rebate_revoke_remark", refused("暂无撤回原因", Json::object()));
    tapText("如需重新申请，点击撤回");
    EXPECT_TRUE(h.toastShown("暂无撤回原因"));
    EXPECT_FALSE(h.shows("撤回原因"));

    h.reply("rebate_revoke_remark", ok(reasons()));
    // The same button was tapped just above, so the tap throttle has to run out before the next
    // tap can count.
    throttle();
    tapText("如需重新申请，点击撤回");
    ASSERT_TRUE(h.shows("撤回原因"));
    snap("status-withdraw");
    // Confirming without a reason sends no rmk_id; a refusal keeps the sheet and its tick.
    h.reply("rebate_apply_revoke", refused("该申请已受理"));
    tapText("确定撤回");
    ASSERT_EQ(sent("rebate_apply_revoke"), 1u);
    auto req = h.requests("rebate_apply_revoke").back();
    EXPECT_EQ(req.value("apply_id"), "8001");
    EXPECT_FALSE(req.value("rmk_id"));
    EXPECT_TRUE(h.toastShown("该申请已受理"));
    // Two reasons are tapped one after the other. The choice is single, so the second replaces the
    // first: the request carries "3" and the visible ticks are 0, 0, 1.
    tapText("不想申请了");
    tapText("申请了错误的小号");
    throttle();
    tapText("确定撤回");
    EXPECT_EQ(h.requests("rebate_apply_revoke").back().value("rmk_id"), "3");
    EXPECT_TRUE(h.shows("撤回原因"));
    auto rows = ui::Automation::findByClass("CancelReasonView");
    ASSERT_EQ(rows.size(), 3u);  // the fourth lies below the window
    std::vector<int> ticks;
    for (auto& row : rows) ticks.push_back(std::dynamic_pointer_cast<CancelReasonView>(row)->is_choosed);
    EXPECT_EQ(ticks, (std::vector<int>{0, 0, 1}));
    // A refused withdrawal must neither call the list's callback nor leave the screen.
    EXPECT_EQ(reloaded, 0);
    EXPECT_EQ(top<ApplySuccessVC>(), vc);

    // Accepted: the sheet goes, the list reloads, back to it.
    h.reply("rebate_apply_revoke", ok(""));
    throttle();
    tapText("确定撤回");
    // No reason was tapped again, so "3" also shows that the choice survived the refusal.
    EXPECT_EQ(h.requests("rebate_apply_revoke").back().value("rmk_id"), "3");
    EXPECT_FALSE(h.shows("撤回原因"));
    EXPECT_EQ(reloaded, 1);
    EXPECT_EQ(nav()->topViewController(), below);
}

TEST_F(ApplySuccessVCTest, ASecondConfirmWhileTheWithdrawalIsHeldSendsNothing) {
    signIn();
    // The promise holds the server's answer back until the test releases it. The shared future can
    // be copied into the handler and waited on for each request; once the gate is open, later
    // requests pass straight through.
    auto gate = std::make_shared<std::promise<void>>();
    auto released = gate->get_future().share();
    h.reply("rebate_apply_revoke", [released](const devserver::RecordedRequest&) {
        // The limit keeps the handler from waiting forever if the gate is not opened.
        released.wait_for(std::chrono::seconds(10));
        return refused("该申请已受理");
    });
    h.reply("rebate_revoke_remark", ok(reasons()));
    open(record(1));
    tapText("如需重新申请，点击撤回");
    // The button is kept and tapped directly, since both taps must happen while the first request
    // is still unanswered.
    auto confirm = std::dynamic_pointer_cast<ui::Button>(ui::Automation::first(ui::Automation::findByText("确定撤回")));
    ASSERT_TRUE(confirm);
    ASSERT_TRUE(ui::Automation::tap(confirm));
    // The tap throttle ended by hand: the clock cannot move while the request is under way.
    confirm->setTimeInterval(-1);
    // With the throttle out of the way, only the screen's own record of a request under way can
    // stop this tap.
    ui::Automation::tap(confirm);
    // The gate opens before idle(), so that the held answer can arrive and end the first request.
    gate->set_value();
    h.idle();
    h.advance(0.5);
    EXPECT_EQ(sent("rebate_apply_revoke"), 1u);
    // Answered, it may be sent again.
    ui::Automation::tap(confirm);
    h.idle();
    // The refusal must free the button's action again; a block left in place would keep the count
    // at 1.
    EXPECT_EQ(sent("rebate_apply_revoke"), 2u);
}

TEST_F(ApplySuccessVCTest, AfterSubmittingBackSkipsTheForm) {
    signIn();
    // Tab-pushed without the games list: back lands under the form, also after a withdrawal.
    for (bool withdraw : {false, true}) {
        SCOPED_TRACE(withdraw);
        // The stack becomes root, form, status. Remembering the root lets the check below show
        // that the form was passed over as well.
        auto root = nav()->viewControllers().front();
        auto form = std::make_shared<ApplyPrizeVC>();
        form->setApplyModel(ApplyModel::modelWithDict(record(1)));
        push(form);
        int reloaded = 0;
        // The callback is given although comeType is 1, so a count of 0 shows that the way in
        // decides whether it is called.
        open(record(1), 1, [&reloaded] { ++reloaded; });
        if (withdraw) {
            h.reply("rebate_revoke_remark", ok(reasons()));
            h.reply("rebate_apply_revoke", ok(""));
            tapText("如需重新申请，点击撤回");
            tapText("确定撤回");
        } else {
            tapId("nav-back");
        }
        EXPECT_EQ(nav()->topViewController(), root);
        EXPECT_EQ(reloaded, 0);  // only a screen from the records list reloads it
        throttle();
    }
}

TEST_F(ApplySuccessVCTest, ReapplyServiceAndQuestions) {
    signIn();
    auto vc = open(record(-2));
    tapText("重新申请");
    auto form = top<ApplyPrizeVC>();
    ASSERT_TRUE(form);
    // Re-applying hands the form a verifyInfo of 1 and the old apply_id. A form opened from the
    // games list gets 0 and an empty id instead.
    EXPECT_EQ(form->verifyInfo, 1);
    EXPECT_EQ(form->apply_id, "8001");
    // The status screen hides the system bar and the form needs it, so it must come back here and
    // be hidden again on return.
    EXPECT_FALSE(nav()->isNavigationBarHidden());
    // The form starts from the old record: its server field is already filled from youxiqufu.
    EXPECT_EQ(form->serverText->text(), "双线一区");
    tapId("nav-back");
    EXPECT_EQ(top<ApplySuccessVC>(), vc);
    EXPECT_TRUE(nav()->isNavigationBarHidden());

    throttle();
    tapText("联系客服");
    EXPECT_TRUE(top<ServiceVC>());
    tapId("ServiceVC.back");  // the centre has no bar: its header's own back
    throttle();
    tapId("ApplySuccessVC.question");
    EXPECT_TRUE(h.shows("常见问题"));
}

}  // namespace
