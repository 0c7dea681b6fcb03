// The prize application detail: the card, the verification button's look by state and age, what a tap
// opens at that moment, the refresh after a verification request, and the BT variant's differences.
#include "PrizeFixture.h"
#include "rebate/ApplyModel.h"

using prize::kDay;
using prize::ok;
using prize::record;
using prize::refused;

namespace {

class H5ApplyDetailVCTest : public PrizeFixture {};

// Gives an empty list for a missing view or one that is not an image, so a comparison fails with a
// message instead of crashing.
std::vector<std::string> names(const ui::ViewPtr& v) {
    auto image = std::dynamic_pointer_cast<ui::ImageView>(v);
    return image ? image->displayedImageNames() : std::vector<std::string>{};
}

TEST_F(H5ApplyDetailVCTest, ShowsTheApplicationAndAsksForItOnce) {
    Json r = record(3 * kDay);
    r["chongzhijine"] = nullptr;  // "元" alone
    auto vc = openDetail(r, 2);
    snap("detail");
    EXPECT_EQ(vc->title(), "申请详情");
    EXPECT_TRUE(byId("own-back"));
    // The count is asserted before back() is called, which is undefined on an empty list.
    ASSERT_EQ(sent("jianglishenqing_list"), 1u);
    auto req = h.requests("jianglishenqing_list").back();
    EXPECT_EQ(req.value("id"), "5001");
    EXPECT_EQ(req.value("game_type"), "2");
    EXPECT_EQ(req.value("username"), "alice");
    EXPECT_EQ(req.value("token"), "tk1");
    for (const char* t : {"活动名称", "仙境传说", "申请账号", "玩家甲", "充值金额", "元", "充值时间", "2027-01-01",
                          "游戏区服", "一区", "角色名", "剑客", "角色ID", "9527", "申请时间", "我的备注", "谢谢",
                          "此笔奖励没有到OR奖励有疑问？", "（请在15天内提交核实申请）",
                          "若申请后超过2个工作日未收到，可点击【详情】内申请核实"})
        EXPECT_TRUE(h.shows(t)) << t;
    EXPECT_TRUE(h.shows("奖励发放：晚9点前提交的奖励均在一个工作日内安排发放", true));
    EXPECT_EQ(names(byId("H5ApplyDetailVC.tipImage")), std::vector<std::string>{"zrv_h5_tip"});
    EXPECT_EQ(byId("H5ApplyDetailVC.dot")->backgroundColor(), ui::Color::fromHex(0xFF982C));
    // The bar sits on the screen's bottom, taller on the notched phone.
    auto bar = byId("H5ApplyDetailVC.bar");
    EXPECT_DOUBLE_EQ(bar->frame().height(), 104);
    EXPECT_DOUBLE_EQ(bar->frame().maxY(), ui::Screen::height());
    // No reload on coming back.
    tapId("H5ApplyDetailVC.check");
    closePopups();
    EXPECT_EQ(sent("jianglishenqing_list"), 1u);

    // Back leaves; a refused record shows its message and the fixed parts alone.
    tapId("own-back");
    EXPECT_NE(top<H5ApplyDetailVC>(), vc);
    // The refusal has to be scripted before the push, since the screen asks for its record on
    // opening. Without a record there is neither card nor button, and a plain refusal, unlike
    // "no_login", brings no login.
    h.reply("jianglishenqing_list", refused("记录不存在"));
    push(std::make_shared<H5ApplyDetailVC>());
    EXPECT_TRUE(h.toastShown("记录不存在"));
    EXPECT_FALSE(byId("H5ApplyDetailVC.card"));
    EXPECT_FALSE(byId("H5ApplyDetailVC.check"));
    EXPECT_FALSE(LoginVC::current());
}

TEST_F(H5ApplyDetailVCTest, TheButtonsLookIsSetAtBuildingAndATapDecidesAnew) {
    // Without a title, ground, icon and taps are not looked at; opens is checked for every case.
    struct Case {
        std::string name;
        Json record;
        std::string title;  // "" no button
        std::uint32_t ground;
        std::string icon;
        bool taps;
        std::string opens;
    };
    Json empty = record(0);
    empty["addtime"] = "";
    Json junk = record(0);
    junk["addtime"] = "soon";
    // Ages are in seconds. Below 172800 (48 hours) a tap opens the tip, from there up to and
    // including 1296000 (15 days) the form, and 1296001 is expired. A negative age counts as
    // young. A request already made goes before the age, so 20 days with "1" still opens the
    // state, and a returned record has no button even with a request.
    const std::vector<Case> cases{
        {"just under 48 hours", record(172799), "申请核实", 0xFF982C, "bt_mine_check1", true, "tip"},
        {"48 hours", record(172800), "申请核实", 0xFF982C, "bt_mine_check1", true, "form"},
        {"15 days", record(1296000), "申请核实", 0xFF982C, "bt_mine_check1", true, "form"},
        {"past 15 days", record(1296001), "已失效", 0xCCC9C9, "bt_mine_check3", false, ""},
        {"device behind", record(-600), "申请核实", 0xFF982C, "bt_mine_check1", true, "tip"},
        {"empty time", empty, "已失效", 0xCCC9C9, "bt_mine_check3", false, ""},
        {"non-numeric time", junk, "已失效", 0xCCC9C9, "bt_mine_check3", false, ""},
        {"in verification, 20 days", record(20 * kDay, "1"), "我的核实", 0xFF982C, "bt_mine_check2", true, "state"},
        {"answered", record(kDay, "2"), "我的核实", 0xFF982C, "bt_mine_check2", true, "state"},
        {"returned", record(3 * kDay, "0", "3"), "", 0, "", false, ""},
        {"returned with a request", record(3 * kDay, "1", "3"), "", 0, "", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openDetail(c.record);
        if (c.title.empty()) {
            EXPECT_FALSE(checkBtn());
            EXPECT_TRUE(h.shows("此笔奖励已打回，请核实信息后重新申请"));
            EXPECT_FALSE(h.shows("（请在15天内提交核实申请）"));
        } else {
            ASSERT_TRUE(checkBtn());
            EXPECT_EQ(checkTitle(), c.title);
            EXPECT_EQ(checkBtn()->backgroundColor(), ui::Color::fromHex(c.ground));
            EXPECT_EQ(names(byId("H5ApplyDetailVC.checkImg")), std::vector<std::string>{c.icon});
            EXPECT_EQ(checkBtn()->isUserInteractionEnabled(), c.taps);
            // Tapped even when interaction is off, to prove that an expired button opens nothing.
            ui::Automation::tap(checkBtn());
            h.idle();
            h.advance(0.5);
        }
        // Stands outside the branches, so the returned records are checked for having no pop-up
        // too.
        EXPECT_EQ(popup(), c.opens);
        if (!c.opens.empty()) {
            // Over the whole container, bar included.
            EXPECT_EQ(byId("OverlayView.card")->superview()->superview(), nav()->view());
        }
        // The overlay hangs on the container and not on the detail, so it is closed here before
        // the screen below it is popped.
        closePopups();
        nav()->popToRoot(false);
        h.advance(0.5);
    }
}

TEST_F(H5ApplyDetailVCTest, AScreenLeftOpenAcrossALimitFollowsTheTimeOfTheTap) {
    // Built 10 s before the 48-hour mark: a tap after it opens the form.
    openDetail(record(172790));
    // The age is now 172790 + 20 = 172810, past 172800, so the tap gets the form although the
    // screen was built in the tip's range.
    h.advance(20);
    tapId("H5ApplyDetailVC.check");
    EXPECT_EQ(popup(), "form");
    closePopups();
    nav()->popToRoot(false);
    h.advance(0.5);

    // Built 10 s before the 15-day mark: the button keeps its look, a tap after the mark does nothing.
    openDetail(record(1296000 - 10));
    EXPECT_EQ(checkTitle(), "申请核实");
    // The age is now 1295990 + 20 = 1296010, past the limit of 1296000. The look was set at
    // building and stays orange, while the tap works out the age again and opens nothing.
    h.advance(20);
    tapId("H5ApplyDetailVC.check");
    EXPECT_EQ(checkTitle(), "申请核实");
    EXPECT_EQ(popup(), "");
}

TEST_F(H5ApplyDetailVCTest, ARequestSentTurnsTheButtonAtOnceAndAsksForTheRecordAgain) {
    openDetail(record(3 * kDay));
    tapId("H5ApplyDetailVC.check");
    ASSERT_EQ(popup(), "form");
    typeInto("ApplyCheckView.question", "没收到");
    typeInto("ApplyCheckView.email", "a@b.cn");
    // The refresh is refused: the button still reads "我的核实", the record keeps its "0".
    h.reply("jianglishenqing_fankuitijiao", ok(""));
    h.reply("jianglishenqing_list", refused("稍后再试"));
    // One tap runs the whole chain: the request is accepted, the pop-up closes, the button turns,
    // and the record is asked for a second time.
    tapText("提交");
    EXPECT_EQ(popup(), "");
    EXPECT_EQ(checkTitle(), "我的核实");
    EXPECT_EQ(names(byId("H5ApplyDetailVC.checkImg")), std::vector<std::string>{"bt_mine_check2"});
    EXPECT_EQ(sent("jianglishenqing_list"), 2u);
    EXPECT_TRUE(h.toastShown("稍后再试"));
    throttle();
    tapId("H5ApplyDetailVC.check");
    // The tap goes by the stored record and not by the button's title. The refused refresh left
    // the "0" in place, so the form opens again under "我的核实".
    EXPECT_EQ(popup(), "form");
    closePopups();

    // A refresh that brings the request: the card stays, the next tap shows its state.
    Json sentNow = record(3 * kDay, "1");
    sentNow["fankui_shuoming"] = "没收到";
    sentNow["fankui_email"] = "a@b.cn";
    // The changed name tells whether the card is built again. The old name stays on screen while
    // the new record is already stored for the next tap.
    sentNow["gamename"] = "改了名";
    h.reply("jianglishenqing_list", ok(sentNow));
    throttle();
    tapId("H5ApplyDetailVC.check");
    typeInto("ApplyCheckView.question", "还是没收到");
    typeInto("ApplyCheckView.email", "a@b.cn");
    tapText("提交");
    EXPECT_EQ(sent("jianglishenqing_list"), 3u);
    EXPECT_TRUE(h.shows("仙境传说"));
    EXPECT_FALSE(h.shows("改了名"));
    throttle();
    tapId("H5ApplyDetailVC.check");
    EXPECT_EQ(popup(), "state");
    // The texts come from the refreshed record: the reply holds "没收到", while "还是没收到" was typed.
    EXPECT_TRUE(h.shows("没收到"));
    EXPECT_TRUE(h.shows("联系邮箱：a@b.cn"));
    EXPECT_TRUE(h.shows("核实状态：核实中"));
}

TEST_F(H5ApplyDetailVCTest, TheRebateVariantDiffersInItsTextsAndKind) {
    Json r = record(3 * kDay);
    auto vc = openDetail<ApplyDetailVC>(r);
    snap("detail-bt");
    // No kind is passed to openDetail here, yet 1 goes out, both with this request and with the
    // verification request below.
    EXPECT_EQ(h.requests("jianglishenqing_list").back().value("game_type"), "1");
    EXPECT_FALSE(byId("own-back"));
    EXPECT_TRUE(byId("nav-back"));
    EXPECT_EQ(names(byId("H5ApplyDetailVC.tipImage")), std::vector<std::string>{"bt_mine_tip"});
    EXPECT_EQ(byId("H5ApplyDetailVC.dot")->backgroundColor(), ui::Color::fromHex(0x936FE4));
    EXPECT_TRUE(h.shows("返利发放：晚9点前提交的返利均在一个工作日内安排发放", true));
    EXPECT_TRUE(h.shows("返利形式：游戏内发放", true));
    EXPECT_TRUE(h.shows("此笔返利没有到OR返利有疑问？"));
    tapId("H5ApplyDetailVC.check");
    EXPECT_TRUE(h.shows("返利核实", true));
    // The form asks only that neither text is empty; "y" goes through as an e-mail, with no check
    // of its shape.
    typeInto("ApplyCheckView.question", "x");
    typeInto("ApplyCheckView.email", "y");
    h.reply("jianglishenqing_fankuitijiao", ok(""));
    tapText("提交");
    EXPECT_EQ(h.requests("jianglishenqing_fankuitijiao").back().value("game_type"), "1");
    nav()->popToRoot(false);
    h.advance(0.5);

    // Returned: the reason, or its caption alone.
    for (const Json& reason : {Json("角色名不符"), Json(nullptr)}) {
        SCOPED_TRACE(reason.dump());
        // Returned and with a request at once: the return wins, so there is no button. A null
        // reason leaves the caption with nothing after it.
        Json returned = record(3 * kDay, "1", "3");
        returned["dahuishuoming"] = reason;
        openDetail<ApplyDetailVC>(returned);
        EXPECT_TRUE(h.shows("此笔返利已打回"));
        EXPECT_TRUE(h.shows(reason.is_string() ? "打回原因：角色名不符" : "打回原因："));
        EXPECT_FALSE(checkBtn());
        nav()->popToRoot(false);
        h.advance(0.5);
    }
    (void)vc;
}

}  // namespace
