// Sub-account recycling as a person meets it: the empty screen and the charge note by game id, a
// choice made in the chooser with its sums, the payout buttons with the bank card, the withdrawal's
// minimum checked again before sending, the confirmation popup and both result pages.
#include <memory>
#include <string>

#include "RecycleFixture.h"
#include "kit/OverlayView.h"
#include "platform/ui/AttributedString.h"
#include "points/BindBankCardVC.h"
#include "shell/ToolClass.h"
#include "trade/AccountRecoveryRecordVC.h"
#include "trade/AccountRecoverySuccessVC.h"
#include "trade/AccountRecoveryVC.h"
#include "trade/ChooseSubAccountVC.h"
#include "trade/ContainAccountReoveryView.h"
#include "trade/RecoveryModel.h"

using recycle::kCard;
using recycle::ok;
using recycle::refused;
using recycle::sub;

namespace {

class AccountRecoveryVCTest : public RecycleFixture {
protected:
    std::shared_ptr<AccountRecoveryVC> open(const std::string& gameid = "1002", int ratio = 30) {
        auto vc = std::make_shared<AccountRecoveryVC>();
        vc->setGameid(gameid);
        vc->setGamename("星河战纪");
        vc->setRecycle_discount(ratio);
        return push(vc);
    }
    // Opens the chooser, ticks the rows shown with these names in order, and confirms.
    void choose(const std::vector<std::string>& names) {
        throttle();
        tapId("AccountRecoveryVC.choose");
        ASSERT_TRUE(top<ChooseSubAccountVC>());
        for (const auto& n : names) tapText(n);
        throttle();
        tapId("ChooseSubAccountVC.sure");
        ASSERT_TRUE(top<AccountRecoveryVC>());
    }
    void confirm() {
        throttle();
        tapId("AccountRecoveryVC.confirm");
    }
    std::shared_ptr<ContainAccountReoveryView> popup() {
        for (const auto& v : ui::Automation::findByClass("ContainAccountReoveryView"))
            if (v->superview()) return std::dynamic_pointer_cast<ContainAccountReoveryView>(v);
        return nullptr;
    }
    bool shown(const std::string& id) {
        auto v = byId(id);
        return v && ui::Automation::isVisible(*v);
    }
};

TEST_F(AccountRecoveryVCTest, EmptyScreenAndTheChargeNoteByGameId) {
    signIn();
    struct Case {
        const char* gameid;
        bool noted;
    };
    for (const Case& c : {Case{"6000", true}, Case{"6001", false}}) {
        SCOPED_TRACE(c.gameid);
        h.reply("boutique_xh_list", ok(Json::array({sub("a", "A", 100), sub("b", "B", "50.5")})));
        auto vc = open(c.gameid);
        for (const char* t : {"账号回收", "回收记录", "游戏名", "星河战纪", "回收小号", "请选择要回收的小号", "充值",
                              "回收比例", "30%", "回收可得", "0.00金币", "回收到", "金币", "提现", "到账时间：",
                              "实时到账", "确认回收"})
            EXPECT_TRUE(h.shows(t)) << t;
        EXPECT_TRUE(h.shows("账号回收，仅限带有“可回收”标识的游戏", true));
        EXPECT_FALSE(shown("AccountRecoveryVC.payee"));
        EXPECT_FALSE(shown("AccountRecoveryVC.bind"));
        EXPECT_EQ(sent("intergral_user_bank"), 0u);  // nothing is loaded on opening
        EXPECT_EQ(textOf("AccountRecoveryVC.charge"), c.noted ? "0.00元（统计自4月8日起）" : "0.00元");
        auto charge = byIdAs<ui::Label>("AccountRecoveryVC.charge");
        if (c.noted) {
            ASSERT_TRUE(charge->attributedText().has_value());
            const auto note = charge->attributedText()->attributesAt(6);  // the first character after "0.00元"
            ASSERT_TRUE(note.color.has_value());
            EXPECT_EQ(*note.color, ui::Color::fromHex(0x999999));
            ASSERT_TRUE(note.font.has_value());
            EXPECT_EQ(note.font->size(), 12);
        }
        choose({"A", "B"});
        EXPECT_EQ(textOf("AccountRecoveryVC.charge"), c.noted ? "150.50元（统计自4月8日起）" : "150.50元");
        nav()->popToRoot(false);
        settle();
    }
}

TEST_F(AccountRecoveryVCTest, TheChoiceAddsUpAndIsSentByUserName) {
    signIn();
    h.reply("boutique_xh_list", ok(Json::array({sub("a", "A", 100), sub("b", "B", 50.5), sub("z", "Z", 0)})));
    h.reply("boutique_xh_recycle", ok(""));
    auto vc = open("7001", 30);
    // Nothing chosen: a message and no popup.
    confirm();
    EXPECT_TRUE(h.toastShown("请选择小号"));
    EXPECT_FALSE(popup());

    choose({"A", "B"});
    EXPECT_EQ(textOf("AccountRecoveryVC.subAccount"), "A,B");
    EXPECT_EQ(byIdAs<ui::Label>("AccountRecoveryVC.subAccount")->textColor(), ui::Color::fromHex(0x666666));
    EXPECT_EQ(vc->xh_username, "a,b");
    EXPECT_EQ(textOf("AccountRecoveryVC.charge"), "150.50元");
    EXPECT_EQ(textOf("AccountRecoveryVC.proceeds"), "45.15金币");
    EXPECT_EQ(h.requests("boutique_xh_list").back().value("gameid"), "7001");

    // Back from the chooser without "确定" keeps the choice.
    throttle();
    tapId("AccountRecoveryVC.choose");
    ASSERT_TRUE(top<ChooseSubAccountVC>());
    nav()->pop(false);
    settle();
    EXPECT_EQ(textOf("AccountRecoveryVC.subAccount"), "A,B");

    confirm();
    auto p = popup();
    ASSERT_TRUE(p);
    for (const char* t : {"提示", "1、回收后，将移除该小号，不影响您的APP账号使用；", "2、回收完成后不可逆，请谨慎操作！", "取消",
                          "我要回收"})
        EXPECT_TRUE(h.shows(t)) << t;
    // It lies over the bar too, and taps beside the box do nothing.
    EXPECT_EQ(p->superview().get(), nav()->view().get());
    tapPoint(10, 20);
    EXPECT_TRUE(popup());
    tapText("我要回收");
    ASSERT_EQ(sent("boutique_xh_recycle"), 1u);
    auto r = h.requests("boutique_xh_recycle").back();
    EXPECT_EQ(r.value("gameid"), "7001");
    EXPECT_EQ(r.value("type"), "2");
    EXPECT_EQ(r.value("xh_usernames"), "a,b");

    // The gold result page.
    auto result = top<AccountRecoverySuccessVC>();
    ASSERT_TRUE(result);
    EXPECT_FALSE(popup());
    const std::string today = ToolClass::getDateFromTimestamp(ToolClass::getCurrentTime(), "yyyy-MM-dd");
    for (const std::string t : {"回收成功", "申请时间", today.c_str(), "充值金额", "150.50", "回收比例", "30%", "回收可得",
                                "45.15", "到账方式", "金币", "到账时间", "已完成", "完成", "点击完成返回APP首页"})
        EXPECT_TRUE(h.shows(t)) << t;
    snap("recycle-result-gold");
    throttle();
    tapId("AccountRecoverySuccessVC.finish");
    EXPECT_EQ(nav()->viewControllers().size(), 1u);
}

TEST_F(AccountRecoveryVCTest, WithdrawalNeedsTwentyUnroundedAndShowsThePayee) {
    signIn();
    h.reply("boutique_xh_list", ok(Json::array({sub("c", "C", 39.99), sub("d", "D", 100)})));
    h.reply("intergral_user_bank", ok(kCard));
    auto vc = open("7001", 50);
    // Nothing chosen: below the minimum.
    throttle();
    tapId("AccountRecoveryVC.withdraw");
    EXPECT_TRUE(h.toastShown("满20元，才可提现哦！"));

    choose({"C"});
    EXPECT_EQ(textOf("AccountRecoveryVC.proceeds"), "20.00金币");
    h.clearPosted();
    throttle();
    tapId("AccountRecoveryVC.withdraw");
    EXPECT_EQ(vc->type, 2);
    EXPECT_EQ(sent("intergral_user_bank"), 0u);
    EXPECT_EQ(textOf("AccountRecoveryVC.arrival"), "实时到账");
    EXPECT_EQ(vc->tickImg->superview().get(), vc->goldBtn.get());

    choose({"D"});  // C comes back ticked from the previous choice; D joins
    EXPECT_EQ(vc->xh_username, "c,d");
    EXPECT_EQ(textOf("AccountRecoveryVC.proceeds"), "70.00金币");
    throttle();
    tapId("AccountRecoveryVC.withdraw");
    EXPECT_EQ(vc->type, 1);
    EXPECT_EQ(sent("intergral_user_bank"), 1u);
    EXPECT_EQ(textOf("AccountRecoveryVC.arrival"), "五个工作日内到账");
    EXPECT_EQ(vc->tickImg->superview().get(), vc->withdrawBtn.get());
    EXPECT_EQ(vc->withdrawBtn->currentTitleColor(), ui::Color::fromHex(0xFF982C));
    EXPECT_EQ(vc->goldBtn->currentTitleColor(), ui::Color::fromHex(0x999999));
    EXPECT_TRUE(shown("AccountRecoveryVC.payee"));
    EXPECT_EQ(textOf("AccountRecoveryVC.payee"), "招商银行,****5678,张三");
    EXPECT_FALSE(shown("AccountRecoveryVC.bind"));
    snap("recycle-withdraw");

    // A smaller choice keeps the withdrawal, but it is not sent below 20.
    choose({"D"});  // unticks D: C alone
    EXPECT_EQ(vc->type, 1);
    EXPECT_TRUE(shown("AccountRecoveryVC.payee"));
    confirm();
    EXPECT_TRUE(h.toastShown("满20元，才可提现哦！"));
    EXPECT_FALSE(popup());
    EXPECT_EQ(sent("boutique_xh_recycle"), 0u);

    // Enough again: sent as a withdrawal; the result page says so.
    choose({"D"});
    h.reply("boutique_xh_recycle", ok(""));
    confirm();
    tapText("我要回收");
    ASSERT_EQ(sent("boutique_xh_recycle"), 1u);
    EXPECT_EQ(lastValue("boutique_xh_recycle", "type"), "1");
    ASSERT_TRUE(top<AccountRecoverySuccessVC>());
    for (const char* t : {"提现", "7个工作日", "70.00", "139.99", "50%"}) EXPECT_TRUE(h.shows(t)) << t;
    EXPECT_FALSE(h.shows("已完成"));
    // Back: the screen as it was, popup gone.
    nav()->pop(false);
    settle();
    EXPECT_FALSE(popup());
    EXPECT_EQ(textOf("AccountRecoveryVC.subAccount"), "C,D");
}

TEST_F(AccountRecoveryVCTest, BankReplyReadsThePayoutWhenItArrives) {
    signIn();
    h.reply("boutique_xh_list", ok(Json::array({sub("d", "D", 100)})));
    h.reply("intergral_user_bank", ok(kCard));
    auto vc = open("7001", 30);
    choose({"D"});
    // "提现" and at once "金币", before the card arrives: nothing of the card shows.
    throttle();
    ui::Automation::tap(byId("AccountRecoveryVC.withdraw"));
    ui::Automation::tap(byId("AccountRecoveryVC.gold"));
    settle();
    EXPECT_EQ(sent("intergral_user_bank"), 1u);
    EXPECT_EQ(vc->type, 2);
    EXPECT_FALSE(shown("AccountRecoveryVC.payee"));
    EXPECT_FALSE(shown("AccountRecoveryVC.bind"));
    EXPECT_EQ(textOf("AccountRecoveryVC.arrival"), "实时到账");

    // No card: the bind button, and a withdrawal is not sent without one.
    h.reply("intergral_user_bank", ok(""));
    throttle();
    tapId("AccountRecoveryVC.withdraw");
    EXPECT_FALSE(shown("AccountRecoveryVC.payee"));
    EXPECT_TRUE(shown("AccountRecoveryVC.bind"));
    EXPECT_TRUE(h.shows("未绑定银行卡，点我去绑定"));
    confirm();
    EXPECT_TRUE(h.toastShown("请先绑定银行卡"));
    EXPECT_FALSE(popup());

    // Binding a card reloads the payee.
    throttle();
    tapId("AccountRecoveryVC.bind");
    auto bind = top<BindBankCardVC>();
    ASSERT_TRUE(bind);
    h.reply("intergral_user_bank", ok(kCard));
    vc->bindBandCardSuccess();
    settle();
    EXPECT_EQ(sent("intergral_user_bank"), 3u);
    nav()->pop(false);
    settle();
    EXPECT_TRUE(shown("AccountRecoveryVC.payee"));
    EXPECT_FALSE(shown("AccountRecoveryVC.bind"));

    // Gold again hides both.
    throttle();
    tapId("AccountRecoveryVC.gold");
    EXPECT_FALSE(shown("AccountRecoveryVC.payee"));
    EXPECT_FALSE(shown("AccountRecoveryVC.bind"));

    // A refused card read: the message; an expired login clears the user and asks without delegate.
    h.reply("intergral_user_bank", refused("请先登录", "no_login"));
    throttle();
    tapId("AccountRecoveryVC.withdraw");
    EXPECT_TRUE(h.toastShown("请先登录"));
    EXPECT_FALSE(TempData::getuserdata());
    auto login = LoginVC::current();
    ASSERT_TRUE(login);
    EXPECT_TRUE(login->delegate.expired());
}

TEST_F(AccountRecoveryVCTest, ARefusalKeepsThePopupAndOneRecycleAtATime) {
    signIn();
    h.reply("boutique_xh_list", ok(Json::array({sub("a", "A", 100)})));
    h.reply("boutique_xh_recycle", refused("该小号不可回收"));
    auto vc = open("7001", 30);
    choose({"A"});
    confirm();
    tapText("我要回收");
    EXPECT_TRUE(h.toastShown("该小号不可回收"));
    EXPECT_TRUE(popup());
    EXPECT_TRUE(top<AccountRecoveryVC>());
    // An expired login here gets the message only.
    h.reply("boutique_xh_recycle", refused("登录过期", "no_login"));
    throttle();
    tapText("我要回收");
    EXPECT_TRUE(h.toastShown("登录过期"));
    EXPECT_TRUE(TempData::getuserdata());
    EXPECT_FALSE(LoginVC::current());
    EXPECT_TRUE(popup());
    tapText("取消");
    EXPECT_FALSE(popup());
    EXPECT_EQ(textOf("AccountRecoveryVC.subAccount"), "A");

    // A second "我要回收" while the first is on its way sends nothing more.
    h.reply("boutique_xh_recycle", ok(""));
    const auto before = sent("boutique_xh_recycle");
    confirm();
    auto p = popup();
    ASSERT_TRUE(p);
    p->to_bondMob();
    p->to_bondMob();
    settle();
    EXPECT_EQ(sent("boutique_xh_recycle"), before + 1);
    EXPECT_TRUE(top<AccountRecoverySuccessVC>());
    (void)vc;
}

TEST_F(AccountRecoveryVCTest, SignedOutChooserAndRecordsAskForLoginWithoutDelegate) {
    h.reply("boutique_recyclelist", ok(Json::array()));
    auto vc = open();
    for (const char* id : {"AccountRecoveryVC.choose", "AccountRecoveryVC.records"}) {
        SCOPED_TRACE(id);
        throttle();
        tapId(id);
        auto login = LoginVC::current();
        ASSERT_TRUE(login);
        EXPECT_TRUE(login->delegate.expired());
        login->back();
        settle();
    }
    EXPECT_EQ(sent("boutique_xh_list"), 0u);
    signIn();
    throttle();
    tapId("AccountRecoveryVC.records");
    EXPECT_TRUE(top<AccountRecoveryRecordVC>());
    (void)vc;
}

}  // namespace
