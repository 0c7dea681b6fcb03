// The BT application records: the state texts and colours, a reused row's colour, the picture for
// no records then rows, silent refusals, an expired login, a row opening its status screen whose
// withdrawal reloads the list.
#include "RebateFixture.h"
#include "rebate/ApplyModel.h"
#include "rebate/ApplyRecordCell.h"
#include "rebate/ApplyRecordVC.h"
#include "shell/StandIns.h"

using rebate::ok;
using rebate::refused;

namespace {

// Only the id, status and name vary. The fixed total, account name and day are what the state
// table test expects in each row's amount and time lines, so changing them here means changing
// those texts too.
Json record(const std::string& id, int status, const std::string& name = "剑影传说") {
    return Json{{"apply_id", id},    {"gamename", name},       {"gameicon", ""}, {"day_time", "2026-12-14"},
                {"usable_total", "98"}, {"xh_showname", "小号2"}, {"status", status}};
}

class ApplyRecordVCTest : public RebateFixture {
protected:
    void SetUp() override {
        RebateFixture::SetUp();
        signIn();
        // The handler reads answer when a request arrives, not when it is registered, so a test
        // changes the next reply by assigning answer alone.
        h.reply("rebate_apply_record", [this](const devserver::RecordedRequest&) { return answer; });
    }
    std::shared_ptr<ApplyRecordVC> open() {
        auto vc = push(std::make_shared<ApplyRecordVC>());
        h.idle();
        h.advance(0.1);
        return vc;
    }
    // The list (null while it is hidden).
    std::shared_ptr<ui::TableView> table() {
        return std::dynamic_pointer_cast<ui::TableView>(byId("ApplyRecordVC.table"));
    }
    bool tableShown() { return bool(table()); }
    // Scrolls row n into view before asking for its cell, because a row off the screen may have no
    // cell. The result is null when the table is missing or the cell is of another class.
    std::shared_ptr<ApplyRecordCell> row(int n) {
        auto t = std::dynamic_pointer_cast<ui::TableView>(
            ui::Automation::first(ui::Automation::findByIdentifier("ApplyRecordVC.table")));
        if (!t) return nullptr;
        t->scrollToRow({0, n}, ui::TableView::ScrollPosition::Middle, false);
        h.advance(0.01);
        return std::dynamic_pointer_cast<ApplyRecordCell>(t->cellForRow({0, n}));
    }
    // A picture that was never built and one that is built but hidden both count as not shown.
    bool pictureShown() {
        auto v = byId("ApplyRecordVC.none");
        return v && !v->isHidden();
    }

    Json answer = ok(Json::array());
};

TEST_F(ApplyRecordVCTest, StatesAsATable) {
    struct Case {
        int status;
        const char* text;
        std::uint32_t colour;
    };
    // The codes 0 and 7 check the fallback: they read the same as -2. Only state 2 has a colour of
    // its own.
    const Case cases[] = {{1, "等待受理", 0x999999}, {2, "受理中", 0x009BF8}, {10, "已发放", 0x999999},
                          {-1, "已撤回", 0x999999},  {-2, "申请失败", 0x999999}, {7, "申请失败", 0x999999},
                          {0, "申请失败", 0x999999}};
    Json rows = Json::array();
    // Row i comes from cases[i], and the loop below relies on that order to pair cells with
    // expectations. Its bound of 7 has to follow the number of cases.
    for (const auto& c : cases) rows.push_back(record("A" + std::to_string(c.status), c.status));
    answer = ok(rows);
    open();
    EXPECT_TRUE(h.shows("BT返利申请记录"));
    EXPECT_TRUE(h.shows("通过记录可查看返利进度；其他问题请点击→"));
    EXPECT_EQ(sent("rebate_apply_record"), 1u);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(cases[i].status);
        auto cell = row(i);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->stateLab->text(), cases[i].text);
        EXPECT_EQ(cell->stateLab->textColor(), ui::Color::fromHex(cases[i].colour));
        EXPECT_EQ(cell->numLab->text(), "申请金额：98元（小号2）");
        EXPECT_EQ(cell->timeLab->text(), "充值时间：2026-12-14");
    }
}

TEST_F(ApplyRecordVCTest, ReusedRowDropsTheBlueOfState2) {
    answer = ok(Json::array({record("A1", 2)}));
    auto vc = open();
    auto first = row(0);
    // The blue has to be seen first, otherwise the grey expected after the reload would prove
    // nothing about reuse.
    ASSERT_EQ(first->stateLab->textColor(), ui::Color::fromHex(0x009BF8));
    answer = ok(Json::array({record("A1", 1)}));
    pullDown(table());
    auto again = row(0);
    EXPECT_EQ(again, first);  // the same row, reused
    EXPECT_EQ(again->stateLab->text(), "等待受理");
    EXPECT_EQ(again->stateLab->textColor(), ui::Color::fromHex(0x999999));
}

TEST_F(ApplyRecordVCTest, PictureThenRowsAndSilentRefusals) {
    // The data here is an empty string, not a list. That brings the picture, while an empty array
    // further down leaves an empty table.
    answer = ok("");
    auto vc = open();
    EXPECT_TRUE(pictureShown());
    EXPECT_FALSE(tableShown());
    auto pic = byId("ApplyRecordVC.none");
    const double W = ui::Screen::width();
    // The height follows the screen width in the ratio 271 to 750, so a width of 375 gives 135.5.
    EXPECT_NEAR(pic->frame().height(), W * 271 / 750, 0.01);
    EXPECT_EQ(pic->frame().y(), 180);

    answer = ok(Json::array({record("A1", 10)}));
    // The table is hidden at this point and cannot be pulled, so the reload goes through the login
    // callback.
    vc->loginSuccess();
    h.idle();
    h.advance(0.1);
    EXPECT_FALSE(pictureShown());
    EXPECT_TRUE(tableShown());
    EXPECT_TRUE(h.shows("已发放"));

    // A refusal changes nothing and says nothing.
    answer = refused("服务器忙");
    pullDown(table());
    // The three requests are the opening, loginSuccess() and this pull, so the refused one did
    // reach the server.
    EXPECT_EQ(sent("rebate_apply_record"), 3u);
    EXPECT_FALSE(h.toastShown("服务器忙"));
    EXPECT_TRUE(h.shows("已发放"));
    EXPECT_FALSE(LoginVC::current());

    // An empty list: an empty table, no picture.
    answer = ok(Json::array());
    pullDown(table());
    EXPECT_FALSE(pictureShown());
    EXPECT_TRUE(tableShown());
    EXPECT_FALSE(h.shows("已发放"));

    // A dictionary is no records.
    answer = ok(Json{{"list", Json::array({record("A1", 10)})}});
    pullDown(table());
    EXPECT_TRUE(pictureShown());
    EXPECT_FALSE(tableShown());
}

TEST_F(ApplyRecordVCTest, ExpiredLoginOpensTheLoginWithTheScreenAsDelegate) {
    answer = refused("请先登录", "no_login");
    auto vc = open();
    // An expired login is handled apart from other refusals: its message is not shown, the stored
    // user is dropped and the login screen opens.
    EXPECT_FALSE(h.toastShown("请先登录"));
    EXPECT_FALSE(TempData::getuserdata());
    auto login = LoginVC::current();
    ASSERT_TRUE(login);
    // The delegate is a weak pointer, and the cast brings the screen to the same base type for the
    // comparison.
    EXPECT_EQ(login->delegate.lock(), std::static_pointer_cast<LoginVCDelegate>(vc));
}

TEST_F(ApplyRecordVCTest, RowOpensItsStatusWhoseWithdrawalReloads) {
    answer = ok(Json::array({record("A1", 1, "剑影传说"), record("A2", 2, "三国征途")}));
    // Only a weak pointer is kept, so the check after popToRoot can tell whether the screen was
    // really released.
    std::weak_ptr<ApplyRecordVC> weak = open();
    // The second row is tapped, so that "A2" proves the tapped row's record was passed on and not
    // simply the first one.
    tapText("三国征途", 1);
    auto status = top<ApplySuccessVC>();
    ASSERT_TRUE(status);
    EXPECT_EQ(status->aid, "A2");
    EXPECT_EQ(status->comeType, 0);
    ASSERT_TRUE(status->cancelApplyClick);
    status->cancelApplyClick();  // a withdrawal succeeded there
    h.idle();
    EXPECT_EQ(sent("rebate_apply_record"), 2u);
    // The status screen does not keep the list alive.
    nav()->popToRoot(false);
    h.advance(0.5);
    EXPECT_FALSE(weak.lock());
    // The test still holds the status screen, so its callback outlives the list. Calling it now
    // must do nothing, and the request count stays at 2.
    status->cancelApplyClick();
    h.idle();
    EXPECT_EQ(sent("rebate_apply_record"), 2u);
}

TEST_F(ApplyRecordVCTest, ServiceAndQuestions) {
    open();
    tapId("ApplyRecordVC.service", 1);
    EXPECT_TRUE(top<ServiceVC>());
    nav()->pop(false);
    h.advance(2.5);
    tapId("ApplyRecordVC.questions", 1);
    EXPECT_TRUE(h.shows("※请点击下面的问题，查看相关解决办法"));
}

}  // namespace
