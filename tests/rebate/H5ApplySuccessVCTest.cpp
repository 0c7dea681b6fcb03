// The prize application's result: the confirmation always, the stored application when it comes (with
// its ways out instead of the bar's back button), and "返回" on the stacks the flow is reached from.
#include <optional>

#include "PrizeFixture.h"
#include "rebate/ApplyInfoView.h"
#include "rebate/ChooseApplyGameTypeVC.h"
#include "rebate/H5ApplyRecordVC.h"
#include "rebate/H5ApplySuccessVC.h"
#include "shell/BaseNavVC.h"
#include "shell/StandIns.h"
#include "support/LocalZone.h"
#include "support/PlainScreen.h"

using prize::ok;
using prize::record;
using prize::refused;

namespace {

// Opens the result screen on a scripted reply and checks its fixed header, the record block under
// it and where its buttons lead. The reply decides the layout: a record brings the block with its
// own buttons and takes away the bar's back button, and the other replies tried leave the header
// alone with that button. The last test builds navigation stacks by hand, because the way back
// depends on what lies beneath the result.
class H5ApplySuccessVCTest : public PrizeFixture {
protected:
    // The reply is registered before the push, so it is ready when the screen asks for the
    // application. The id and the kind are also set first, since the request carries both.
    std::shared_ptr<H5ApplySuccessVC> openResult(const Json& reply, std::int32_t gameType = 3) {
        h.reply("jianglishenqing_list", reply);
        auto vc = std::make_shared<H5ApplySuccessVC>();
        vc->setAid("5001");
        vc->setGame_type(gameType);
        return push(vc);
    }
    void headerShown() {
        for (const char* t : {"提交成功", "奖励将在审核后的一个工作日内完成",
                              "奖励发放期间，游戏内不要改名。若改名，奖励可能无法成功发送到您",
                              "晚21:00后提交奖励申请，将于第二日早上9点后开始处理"})
            EXPECT_TRUE(h.shows(t)) << t;
    }
    bool hasBarBack() { return byId("nav-back") != nullptr; }
};

TEST_F(H5ApplySuccessVCTest, TheRecordReplacesTheBackButtonWithItsWaysOut) {
    // Held in an optional so that the zone can end partway through the test, once the screen has
    // been drawn with it.
    std::optional<test::LocalZone> zone(std::in_place, "Asia/Shanghai");
    Json r = record(0);
    // This is 02:40:00 UTC on 2017-07-14, shown eight hours later as 10:40:00 in Shanghai.
    r["addtime"] = "1500000000";
    r["user_beizhu"] = "";
    auto vc = openResult(ok(r), 2);
    snap("result");
    zone.reset();
    headerShown();
    auto req = h.requests("jianglishenqing_list").back();
    // Compared as one whole string, so a changed id or kind fails here along with a lost account
    // parameter.
    EXPECT_EQ(params(req), "api=jianglishenqing_list&appid=12&game_type=2&id=5001&tgid=999&token=tk1&username=alice");
    for (const char* t : {"活动名称", "仙境传说", "申请账号", "玩家甲", "328元", "2027-01-01", "一区", "剑客", "9527",
                          "申请时间", "2017-07-14 10:40:00", "我的备注", "返回", "查看申请记录"})
        EXPECT_TRUE(h.shows(t)) << t;
    EXPECT_FALSE(hasBarBack());
    // An empty remark: one row, level with its caption.
    auto remark = byId("ApplyInfoView.remark");
    EXPECT_DOUBLE_EQ(remark->frame().height(), 30);
    // Eight rows of 30 lie above it, which puts the remark at 240 with no extra gap.
    EXPECT_DOUBLE_EQ(remark->frame().y(), 8 * 30);
    EXPECT_DOUBLE_EQ(byId("H5ApplySuccessVC.block")->frame().height(), 400);
    // The header takes 190 and the block 400, so the scrolled content is 590 high.
    EXPECT_DOUBLE_EQ(vc->mainScroll->contentSize().height, 190 + 400);

    // "查看申请记录": the records of the same kind.
    tapId("H5ApplySuccessVC.records");
    auto records = top<H5ApplyRecordVC>();
    ASSERT_TRUE(records);
    EXPECT_EQ(records->game_type, 2);
}

TEST_F(H5ApplySuccessVCTest, ALongRemarkMakesTheBlockTaller) {
    Json r = record(0);
    // An unbroken run of 120 wide letters, so the height has to come from wrapping inside the text
    // and not from spaces.
    r["user_beizhu"] = std::string(3 * 40, 'w');  // wraps to about three lines
    auto vc = openResult(ok(r));
    const double R = ApplyInfoView::remarkHeight(r["user_beizhu"]);
    // Makes sure the remark really is taller than a single 30 row, or the checks below would not
    // reach the tall layout.
    EXPECT_GT(R, 45);
    auto remark = byId("ApplyInfoView.remark");
    EXPECT_DOUBLE_EQ(remark->frame().height(), R);
    // A wrapped remark starts 8 lower than a one-row remark, at 248 instead of 240.
    EXPECT_DOUBLE_EQ(remark->frame().y(), 8 * 30 + 8);
    // The block is 370 plus the remark in both layouts: 400 for an empty remark of 30, and 430 if
    // R were 60.
    EXPECT_DOUBLE_EQ(byId("H5ApplySuccessVC.block")->frame().height(), 370 + R);
    EXPECT_DOUBLE_EQ(vc->mainScroll->contentSize().height, 190 + 370 + R);
    // Both buttons lie under the remark and can be reached.
    EXPECT_GT(byId("H5ApplySuccessVC.back")->frame().y(), remark->frame().maxY());
}

TEST_F(H5ApplySuccessVCTest, WithoutARecordTheHeaderStandsAloneWithTheBackButton) {
    struct Case {
        std::string name;
        Json reply;
        std::string toast;
    };
    // An empty toast means that the case makes no check on toasts. Both refusals must show the
    // server's own message.
    const std::vector<Case> cases{{"null", ok(nullptr), ""},
                                  {"not a record", ok("x"), ""},
                                  {"refused", refused("查询失败"), "查询失败"},
                                  {"expired", refused("请先登录", "no_login"), "请先登录"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openResult(c.reply);
        headerShown();
        EXPECT_FALSE(h.shows("查看申请记录"));
        EXPECT_TRUE(hasBarBack());
        if (!c.toast.empty()) { EXPECT_TRUE(h.toastShown(c.toast)); }
        // No login prompt here: the application is already in.
        EXPECT_FALSE(LoginVC::current());
        // The sign-in survives an expired reply here, whereas the record list clears it and asks
        // for a login.
        EXPECT_TRUE(TempData::getuserdata());
        // Leaves through the bar's button, which also shows that it works and clears the way for
        // the next case.
        tapId("nav-back");
    }
}

TEST_F(H5ApplySuccessVCTest, BackReturnsToTheSecondScreenOfItsStack) {
    h.reply("jianglishenqing_list", ok(record(0)));
    auto plain = [] { return std::make_shared<test::PlainScreen>("屏"); };
    // Makes a new result for each stack, while the hub and the list are shared and move from one
    // stack to the next.
    auto result = [] {
        auto vc = std::make_shared<H5ApplySuccessVC>();
        vc->setAid("5001");
        return vc;
    };
    auto hub = std::make_shared<ChooseApplyGameTypeVC>();
    auto list = std::make_shared<H5ApplyPrizeVC>();

    // From the hub on a tab's first screen: the hub.
    auto home = nav()->viewControllers().front();
    nav()->setViewControllers({home, hub, list, plain(), result()}, false);
    h.advance(0.5);
    tapText("返回");
    EXPECT_EQ(nav()->topViewController(), hub);

    // From a game's detail: that screen.
    auto detail = plain();
    // Only the second entry differs from the stack before, so the target follows the position and
    // not the hub's class.
    nav()->setViewControllers({home, detail, list, plain(), result()}, false);
    h.advance(0.5);
    tapText("返回");
    EXPECT_EQ(nav()->topViewController(), detail);
    // The hub left this stack when it was replaced and the list when the button went back, so both
    // are free for the presented stack.
    nav()->popToRoot(false);
    h.advance(0.5);

    // Under a presented hub: the list.
    auto presented = std::make_shared<BaseNavVC>(hub);
    // Here the hub is itself the first screen, which moves the second place to the list.
    nav()->present(presented, false);
    h.advance(0.5);
    presented->push(list, false);
    presented->push(plain(), false);
    presented->push(result(), false);
    h.advance(0.5);
    tapText("返回");
    EXPECT_EQ(presented->topViewController(), list);

    // Alone on its stack: nothing.
    auto alone = result();
    // With one screen there is no second one to return to, so the button must leave the stack as
    // it is.
    auto own = std::make_shared<BaseNavVC>(alone);
    presented->present(own, false);
    h.advance(0.5);
    tapText("返回");
    EXPECT_EQ(own->topViewController(), alone);
    // Closed from the inside out, since this stack was presented by the other one.
    own->dismiss(false);
    presented->dismiss(false);
    h.advance(0.5);
}

}  // namespace
