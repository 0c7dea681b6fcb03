// The transfer application form: its body, the sub-account picker, what it sends, one application at
// a time, where a success lands and what a refusal or an expired sign-in leaves.
#include "MoveFixture.h"
#include "kit/OverlayView.h"
#include "platform/ui/Button.h"
#include "rebate/ApplyMoveVC.h"
#include "rebate/MoveGameDetailVC.h"
#include "rebate/MoveGameVC.h"
#include "shell/StandIns.h"
#include "support/DoneTyping.h"

using move::home;
using move::ok;
using move::refused;

namespace {

// Name and uid share the number, so a choice can be checked against both: 小号2 goes with 50002.
Json subAccounts(int n) {
    Json list = Json::array();
    for (int i = 1; i <= n; ++i)
        list.push_back(Json{{"xh_showname", "小号" + std::to_string(i)}, {"uid", std::to_string(50000 + i)}});
    return list;
}
// A null list can be passed as well as an array. An empty requirement still sends the ex_more key,
// only without text.
Json form(Json list = subAccounts(3), const std::string& need = "") {
    return Json{{"xh_list", std::move(list)},
                {"reward_provide", "申请通过后48小时内发放"},
                {"info", Json{{"gamename", "星河战纪"}, {"reward_content", "元宝x100"}, {"ex_more", need}}}};
}

class ApplyMoveVCTest : public MoveFixture {
protected:
    std::shared_ptr<ApplyMoveVC> open(const Json& reply) {
        h.reply("apply_transfer_reward", reply);
        auto vc = std::make_shared<ApplyMoveVC>();
        vc->setIndex_id("33");
        return push(vc);
    }
    void back() {
        nav()->popToRoot(false);
        h.advance(0.5);
    }
    // Typing goes to whichever field has the focus, so the previous field is finished first and
    // the tap then moves the focus to the new one.
    void fill(const std::string& id, const std::string& text) {
        test::doneTyping();
        tapId(id);
        ui::Automation::type(text);
    }
    // Null when no picker is up, which is how the tests check that it has closed.
    static std::shared_ptr<OverlayView> picker() {
        return std::dynamic_pointer_cast<OverlayView>(ui::Automation::first(ui::Automation::findByClass("OverlayView")));
    }
};

TEST_F(ApplyMoveVCTest, BodyWithAndWithoutARequirement) {
    signIn();
    for (const std::string need : {"", "角色达到80级"}) {
        SCOPED_TRACE(need);
        open(ok(form(subAccounts(3), need)));
        if (!need.empty()) snap("move-form");
        EXPECT_EQ(h.requests("apply_transfer_reward").back().value("id"), "33");
        EXPECT_EQ(textOf("OwnTopBar.title"), "星河战纪");
        EXPECT_TRUE(nav()->isNavigationBarHidden());
        for (const char* t : {"转游奖励", "元宝x100", "奖励发放", "申请通过后48小时内发放", "注意事项", "角色信息", "当前账号",
                              "选择小号", "角色区服", "角 色 名", "角 色 ID", "联系客服"})
            EXPECT_TRUE(h.shows(t)) << t;
        EXPECT_TRUE(h.shows("alice"));
        // The section's heading depends on the requirement text; an empty one must not leave a
        // bare heading behind.
        EXPECT_EQ(h.shows("奖励要求"), !need.empty());
        if (!need.empty()) {
            auto l = std::dynamic_pointer_cast<ui::Label>(h.find(need));
            ASSERT_TRUE(l);
            EXPECT_EQ(l->textColor(), ui::Color::fromHex(0xFF0000));
        }
        EXPECT_TRUE(byId("ApplyMoveVC.submit"));
        back();
    }
    // Customer service.
    open(ok(form()));
    tapId("ApplyMoveVC.service");
    EXPECT_TRUE(top<ServiceVC>());
}

TEST_F(ApplyMoveVCTest, PickerWithNoneSomeAndMoreThanTheScreenHolds) {
    signIn();
    // A null list and an empty one must behave alike: a toast and no picker.
    for (Json none : {Json(nullptr), Json::array()}) {
        SCOPED_TRACE(none.dump());
        auto vc = open(ok(form(none)));
        tapId("ApplyMoveVC.arrow");
        EXPECT_TRUE(h.toastShown("您还未创建游戏角色"));
        // The first toast has to be gone from the screen before the same text is expected from the
        // second way in.
        h.advance(3.5);
        ASSERT_FALSE(h.shows("您还未创建游戏角色"));
        tapId("ApplyMoveVC.subAccount");
        EXPECT_TRUE(h.toastShown("您还未创建游戏角色"));
        // The sub-account field is only a button for the picker and must not take the focus, or a
        // name without a uid could be typed.
        EXPECT_FALSE(vc->subAccountTF->isFirstResponder());
        EXPECT_FALSE(picker());
        back();
    }

    auto vc = open(ok(form(subAccounts(3))));
    tapId("ApplyMoveVC.subAccount");
    ASSERT_TRUE(picker());
    snap("move-picker");
    EXPECT_TRUE(h.shows("请选择账号"));
    EXPECT_NEAR(picker()->card()->frame().height(), 160, 0.5);
    // The mask closes it without a choice.
    tapPoint(187, 60);
    EXPECT_FALSE(picker());
    // Nothing has been chosen yet, so closing must leave the field empty.
    EXPECT_EQ(vc->subAccountTF->text(), "");
    tapId("ApplyMoveVC.arrow");
    tapText("小号2");
    EXPECT_FALSE(picker());
    EXPECT_EQ(vc->subAccountTF->text(), "小号2");
    // The uid is kept beside the visible name because both are sent with the application.
    EXPECT_EQ(vc->xh_uid, "50002");
    back();

    // 25 lines: the card stops 10 below the status bar (and as far above the bottom) and scrolls to
    // the last one.
    vc = open(ok(form(subAccounts(25))));
    tapId("ApplyMoveVC.arrow");
    ASSERT_TRUE(picker());
    // The margin is taken off twice, above and below. With a screen 667 high and a status bar of
    // 20, the card would be 667 - 2 * 30 = 607 high.
    EXPECT_NEAR(picker()->card()->frame().height(), ui::Screen::height() - 2 * (ui::Screen::statusBarHeight() + 10), 0.5);
    // The card's bounds are converted to window coordinates, since its frame is relative to its
    // superview.
    EXPECT_NEAR(picker()->card()->convertRectTo(picker()->card()->bounds(), nullptr).y(),
                ui::Screen::statusBarHeight() + 10, 0.5);
    // Relies on the scrolling list being the card's first subview.
    auto list = std::dynamic_pointer_cast<ui::ScrollView>(picker()->card()->subviews().at(0));
    ASSERT_TRUE(list);
    // The last line starts outside the visible part of the card and must be scrolled into reach
    // before it can be tapped.
    list->setContentOffset(list->maxContentOffset(), false);
    h.advance(0.1);
    tapText("小号25");
    EXPECT_EQ(vc->subAccountTF->text(), "小号25");
    EXPECT_EQ(vc->xh_uid, "50025");
}

TEST_F(ApplyMoveVCTest, SendsExactlyWhatWasEnteredEncoded) {
    signIn();
    open(ok(form()));
    h.reply("apply_transfer_do", refused("角色名不能为空"));
    // Every field empty: still sent.
    tapId("ApplyMoveVC.submit");
    // The form does no checking of its own; the server decides, and its message becomes the toast.
    ASSERT_EQ(sent("apply_transfer_do"), 1u);
    {
        const auto r = h.requests("apply_transfer_do").back();
        for (const char* k : {"servername", "rolename", "role_id", "xh_uid", "xh_username"})
            EXPECT_EQ(r.value(k), "") << k;
        EXPECT_EQ(r.value("id"), "33");
    }
    EXPECT_TRUE(h.toastShown("角色名不能为空"));

    tapId("ApplyMoveVC.arrow");
    tapText("小号3");
    // The space here and the "&" and "=" in the role name would break the parameter string if they
    // went out unencoded.
    fill("ApplyMoveVC.server", "双线 一区");
    fill("ApplyMoveVC.roleName", "剑客&a=b");
    fill("ApplyMoveVC.roleId", "9527");
    h.reply("apply_transfer_do", refused("区服不存在"));
    tapId("ApplyMoveVC.submit");
    ASSERT_EQ(sent("apply_transfer_do"), 2u);
    const auto r = h.requests("apply_transfer_do").back();
    // Checked on the raw string, because a decoded value would not show the encoding. "&" becomes
    // %26 and "=" becomes %3D, and the closing "&" proves that the value ends there.
    EXPECT_NE(r.paramString.find("&rolename=%E5%89%91%E5%AE%A2%26a%3Db&"), std::string::npos) << r.paramString;
    // The space must go out as %20, not as a plus sign.
    EXPECT_NE(r.paramString.find("&servername=%E5%8F%8C%E7%BA%BF%20%E4%B8%80%E5%8C%BA&"), std::string::npos);
    EXPECT_NE(r.paramString.find("&role_id=9527&"), std::string::npos);
    EXPECT_NE(r.paramString.find("&xh_uid=50003&"), std::string::npos);
    EXPECT_NE(r.paramString.find("&xh_username=%E5%B0%8F%E5%8F%B73"), std::string::npos);
    EXPECT_NE(r.paramString.find("api=apply_transfer_do&id=33&"), std::string::npos);
    EXPECT_EQ(r.value("username"), "alice");
    // A refusal keeps every field.
    EXPECT_TRUE(h.toastShown("区服不存在"));
    EXPECT_TRUE(h.shows("剑客&a=b"));
    EXPECT_TRUE(h.shows("双线 一区"));
    EXPECT_TRUE(h.shows("小号3"));
    // Nothing typed reaches the console.
    EXPECT_FALSE(h.logged("剑客"));
    EXPECT_FALSE(h.logged("tk1"));
}

TEST_F(ApplyMoveVCTest, ASecondTapWhileTheFirstIsUnderWaySendsNothing) {
    signIn();
    auto vc = open(ok(form()));
    h.reply("apply_transfer_do", refused("点数不足"));
    // Both taps go straight to the button, with no idle between them, so the second lands while
    // the first request is still open; isSubmitting confirms that.
    ui::Automation::tap(byId("ApplyMoveVC.submit"));
    EXPECT_TRUE(vc->isSubmitting());
    ui::Automation::tap(byId("ApplyMoveVC.submit"));
    h.idle();
    h.advance(0.5);
    EXPECT_EQ(sent("apply_transfer_do"), 1u);
    // The flag must be cleared by a refusal too, or the form could never be sent again.
    EXPECT_FALSE(vc->isSubmitting());
    // Once answered, it may be sent again.
    tapId("ApplyMoveVC.submit");
    EXPECT_EQ(sent("apply_transfer_do"), 2u);
}

TEST_F(ApplyMoveVCTest, SuccessLandsOnTheReloadedHome) {
    signIn();
    // Builds the real path of home, detail and form, so that success has a detail page to skip on
    // its way back.
    h.reply("transfer_gamelist", ok(home()));
    auto homeVC = push(std::make_shared<MoveGameVC>());
    h.reply("transfer_info", ok(Json{{"gameinfo", Json{{"gameid", "12"}, {"gamename", "星河战纪"}}},
                                     {"transfer_reward_list", Json::array({Json{{"index_id", "33"}, {"c1", "600"},
                                                                                {"rewark_able", 1}}})}}));
    auto detail = std::make_shared<MoveGameDetailVC>();
    detail->setGameid("12");
    push(detail);
    h.reply("apply_transfer_reward", ok(form()));
    // Tapping the reward's cost line opens the form for that reward.
    tapText("消耗点数：600");
    ASSERT_TRUE(top<ApplyMoveVC>());
    Json after = home(Json::array({move::application("501", "星河战纪", "1765000000"),
                                   move::application("777", "星河战纪", "1765100000")}),
                      "600");
    // Home's new reply must be in place before the submission, because success makes home load
    // again.
    h.reply("transfer_gamelist", ok(after));
    h.reply("apply_transfer_do", ok(Json{{"id", "777"}}));
    h.clearPosted();
    // Home has already loaded by now, so the reload is counted from here and must be exactly one.
    const auto before = sent("transfer_gamelist");
    tapId("ApplyMoveVC.submit");
    h.advance(0.5);
    EXPECT_EQ(h.posted("applyMoveGameSuccess").size(), 1u);
    // The same home instance must come back to the top, not a fresh one. It shows the navigation
    // bar again, which the form had hidden.
    EXPECT_EQ(top<MoveGameVC>(), homeVC);
    EXPECT_FALSE(nav()->isNavigationBarHidden());
    EXPECT_EQ(sent("transfer_gamelist"), before + 1);
    EXPECT_EQ(homeVC->myMoveGameAry.size(), 2u);
    EXPECT_TRUE(h.shows("我的转游点数：600"));
    back();

    // With fewer than three screens the form pops alone.
    open(ok(form()));
    // Only the root and the form are on the stack, so there is no detail page to skip and one pop
    // leaves the root.
    ASSERT_EQ(nav()->viewControllers().size(), 2u);
    tapId("ApplyMoveVC.submit");
    EXPECT_EQ(nav()->viewControllers().size(), 1u);
}

TEST_F(ApplyMoveVCTest, RefusedDataAndAnExpiredSignIn) {
    signIn();
    open(refused("奖励已下架"));
    EXPECT_TRUE(h.toastShown("奖励已下架"));
    EXPECT_FALSE(h.shows("转游奖励"));
    // Without data there is nothing to apply for, so no submit button is built; the way back must
    // remain.
    EXPECT_FALSE(byId("ApplyMoveVC.submit"));
    EXPECT_TRUE(byId("own-back"));
    EXPECT_FALSE(LoginVC::current());
    back();

    auto vc = open(ok(form()));
    fill("ApplyMoveVC.roleName", "剑客");
    h.reply("apply_transfer_do", refused("请先登录", "no_login"));
    tapId("ApplyMoveVC.submit");
    EXPECT_TRUE(h.toastShown("请先登录"));
    EXPECT_FALSE(TempData::getuserdata());
    auto login = LoginVC::current();
    ASSERT_TRUE(login);
    // Unlike the result page, the form does not make itself the login's delegate, so signing in
    // calls nothing back here. The typed text stays for the user to send again.
    EXPECT_FALSE(login->delegate.lock());
    EXPECT_EQ(vc->roleNameTF->text(), "剑客");
}

}  // namespace
