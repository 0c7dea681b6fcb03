// The BT rebate games: the replies (lists, no list, refusals, an expired login), the time texts and
// the countdown with its one reload at expiry, the shortcuts, a row opening the form.
#include "RebateFixture.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/RefreshHeader.h"
#include "rebate/ApplyModel.h"
#include "rebate/ApplyRecordVC.h"
#include "rebate/BTApplyGameCell.h"
#include "rebate/BTCanApplyGameVC.h"
#include "rebate/BTRebateHelpVC.h"
#include "shell/StandIns.h"

using rebate::ok;
using rebate::refused;

namespace {

// restTime is in seconds. The sid is derived from the name, so a test can tell which row's record
// reached the form.
Json game(const std::string& name, int restTime, const std::string& amount = "648",
          const std::string& showName = "小号1") {
    return Json{{"gamename", name},      {"gameicon", ""},          {"day_time", "2026-12-15"},
                {"usable_total", amount}, {"xh_showname", showName}, {"rest_time", restTime},
                {"sid", "s-" + name},     {"xh_uid", "9"},           {"fl_jiaoseid", "角色ID"}};
}

class BTCanApplyGameVCTest : public RebateFixture {
protected:
    void SetUp() override {
        RebateFixture::SetUp();
        signIn();
        // Registered once and evaluated for each request, so assigning answer is enough to change
        // what the next reload receives.
        h.reply("rebate_gamelist", [this](const devserver::RecordedRequest&) { return answer; });
    }
    std::shared_ptr<BTCanApplyGameVC> open() {
        auto vc = push(std::make_shared<BTCanApplyGameVC>());
        h.idle();
        return vc;
    }
    // The list (null while it is hidden).
    std::shared_ptr<ui::TableView> table() {
        return std::dynamic_pointer_cast<ui::TableView>(byId("BTCanApplyGameVC.table"));
    }
    bool tableShown() { return bool(table()); }
    // The time-left text of the shown row n ("" when hidden).
    std::string limit(int row) {
        auto cell = std::dynamic_pointer_cast<BTApplyGameCell>(table()->cellForRow({0, row}));
        if (!cell) return "<no row>";
        return cell->limitLab->isHidden() ? "" : cell->limitLab->text();
    }
    // The empty state counts as shown only when it has been built and is not hidden.
    bool emptyStateShown() {
        auto v = byId("BTCanApplyGameVC.noGame");
        return v && !v->isHidden();
    }

    Json answer = ok(Json::array());
};

TEST_F(BTCanApplyGameVCTest, AsksForBTGamesAtLoad) {
    answer = ok(Json::array({game("剑影传说", 90)}));
    open();
    ASSERT_EQ(sent("rebate_gamelist"), 1u);
    EXPECT_EQ(h.requests("rebate_gamelist")[0].value("game_type"), "1");
    EXPECT_TRUE(h.shows("BT返利申请"));
    for (const char* caption : {"图文教学", "常见问题", "申请记录"}) EXPECT_TRUE(h.shows(caption)) << caption;
    EXPECT_TRUE(h.shows("剑影传说"));
    EXPECT_TRUE(h.shows("充值时间：2026-12-15"));
    EXPECT_TRUE(h.shows("可充值金额：648元 （小号1）"));
    EXPECT_TRUE(h.shows("申请"));
    // 90 seconds are one minute and thirty seconds, and no time has been advanced since the reply.
    EXPECT_EQ(limit(0), "00:01:30");
}

TEST_F(BTCanApplyGameVCTest, RepliesAsATable) {
    // rows tells whether the row loaded before the pull is still there after the reply, not
    // whether the reply had rows.
    struct Case {
        const char* name;
        Json reply;
        bool rows, emptyState, toast, login;
    };
    // An empty array clears the rows but keeps the table, data that is not an array brings the
    // empty state, and a refusal leaves the old rows alone. Unlike on the records screen, an
    // expired login also shows its message here.
    const Case cases[] = {
        {"empty list", ok(Json::array()), false, false, false, false},
        {"no list", ok(""), false, true, false, false},
        {"a dictionary", ok(Json::object()), false, true, false, false},
        {"refusal", refused("服务器忙"), true, false, true, false},
        {"expired login", refused("请先登录", "no_login"), true, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The sign-in is repeated for each pass because the expired login case drops the stored
        // user.
        signIn();
        answer = ok(Json::array({game("剑影传说", 9000)}));
        auto vc = open();
        ASSERT_TRUE(h.shows("剑影传说"));
        answer = c.reply;
        pullDown(table());
        // Each pass sends two requests, the opening and the pull, and the count runs on through
        // the test. The pointer difference gives the pass number, so the third case expects 6;
        // this needs c to be a reference into cases.
        EXPECT_EQ(sent("rebate_gamelist"), 2u * (&c - cases + 1));
        EXPECT_EQ(h.toastShown(foundation::str(c.reply, "msg")), c.toast);
        auto login = LoginVC::current();
        EXPECT_EQ(bool(login), c.login);
        if (login) {
            EXPECT_FALSE(TempData::getuserdata());
            EXPECT_EQ(login->delegate.lock(), std::static_pointer_cast<LoginVCDelegate>(vc));
            login->dismiss(false);
            h.advance(0.5);
        }
        EXPECT_EQ(h.shows("剑影传说"), c.rows);
        EXPECT_EQ(vc->gameAry.size(), c.rows ? 1u : 0u);
        EXPECT_EQ(emptyStateShown(), c.emptyState);
        // Table and empty state exclude each other, so the empty list case still has a visible
        // table without rows.
        EXPECT_EQ(tableShown(), !c.emptyState);
        // The pull's header closed at once.
        EXPECT_NE(vc->gameTable->refreshHeader()->state(), ui::RefreshState::Refreshing);
        nav()->popToRoot(false);
        h.advance(2.5);
    }
}

TEST_F(BTCanApplyGameVCTest, EmptyStateThenRowsThenSignInReloads) {
    answer = ok("");
    auto vc = open();
    ASSERT_TRUE(emptyStateShown());
    for (const char* text : {"暂无可申请的返利", "为什么充值了，但是没有返利可以申请？", "1、请确保APP登录账号与游戏充值账号一致；",
                             "2、请查看您的充值金额是否满足游戏返利所需要求；",
                             "3、部分游戏的返利仅限充值后48小时内申请，逾期无法申请，请联系客服；",
                             "4、已提交过申请，但申请失败了，请在申请记录中查看详情并重新发起申请；",
                             "5、部分游戏返利为游戏内自动到账，无需申请！"}) {
        EXPECT_TRUE(h.shows(text)) << text;
    }
    // Kept to check by identity, after a second reply without a list, that the same view is shown
    // again.
    auto emptyView = byId("BTCanApplyGameVC.noGame");
    // An expired login, then the sign-in brings the rows.
    answer = refused("请先登录", "no_login");
    // The table is hidden and cannot be pulled, so the reload is asked for directly.
    vc->applyRebateSuccess();
    h.idle();
    auto login = LoginVC::current();
    ASSERT_TRUE(login);
    answer = ok(Json::array({game("三国征途", 7200), game("仙侠奇缘", 345600)}));
    signIn();
    // Called through the login's own delegate, which also proves that the delegate leads back to
    // this screen.
    login->delegate.lock()->loginSuccess();
    h.idle();
    h.advance(0.1);
    EXPECT_FALSE(emptyStateShown());
    EXPECT_TRUE(tableShown());
    EXPECT_TRUE(h.shows("三国征途"));
    EXPECT_TRUE(h.shows("仙侠奇缘"));
    // The empty state is built once.
    answer = ok("");
    foundation::NotificationCenter::defaultCenter().post("applyRebateSuccess");
    h.idle();
    EXPECT_EQ(byId("BTCanApplyGameVC.noGame"), emptyView);
    // Counting the matches catches a second copy laid over the first, which the identity check
    // alone could miss.
    EXPECT_EQ(ui::Automation::findByIdentifier("BTCanApplyGameVC.noGame").size(), 1u);
}

TEST_F(BTCanApplyGameVCTest, TimeTexts) {
    // The values sit on either side of the limits. Whole days are rounded down, so 259199, one
    // second short of three days, reads as 2. From 172800, exactly two days, the days are shown;
    // one second less switches to the clock, 47:59:59.
    const std::pair<int, const char*> cases[] = {
        {259200, "还剩3天"}, {259199, "还剩2天"}, {172800, "还剩2天"},
        {172799, "47:59:59"}, {61, "00:01:01"},   {0, ""},
    };
    Json rows = Json::array();
    for (const auto& c : cases) rows.push_back(game("g" + std::to_string(c.first), c.first));
    answer = ok(rows);
    open();
    for (int i = 0; i < 6; ++i) {
        table()->scrollToRow({0, i}, ui::TableView::ScrollPosition::Middle, false);
        // The step is far below a second, so that laying out the six rows does not change the
        // times being checked.
        h.advance(0.01);
        EXPECT_EQ(limit(i), cases[i].second) << cases[i].first;
    }
    // The formatter is not asked about 0, since a row without time left hides its label instead.
    // The value 1 takes its place and must give "00:00:01".
    for (const auto& c : cases) EXPECT_EQ(BTApplyGameCell::timeFormatted(c.first > 0 ? c.first : 1),
                                          c.first > 0 ? c.second : "00:00:01");
}

TEST_F(BTCanApplyGameVCTest, ExpiryReloadsOnceAndCountsAfresh) {
    // The first row expires after 61 seconds, while the second, with two hours, shows what the
    // reload does to a row that has not expired.
    answer = ok(Json::array({game("剑影传说", 61), game("三国征途", 7200)}));
    open();
    EXPECT_EQ(limit(0), "00:01:01");
    // One second short of expiry: 61 - 60 leaves 1, and nothing may have been asked yet.
    h.advance(60);
    EXPECT_EQ(limit(0), "00:00:01");
    EXPECT_EQ(sent("rebate_gamelist"), 1u);
    h.advance(1);
    h.idle();
    EXPECT_EQ(sent("rebate_gamelist"), 2u);
    // The new reply counts from its own arrival.
    h.advance(0.01);
    // The server sends the same values again. If the countdown still ran from the first reply, the
    // second row would read 01:58:59 instead of 02:00:00.
    EXPECT_EQ(limit(0), "00:01:01");
    EXPECT_EQ(limit(1), "02:00:00");
    h.advance(1);
    EXPECT_EQ(limit(0), "00:01:00");
    // One more second brings no further request, so the expiry that was handled is not reported
    // again.
    EXPECT_EQ(sent("rebate_gamelist"), 2u);
}

TEST_F(BTCanApplyGameVCTest, RowWithNoTimeLeftAsksNothing) {
    // Zero and a negative value are both without time left from the start. Neither may count as an
    // expiry, or each reload would bring the same rows and ask again.
    answer = ok(Json::array({game("剑影传说", 0), game("三国征途", -5)}));
    open();
    EXPECT_EQ(limit(0), "");
    EXPECT_EQ(limit(1), "");
    h.advance(30);
    h.idle();
    EXPECT_EQ(sent("rebate_gamelist"), 1u);
}

TEST_F(BTCanApplyGameVCTest, ApplyRebateSuccessReloads) {
    answer = ok(Json::array({game("剑影传说", 600)}));
    open();
    answer = ok(Json::array({game("三国征途", 600)}));
    foundation::NotificationCenter::defaultCenter().post("applyRebateSuccess");
    h.idle();
    h.advance(0.1);
    EXPECT_EQ(sent("rebate_gamelist"), 2u);
    EXPECT_TRUE(h.shows("三国征途"));
    EXPECT_FALSE(h.shows("剑影传说"));
}

TEST_F(BTCanApplyGameVCTest, ClosedScreenTicksAndAsksNoMore) {
    answer = ok(Json::array({game("剑影传说", 5)}));
    // The weak pointer does not keep the screen alive, so the check after the pop shows whether a
    // timer or an observer still holds it.
    std::weak_ptr<BTCanApplyGameVC> weak = open();
    nav()->pop(false);
    h.advance(0.5);
    EXPECT_FALSE(weak.lock());
    // 30 seconds go well past the row's 5, so a countdown left running would have asked for the
    // list by now. The notification then tests the observer in the same way.
    h.advance(30);
    foundation::NotificationCenter::defaultCenter().post("applyRebateSuccess");
    h.idle();
    EXPECT_EQ(sent("rebate_gamelist"), 1u);
}

TEST_F(BTCanApplyGameVCTest, AmountAndItsYuanInRed) {
    struct Case {
        const char* amount;
        const char* showName;
    };
    for (const Case c : {Case{"648", "小号1"}, Case{"12.50", "剑影小号2"}, Case{"", "x"}}) {
        auto line = BTApplyGameCell::amountLine(c.amount, c.showName);
        // The caption "可充值金额：" takes six UTF-16 units, and the extra 1 is for 元. For "648" the red
        // covers 6 to 9; for an empty amount it is 元 alone, at 6.
        const std::size_t from = 6, len = ui::utf16Length(c.amount) + 1;
        SCOPED_TRACE(line.text());
        const ui::Color red = ui::Color::fromHex(0xFF0000);
        // The units just before and just after the range are checked as well, so a red that spills
        // over on either side fails.
        EXPECT_NE(line.attributesAt(from - 1).color, red);
        for (std::size_t i = from; i < from + len; ++i) EXPECT_EQ(line.attributesAt(i).color, red) << i;
        EXPECT_NE(line.attributesAt(from + len).color, red);
    }
    answer = ok(Json::array({game("剑影传说", 600, "98", "剑影小号2")}));
    open();
    auto shown = labelStarting("可充值金额：");
    ASSERT_TRUE(shown && shown->attributedText());
    EXPECT_EQ(shown->attributedText()->text(), "可充值金额：98元 （剑影小号2）");
    // With "98" the digits are at 6 and 7, which puts 元 at 8 and the space after it at 9.
    EXPECT_EQ(shown->attributedText()->attributesAt(8).color, ui::Color::fromHex(0xFF0000));  // 元
    EXPECT_NE(shown->attributedText()->attributesAt(9).color, ui::Color::fromHex(0xFF0000));
}

TEST_F(BTCanApplyGameVCTest, RowOpensTheFormWithItsRecordOnly) {
    answer = ok(Json::array({game("剑影传说", 600), game("三国征途", 600)}));
    auto vc = open();
    tapText("三国征途", 1);
    auto form = top<ApplyPrizeVC>();
    ASSERT_TRUE(form);
    // The form must hold the very object in the list, not an equal one.
    EXPECT_EQ(form->applyModel, vc->gameAry[1]);
    EXPECT_EQ(form->applyModel->sid, "s-三国征途");
    EXPECT_EQ(form->apply_id, "");
    EXPECT_EQ(form->verifyInfo, 0);
}

TEST_F(BTCanApplyGameVCTest, Shortcuts) {
    // The last shortcut opens the records screen, which asks for its own list, so that reply is
    // prepared before anything is tapped.
    h.reply("rebate_apply_record", ok(Json::array()));
    open();
    tapText("图文教学", 1);
    auto lesson = top<BTRebateHelpVC>();
    ASSERT_TRUE(lesson);
    EXPECT_EQ(lesson->showType, 0);
    nav()->pop(false);
    h.advance(2.5);

    tapText("常见问题", 1);
    EXPECT_TRUE(h.shows("※请点击下面的问题，查看相关解决办法"));
    tapText("四、节假日延迟说明", 1.5);
    auto help = top<BTRebateHelpVC>();
    ASSERT_TRUE(help);
    EXPECT_EQ(help->showType, 1);
    // showRow counts from 0, so the fourth question gives 3.
    EXPECT_EQ(help->showRow, 3);
    nav()->pop(false);
    h.advance(2.5);

    tapText("申请记录", 1);
    EXPECT_TRUE(top<ApplyRecordVC>());
}

}  // namespace
