// The verification pop-ups as the detail opens them: their look, the form's text rules and checks, the
// request with its outcomes, and the state pop-up's lines.
#include "PrizeFixture.h"
#include "rebate/ApplyCheckedView.h"

using prize::kDay;
using prize::ok;
using prize::record;
using prize::refused;

namespace {

class CheckPopupsTest : public PrizeFixture {
protected:
    // The detail of an application three days old, its form open.
    void openForm(std::int32_t gameType = 3) {
        openDetail(record(3 * kDay), gameType);
        tapId("H5ApplyDetailVC.check");
        ASSERT_EQ(popup(), "form");
    }
    static std::string question() { return textView("ApplyCheckView.question")->text(); }
    bool placeholderShown() { return h.shows("游戏：XXXX；区服：XX服；角色名：XXX；问题描述XXXX"); }
    std::shared_ptr<ui::Button> submitButton() {
        for (const auto& v : ui::Automation::findByText("提交")) {
            if (auto b = std::dynamic_pointer_cast<ui::Button>(v)) return b;
            if (auto b = std::dynamic_pointer_cast<ui::Button>(v->superview())) return b;
        }
        return nullptr;
    }
};

TEST_F(CheckPopupsTest, TitlesFollowTheKindAndTheDimAreaIsInert) {
    struct Case {
        std::int32_t gameType;
        std::string title;
    };
    for (const auto& c : std::vector<Case>{{2, "奖励核实"}, {3, "奖励核实"}}) {
        SCOPED_TRACE(c.gameType);
        openForm(c.gameType);
        EXPECT_TRUE(h.shows("         " + c.title));
        EXPECT_TRUE(byId("CheckPopupView.icon"));
        tapPoint(ui::Screen::width() / 2, 30);
        EXPECT_EQ(popup(), "form");
        tapText("取消");
        EXPECT_EQ(popup(), "");
        nav()->popToRoot(false);
        h.advance(0.5);
    }
    // The tip: a patient word and one button; the dim area leaves it open.
    openDetail(record(kDay));
    tapId("H5ApplyDetailVC.check");
    snap("popup-tip");
    for (const char* t : {"         温馨提示", "您提交的返利正在处理中哦", "请耐心稍等下呢！", "返利申请期间不要改名",
                          "部分游戏直接返还到角色上，需要注意金额变化", "我知道了"})
        EXPECT_TRUE(h.shows(t)) << t;
    EXPECT_DOUBLE_EQ(byId("OverlayView.card")->frame().height(), 290);
    tapPoint(ui::Screen::width() / 2, 30);
    EXPECT_EQ(popup(), "tip");
    tapText("我知道了");
    EXPECT_EQ(popup(), "");
}

TEST_F(CheckPopupsTest, TheDescriptionIsCutTo128AndItsPlaceholderShowsWhileEmpty) {
    openForm();
    snap("popup-form");
    EXPECT_TRUE(placeholderShown());
    EXPECT_TRUE(h.shows("请提供有效邮箱，避免无法接收"));
    typeInto("ApplyCheckView.question", std::string(129, 'a'));
    EXPECT_EQ(question(), std::string(128, 'a'));
    EXPECT_FALSE(placeholderShown());
    // Deleting everything brings the placeholder back.
    ui::Automation::backspace(128);
    h.idle();
    EXPECT_EQ(question(), "");
    EXPECT_TRUE(placeholderShown());
    // A pasted text of 200 (with a character outside the basic plane at the cut) goes in cut.
    ui::Automation::type(std::string(127, 'b') + "🐉" + std::string(71, 'c'));
    h.idle();
    EXPECT_EQ(question(), std::string(127, 'b'));
    // Clearing it by a selection.
    auto tv = textView("ApplyCheckView.question");
    tv->setSelectedRange({0, 127});
    ui::Automation::backspace();
    h.idle();
    EXPECT_TRUE(placeholderShown());
    // The e-mail has no limit.
    typeInto("ApplyCheckView.email", std::string(300, 'e'));
    EXPECT_EQ(byIdAs<ui::TextField>("ApplyCheckView.email")->text().size(), 300u);
}

TEST_F(CheckPopupsTest, EmptyTextsAreToldInOrderAndNothingIsSent) {
    openForm();
    // Both empty: the description is told first, and alone.
    tapText("提交");
    EXPECT_TRUE(h.shows("问题描述不能为空"));
    EXPECT_FALSE(h.shows("邮箱不能为空"));
    h.advance(3.5);
    typeInto("ApplyCheckView.question", "没收到");
    tapText("提交");
    EXPECT_TRUE(h.shows("邮箱不能为空"));
    EXPECT_FALSE(h.shows("问题描述不能为空"));
    EXPECT_EQ(sent("jianglishenqing_fankuitijiao"), 0u);
    EXPECT_EQ(popup(), "form");
}

TEST_F(CheckPopupsTest, TheRequestCarriesTheTextsAsTypedAndItsOutcomes) {
    openForm();
    typeInto("ApplyCheckView.question", "区服 一区&角色");
    typeInto("ApplyCheckView.email", "me+1@mail.cn");

    // Refused: the message, the pop-up stays filled.
    h.reply("jianglishenqing_fankuitijiao", refused("请稍后再试"));
    tapText("提交");
    EXPECT_TRUE(h.toastShown("请稍后再试"));
    EXPECT_EQ(popup(), "form");
    EXPECT_EQ(question(), "区服 一区&角色");
    auto req = h.requests("jianglishenqing_fankuitijiao").back();
    EXPECT_EQ(params(req),
              "api=jianglishenqing_fankuitijiao&fankui_email=me+1@mail.cn&fankui_shuoming=区服 一区&角色&game_type=3"
              "&id=5001&tgid=999&token=tk1&username=alice");
    for (const auto& line : h.logs()) EXPECT_EQ(line.find("区服 一区"), std::string::npos) << line;

    // Expired: the login over the detail, without a delegate; the pop-up stays.
    h.reply("jianglishenqing_fankuitijiao", refused("请先登录", "no_login"));
    throttle();
    tapText("提交");
    auto login = LoginVC::current();
    ASSERT_TRUE(login);
    EXPECT_FALSE(login->delegate.lock());
    EXPECT_FALSE(TempData::getuserdata());
    login->dismiss(false);
    h.advance(0.5);
    signIn();
    EXPECT_EQ(popup(), "form");

    // Accepted: the delegate hears of it before the pop-up goes, then the toast.
    h.reply("jianglishenqing_fankuitijiao", ok(""));
    h.reply("jianglishenqing_list", ok(record(3 * kDay, "1")));
    h.advance(3.5);
    tapText("提交");
    EXPECT_EQ(popup(), "");
    EXPECT_EQ(checkTitle(), "我的核实");
    EXPECT_TRUE(h.shows("提交成功"));
}

TEST_F(CheckPopupsTest, HeldRepliesSendOnceAndALateOkAfterCancelTellsNobody) {
    auto gate = std::make_shared<std::promise<void>>();
    auto released = gate->get_future().share();
    h.reply("jianglishenqing_fankuitijiao", [released](const devserver::RecordedRequest&) {
        released.wait_for(std::chrono::seconds(10));
        return ok("");
    });
    openForm();
    typeInto("ApplyCheckView.question", "没收到");
    typeInto("ApplyCheckView.email", "a@b.cn");
    auto button = submitButton();
    ASSERT_TRUE(button);
    throttle();
    ASSERT_TRUE(ui::Automation::tap(button));
    // A second tap while the reply is held (the throttle ended by hand: the clock cannot move while
    // a request is under way), then "取消".
    button->setTimeInterval(-1);
    ui::Automation::tap(button);
    ASSERT_TRUE(ui::Automation::tapText("取消"));
    gate->set_value();
    h.idle();
    h.advance(0.5);
    EXPECT_EQ(sent("jianglishenqing_fankuitijiao"), 1u);
    EXPECT_TRUE(h.toastShown("提交成功"));
    // Nobody was told: the button keeps its look and the record is not asked again.
    EXPECT_EQ(checkTitle(), "申请核实");
    EXPECT_EQ(sent("jianglishenqing_list"), 1u);
}

TEST_F(CheckPopupsTest, TheStatePopupShowsWhatWasSentAndTheState) {
    struct Case {
        std::string fankui;
        bool withTexts;
        std::string stateLine;  // "" none
    };
    const std::vector<Case> cases{{"1", true, "核实状态：核实中"},
                                  {"2", true, "核实状态：已核实处理，请邮件查看详情"},
                                  {"3", true, ""},
                                  {"4", true, "核实状态："},
                                  {"1", false, "核实状态：核实中"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fankui + (c.withTexts ? " with texts" : " without"));
        Json r = record(20 * kDay, c.fankui);
        if (c.withTexts) {
            r["fankui_shuoming"] = "区服填错了，应为二区，请核实后补发，谢谢";
            r["fankui_email"] = "a@b.cn";
        } else {
            r.erase("fankui_shuoming");
            r.erase("fankui_email");
        }
        openDetail(r, 2);
        tapId("H5ApplyDetailVC.check");
        ASSERT_EQ(popup(), "state");
        if (c.fankui == "2") snap("popup-state");
        EXPECT_TRUE(h.shows("         返利核实"));
        EXPECT_TRUE(h.shows("问题描述"));
        EXPECT_TRUE(h.shows(c.withTexts ? "联系邮箱：a@b.cn" : "联系邮箱："));
        if (c.withTexts) { EXPECT_TRUE(h.shows("区服填错了，应为二区，请核实后补发，谢谢")); }
        if (c.stateLine.empty()) {
            EXPECT_FALSE(h.shows("核实状态：", true));
        } else {
            EXPECT_TRUE(h.shows(c.stateLine));
        }
        // The card grows with the description.
        auto desc = byId("ApplyCheckedView.description");
        EXPECT_DOUBLE_EQ(byId("OverlayView.card")->frame().height(), 310 + desc->frame().height());
        EXPECT_EQ(desc->frame().height() > 0, c.withTexts);
        tapPoint(ui::Screen::width() / 2, 30);
        EXPECT_EQ(popup(), "state");
        tapText("我知道了");
        EXPECT_EQ(popup(), "");
        nav()->popToRoot(false);
        h.advance(0.5);
    }
}

}  // namespace
