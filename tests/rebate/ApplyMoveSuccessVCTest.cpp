// One transfer application: the code reward and its copy, a delivered reward's period, the account
// and role, the sections, refusals and the top bar.
#include "MoveFixture.h"
#include "platform/ui/Pasteboard.h"
#include "rebate/ApplyMoveSuccessVC.h"
#include "shell/StandIns.h"
#include "shell/ToolClass.h"

using move::ok;
using move::refused;

namespace {

// Type 2 makes the page show a code to copy, type 1 a delivered reward with a notice and a period.
// A null endtime leaves the key out of the reply altogether. The username is a decoy: the page
// must show the signed-in user instead.
Json application(int rewardType, Json endtime, const std::string& need = "") {
    Json d{{"gamename", "星河战纪"},        {"reward_type", rewardType},  {"reward_card", "XH-8842-KQ"},
           {"reward_card_usage", "游戏内兑换"}, {"pay_total", 648},          {"xh_username", "小号2"},
           {"servername", "双线一区"},        {"rolename", "剑客"},          {"role_id", "9527"},
           {"time_tip", "活动时间"},          {"time_between", "12.01-12.31"}, {"reward_content", "元宝x100"},
           {"reward_provide", "邮件发放"},      {"ex_more", need},             {"username", "someone-else"}};
    if (!endtime.is_null()) d["endtime"] = std::move(endtime);
    return d;
}

class ApplyMoveSuccessVCTest : public MoveFixture {
protected:
    // The reply is set before the page is pushed, because the tests look at the loaded page as
    // soon as this returns.
    std::shared_ptr<ApplyMoveSuccessVC> open(const Json& reply) {
        h.reply("apply_transfer_info", reply);
        auto vc = std::make_shared<ApplyMoveSuccessVC>();
        vc->setIndex_id("501");
        return push(vc);
    }
    // Lets one test open several pages in turn without the previous one staying on the stack.
    void back() {
        nav()->popToRoot(false);
        h.advance(0.5);
    }
};

TEST_F(ApplyMoveSuccessVCTest, CodeRewardCopiesItsCode) {
    signIn();
    open(ok(application(2, nullptr)));
    snap("move-result-code");
    EXPECT_EQ(h.requests("apply_transfer_info").back().value("id"), "501");
    EXPECT_EQ(textOf("OwnTopBar.title"), "星河战纪");
    EXPECT_TRUE(h.shows("奖励码：XH-8842-KQ"));
    EXPECT_TRUE(h.shows("使用方法：游戏内兑换"));
    // The notice and the period belong to delivered rewards, so a code reward must build neither.
    EXPECT_FALSE(byId("ApplyMoveSuccessVC.notice"));
    EXPECT_FALSE(byId("ApplyMoveSuccessVC.period"));
    tapId("ApplyMoveSuccessVC.copy");
    EXPECT_EQ(ui::Pasteboard::general().string(), "XH-8842-KQ");
    EXPECT_TRUE(h.toastShown("已复制到剪切板"));
}

TEST_F(ApplyMoveSuccessVCTest, DeliveredRewardEndsOnlyAfterItsEnd) {
    signIn();
    struct Case {
        const char* name;
        // In seconds: -1 is already over, while 0 is not, since the period ends only once the
        // current time has passed its end.
        int offset;  // the end against the time the page is built
        bool asText;
        bool absent;
        bool ended;
    };
    const std::vector<Case> cases{{"a second ago", -1, false, false, true},
                                  {"now", 0, false, false, false},
                                  {"as text, long ago", -86400, true, false, true},
                                  {"absent", 0, false, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int end = ToolClass::getCurrentTime() + c.offset;
        const Json endtime = c.absent ? Json() : c.asText ? Json(std::to_string(end)) : Json(end);
        // The requirement text is tied to the ended cases, so one loop covers the page both with
        // and without that section.
        h.reply("apply_transfer_info", ok(application(1, endtime, c.ended ? "VIP3以上" : "")));
        auto vc = std::make_shared<ApplyMoveSuccessVC>();
        vc->setIndex_id("501");
        nav()->push(vc, false);
        h.idle();
        // Proves the clock still shows the second from which the end was computed. Had it moved on
        // by one, the "now" case would count as ended and fail for the wrong reason.
        ASSERT_EQ(ToolClass::getCurrentTime(), end - c.offset);
        h.advance(0.5);
        if (c.ended) snap("move-result-delivered");
        EXPECT_TRUE(byId("ApplyMoveSuccessVC.notice"));
        EXPECT_TRUE(h.shows("满足奖励要求后，48小时内发放奖励，如有延迟，请联系客服。"));
        EXPECT_FALSE(byId("ApplyMoveSuccessVC.copy"));
        EXPECT_TRUE(h.shows("活动时间"));
        auto period = byIdAs<ui::Label>("ApplyMoveSuccessVC.period");
        ASSERT_TRUE(period);
        // The suffix is added to the server's period text, which is otherwise shown unchanged.
        EXPECT_EQ(period->text(), c.ended ? "12.01-12.31（已结束）" : "12.01-12.31");
        if (c.ended) {
            ASSERT_TRUE(period->attributedText());
            bool red = false;
            // Only the presence of a red run is required, not its position, so the plain part of
            // the label may keep its own colour.
            for (const auto& r : period->attributedText()->runs())
                if (r.attributes.color == ui::Color::fromHex(0xFF0000)) red = true;
            EXPECT_TRUE(red);
        }
        // The requirement only when there is one.
        EXPECT_EQ(h.shows("奖励要求"), c.ended);
        back();
    }
}

TEST_F(ApplyMoveSuccessVCTest, TheAccountIsTheSignedInUserAndTheChargeIsRed) {
    signIn();
    open(ok(application(1, nullptr)));
    for (const char* t : {"账号", "alice", "累充", "648", "小号", "小号2", "区服", "双线一区", "角色名", "剑客", "角色ID", "9527",
                          "转游信息", "转游奖励", "元宝x100", "奖励发放", "邮件发放", "注意事项"})
        EXPECT_TRUE(h.shows(t)) << t;
    EXPECT_FALSE(h.shows("someone-else"));
    auto charge = std::dynamic_pointer_cast<ui::Label>(h.find("648"));
    ASSERT_TRUE(charge);
    EXPECT_EQ(charge->textColor(), ui::Color::fromHex(0xFF0000));
    // Nulls read as empty texts.
    back();
    // Type 1 is kept so that the period label exists and can be seen to be empty; the sections
    // must still be built around the nulls.
    Json nulls = application(1, nullptr);
    for (const char* k : {"pay_total", "xh_username", "time_between", "reward_content", "gamename"}) nulls[k] = nullptr;
    open(ok(nulls));
    EXPECT_EQ(textOf("ApplyMoveSuccessVC.period"), "");
    EXPECT_TRUE(h.shows("转游奖励"));
}

TEST_F(ApplyMoveSuccessVCTest, RefusalsTheTopBarAndService) {
    signIn();
    auto vc = open(refused("申请不存在"));
    EXPECT_TRUE(h.toastShown("申请不存在"));
    // A refusal leaves out the body, but the top bar and the service button still work.
    EXPECT_FALSE(byId("ApplyMoveSuccessVC.scroll"));
    EXPECT_TRUE(nav()->isNavigationBarHidden());
    tapId("ApplyMoveSuccessVC.service");
    EXPECT_TRUE(top<ServiceVC>());
    nav()->pop(false);
    h.advance(0.5);
    // The title is a way back too: tapping it leaves the page.
    tapId("OwnTopBar.title");
    EXPECT_FALSE(top<ApplyMoveSuccessVC>());

    // "no_login" as data signs the user out and presents the login with this page as its delegate.
    vc = open(refused("请先登录", "no_login"));
    EXPECT_FALSE(TempData::getuserdata());
    auto login = LoginVC::current();
    ASSERT_TRUE(login);
    // The cast makes both sides pointers to the delegate base, whose address may differ from that
    // of the whole object.
    EXPECT_EQ(login->delegate.lock().get(), static_cast<LoginVCDelegate*>(vc.get()));
    signIn();
    h.reply("apply_transfer_info", ok(application(2, nullptr)));
    // Called by hand in place of the login screen. The reply was replaced first, because this call
    // makes the page load again.
    vc->loginSuccess();
    h.idle();
    // Either sign of the reload will do: the copy button is found, or the page holds the new
    // reply's code.
    EXPECT_TRUE(byId("ApplyMoveSuccessVC.copy") || vc->code == "XH-8842-KQ");
}

}  // namespace
