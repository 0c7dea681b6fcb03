// The gold withdrawal: the card-then-balance chain, the amount against the balance as a table, the
// confirmation with what is sent, the bank row, one withdrawal at a time, and refusals.
#include <memory>
#include <string>

#include "RecycleFixture.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TextField.h"
#include "points/BindBankCardVC.h"
#include "shell/ToolClass.h"
#include "trade/TradeWithdrawSuccessVC.h"
#include "trade/TradeWithdrawVC.h"

using recycle::kCard;
using recycle::ok;
using recycle::refused;

namespace {

Json balance(Json b) { return ok(Json{{"balance", std::move(b)}}); }

class TradeWithdrawVCTest : public RecycleFixture {
protected:
    std::shared_ptr<TradeWithdrawVC> open() { return push(std::make_shared<TradeWithdrawVC>()); }
    std::shared_ptr<ui::TextField> field() { return byIdAs<ui::TextField>("TradeWithdrawVC.amount"); }
    // Typing as a person does: a tap into the field, then the characters one by one.
    void typeAmount(const std::string& text) {
        tapId("TradeWithdrawVC.amount");
        for (char c : text) ui::Automation::type(std::string(1, c));
        settle();
    }
    void clearAmount() {
        tapId("TradeWithdrawVC.amount");
        ui::Automation::backspace(static_cast<int>(field()->text().size()));
        settle();
    }
    std::shared_ptr<ui::AlertController> alert() { return std::dynamic_pointer_cast<ui::AlertController>(h.currentVC()); }
    void confirm() {
        throttle();
        tapId("TradeWithdrawVC.confirm");
    }
};

TEST_F(TradeWithdrawVCTest, CardThenBalance) {
    signIn();
    h.reply("intergral_user_bank", ok(kCard));
    h.reply("user_ptb_balance", balance("25.5"));
    auto vc = open();
    for (const char* t : {"提现", "提现金币", "￥", "到账时间", "7个工作日内到账", "收款信息", "招商银行,****5678,张三",
                          "交易手续费18%，实际到账金额0.00元", "确认提现", "可提现金币25.5，全部提现"})
        EXPECT_TRUE(h.shows(t)) << t;
    EXPECT_TRUE(vc->arrImg->isHidden());
    EXPECT_NEAR(vc->bankLab->frame().maxX(), ui::Screen::width() - 15, 0.5);
    // The balance line in three colours.
    auto line = byIdAs<ui::Label>("TradeWithdrawVC.balance")->attributedText();
    ASSERT_TRUE(line);
    EXPECT_EQ(line->attributesAt(0).color, ui::Color::fromHex(0x999999));
    EXPECT_EQ(line->attributesAt(5).color, ui::Color::fromHex(0x666666));
    EXPECT_EQ(line->attributesAt(9).color, ui::Color::fromHex(0x666666));  // the "，"
    EXPECT_NE(line->attributesAt(10).color, ui::Color::fromHex(0x666666));
    snap("trade-withdraw");
    // The bank row does nothing with a card.
    throttle();
    tapId("TradeWithdrawVC.bank");
    EXPECT_TRUE(top<TradeWithdrawVC>());

    // No card: the prompt with the arrow; the row opens the binding, whose success reloads the chain.
    nav()->pop(false);
    settle();
    h.reply("intergral_user_bank", ok(""));
    vc = open();
    EXPECT_TRUE(h.shows("未绑定信息，点击去绑定"));
    EXPECT_FALSE(vc->arrImg->isHidden());
    EXPECT_EQ(vc->bankLab->textColor(), ui::Color::fromHex(0xFF0000));
    EXPECT_NEAR(vc->bankLab->frame().maxX(), ui::Screen::width() - 30, 0.5);
    EXPECT_TRUE(h.shows("可提现金币25.5，全部提现"));
    throttle();
    tapId("TradeWithdrawVC.bank");
    ASSERT_TRUE(top<BindBankCardVC>());
    h.reply("intergral_user_bank", ok(kCard));
    h.reply("user_ptb_balance", balance(30));
    vc->bindBandCardSuccess();
    nav()->pop(false);
    settle();
    EXPECT_TRUE(h.shows("招商银行,****5678,张三"));
    EXPECT_TRUE(h.shows("可提现金币30，全部提现"));

    // A refused card ends the chain; an expired login asks with the screen as delegate.
    nav()->pop(false);
    settle();
    const auto balances = sent("user_ptb_balance");
    h.reply("intergral_user_bank", refused("请先登录", "no_login"));
    vc = open();
    EXPECT_EQ(sent("user_ptb_balance"), balances);
    EXPECT_TRUE(h.toastShown("请先登录"));
    EXPECT_FALSE(TempData::getuserdata());
    auto login = LoginVC::current();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->delegate.lock().get(), static_cast<LoginVCDelegate*>(vc.get()));
}

TEST_F(TradeWithdrawVCTest, AmountAgainstBalanceAsATable) {
    signIn();
    struct Case {
        const char* name;
        Json balance;      // null: the balance reply is refused (none arrives)
        bool card;
        const char* type;  // typed digit by digit
        bool all;          // "全部提现" after typing
        const char* shown;
        const char* arrives;
        const char* toast;  // at "确认提现"; nullptr: the alert, then "确定" sends `shown`
    };
    const Case cases[] = {
        {"20 passes", "25.5", true, "20", false, "20", "16.40", nullptr},
        {"19.99 refused", "19.99", true, "", true, "19.99", "16.39", "单次提现金币不低于20"},
        {"all of 25.5", "25.5", true, "", true, "25.5", "20.91", nullptr},
        {"30 becomes 25.5", "25.5", true, "30", false, "25.5", "20.91", nullptr},
        {"25 stays", "25.5", true, "25", false, "25", "20.50", nullptr},
        {"typed before the balance", nullptr, true, "5", false, "", "0.00", "单次提现金币不低于20"},
        {"empty", "25.5", true, "", false, "", "0.00", "单次提现金币不低于20"},
        {"no card", "25.5", false, "21", false, "21", "17.22", "请先绑定银行卡"},
        {"missing balance", Json::object(), true, "3", false, "", "0.00", "单次提现金币不低于20"},
        // A balance with an exponent is the number it stands for, shown in plain decimals.
        {"all of 1e3", "1e3", true, "", true, "1000", "820.00", nullptr},
        {"999 under 1e3", "1e3", true, "999", false, "999", "819.18", nullptr},
        {"1001 becomes 1E3", "1E3", true, "1001", false, "1000", "820.00", nullptr},
        {"all of 2.5e1", "2.5e1", true, "", true, "25", "20.50", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        h.server().clearRequests();
        h.reply("intergral_user_bank", ok(c.card ? kCard : Json("")));
        if (c.balance.is_null()) h.reply("user_ptb_balance", refused("稍后再试"));
        else if (c.balance.is_object()) h.reply("user_ptb_balance", ok(Json::object()));
        else h.reply("user_ptb_balance", balance(c.balance));
        h.reply("user_withdraw_ptb", ok(""));
        open();
        if (std::string(c.name) == "all of 1e3") EXPECT_TRUE(h.shows("可提现金币1000，全部提现"));
        typeAmount(c.type);
        if (c.all) {
            throttle();
            tapId("TradeWithdrawVC.all");
        }
        EXPECT_EQ(field()->text(), c.shown);
        EXPECT_EQ(textOf("TradeWithdrawVC.expense"), std::string("交易手续费18%，实际到账金额") + c.arrives + "元");
        confirm();
        if (c.toast) {
            EXPECT_TRUE(h.toastShown(c.toast));
            EXPECT_FALSE(alert());
            EXPECT_EQ(sent("user_withdraw_ptb"), 0u);
        } else {
            auto a = alert();
            ASSERT_TRUE(a);
            EXPECT_EQ(a->message(), "        金币提现手续费为18％，提现行为不可逆，您确定要提现吗？");
            tapText("确定");
            ASSERT_EQ(sent("user_withdraw_ptb"), 1u);
            EXPECT_EQ(lastValue("user_withdraw_ptb", "amount"), c.shown);
            ASSERT_TRUE(top<TradeWithdrawSuccessVC>());
            EXPECT_TRUE(h.shows(c.shown));
        }
        if (std::string(c.name) == "all of 1e3") EXPECT_FALSE(h.shows("1e3"));
        nav()->popToRoot(false);
        settle();
    }
}

TEST_F(TradeWithdrawVCTest, OnlyDigitsEnterTheField) {
    signIn();
    h.reply("intergral_user_bank", ok(kCard));
    h.reply("user_ptb_balance", balance("2000"));
    auto vc = open();
    auto f = field();
    for (const char* paste : {"1e3", "12.5", "-5", " 7", "１２"}) {
        SCOPED_TRACE(paste);
        EXPECT_FALSE(vc->shouldChangeCharacters(*f, {0, 0}, paste));
    }
    EXPECT_TRUE(vc->shouldChangeCharacters(*f, {0, 0}, "1000"));
    typeAmount("1e3");
    EXPECT_EQ(f->text(), "13");
}

TEST_F(TradeWithdrawVCTest, SuccessPageThinkAgainAndOneWithdrawalAtATime) {
    signIn();
    h.reply("intergral_user_bank", ok(kCard));
    h.reply("user_ptb_balance", balance("100"));
    h.reply("user_withdraw_ptb", refused("余额不足"));
    auto vc = open();
    typeAmount("50");
    confirm();
    tapText("我在想想");
    EXPECT_EQ(sent("user_withdraw_ptb"), 0u);
    confirm();
    tapText("确定");
    EXPECT_TRUE(h.toastShown("余额不足"));
    EXPECT_TRUE(top<TradeWithdrawVC>());

    // A second confirmation while the first is on its way sends nothing more.
    h.reply("user_withdraw_ptb", ok(""));
    confirm();
    auto first = alert();
    ASSERT_TRUE(first);
    // "确定" delivered twice, as a doubled tap would: one request.
    const auto sure = first->actions().at(0);
    ASSERT_EQ(sure.title, "确定");
    sure.handler(sure);
    sure.handler(sure);
    tapText("我在想想");
    EXPECT_EQ(sent("user_withdraw_ptb"), 2u);
    auto page = top<TradeWithdrawSuccessVC>();
    ASSERT_TRUE(page);
    const std::string today = ToolClass::getDateFromTimestamp(ToolClass::getCurrentTime(), "yyyy-MM-dd");
    for (const std::string t : {"详情", "申请提现成功", "申请时间", today.c_str(), "金币数量", "50", "到账方式", "银行卡",
                                "到账时间", "5个工作日", "完成", "点击完成返回APP首页"})
        EXPECT_TRUE(h.shows(t)) << t;
    snap("trade-withdraw-success");
    throttle();
    tapId("TradeWithdrawSuccessVC.finish");
    EXPECT_EQ(nav()->viewControllers().size(), 1u);

    // A refused withdrawal with an expired login: the prompt with the screen as delegate.
    h.reply("user_withdraw_ptb", refused("请先登录", "no_login"));
    vc = open();
    typeAmount("50");
    confirm();
    tapText("确定");
    auto login = LoginVC::current();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->delegate.lock().get(), static_cast<LoginVCDelegate*>(vc.get()));
}

}  // namespace
