// The bank-card binding as a person meets it: the bank list and its chooser, the code roads for a
// bound and an unbound mobile, the code button over its 59 s, the card numbers compared exactly, the
// binding's answer, and a console that never holds what was typed.
#include <memory>
#include <string>

#include "kit/CodeCountdown.h"
#include "points/BindBankCardVC.h"
#include "PointsFixture.h"
#include "platform/ui/TextField.h"

using points::ok;
using points::refused;

namespace {

struct Opener : BindBankCardVCDelegate {
    int calls = 0;
    void bindBandCardSuccess() override { ++calls; }
};

Json banks() {
    return Json::array({Json{{"bank_name", "工商银行"}, {"tel", "95588"}}, "not a bank",
                        Json{{"bank_name", "建设银行"}, {"tel", 95533}}});
}

}  // namespace

class BindBankCardVCTest : public PointsFixture {
protected:
    std::shared_ptr<BindBankCardVC> open(const std::string& mob = "") {
        auto user = signIn();
        user->mob = mob;
        openTab();
        auto vc = std::make_shared<BindBankCardVC>();
        vc->setDelegate(opener);
        return push(vc);
    }
    std::shared_ptr<ui::TextField> field(const std::string& id) {
        return std::dynamic_pointer_cast<ui::TextField>(byId("BindBankCardVC." + id));
    }
    void typeInto(const std::string& id, const std::string& text) {
        tapId("BindBankCardVC." + id, 0.3);
        ASSERT_TRUE(ui::Automation::type(text)) << id;
        // The keyboard down again with its bar, so what lies under it is in reach.
        if (h.shows("完成")) h.tap("完成");
        settle(0.3);
    }
    void fillForm(const std::string& card1, const std::string& card2) {
        typeInto("branch", "浙江省杭州市西湖区支行");
        typeInto("card", card1);
        typeInto("card1", card2);
        typeInto("name", "李四");
        typeInto("code", "123456");
    }
    void submit() {
        throttle();
        ASSERT_TRUE(h.tap("确认绑定"));
        settle();
    }

    std::shared_ptr<Opener> opener = std::make_shared<Opener>();
};

TEST_F(BindBankCardVCTest, TheFormAndItsBankChooser) {
    h.reply("intergral_bank_data", ok({{"bank_list", Json::array()}}));
    auto vc = open();
    EXPECT_EQ(sent("intergral_bank_data"), 1u);
    for (const char* t : {"选择银行", "开户行名称", "银行卡号", "真实姓名", "验证手机", "手机号", "验证码", "获取验证码",
                          "确认绑定", "可联系银行热线查询：（招商银行：95555）"})
        EXPECT_TRUE(h.shows(t)) << t;
    EXPECT_EQ(field("branch")->placeholder(), "**省**市**区**支行");

    // No banks yet: the field asks again and opens nothing.
    tapId("BindBankCardVC.bank");
    EXPECT_EQ(sent("intergral_bank_data"), 2u);
    EXPECT_FALSE(h.shows("请选择银行"));

    h.reply("intergral_bank_data", ok({{"bank_list", banks()}}));
    tapId("BindBankCardVC.bank");
    EXPECT_EQ(sent("intergral_bank_data"), 3u);
    EXPECT_FALSE(h.shows("请选择银行"));
    // Now the list is there: the chooser, its elements that are banks only.
    tapId("BindBankCardVC.bank");
    EXPECT_EQ(sent("intergral_bank_data"), 3u);
    ASSERT_TRUE(h.shows("请选择银行"));
    auto chooser = byId("ChooseBankView");
    ASSERT_TRUE(chooser);
    auto overlay = std::dynamic_pointer_cast<OverlayView>(chooser);
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->card()->frame().height(), ChooseBankView::kCardHeight);
    EXPECT_TRUE(h.shows("工商银行"));
    EXPECT_TRUE(h.shows("建设银行"));
    EXPECT_FALSE(h.shows("not a bank"));

    // The dimmed area closes it unchanged.
    h.tapAt(187, 60);
    settle();
    EXPECT_FALSE(h.shows("请选择银行"));
    EXPECT_EQ(vc->bankTypeText->text(), "");
    EXPECT_EQ(vc->tipLab->text(), "可联系银行热线查询：（招商银行：95555）");

    // A bank: the field and the hotline (a number as text).
    tapId("BindBankCardVC.bank");
    ASSERT_TRUE(h.tap("建设银行"));
    settle();
    EXPECT_FALSE(h.shows("请选择银行"));
    EXPECT_EQ(vc->bankTypeText->text(), "建设银行");
    EXPECT_TRUE(h.shows("可联系银行热线查询：（建设银行：95533）"));
    // The field takes no typed text.
    EXPECT_FALSE(vc->bankTypeText->isFirstResponder());
}

TEST_F(BindBankCardVCTest, ExpiredLoginOnTheBankListPromptsWithoutDelegate) {
    h.reply("intergral_bank_data", refused("登录已过期", "no_login"));
    open();
    EXPECT_TRUE(h.toastShown("登录已过期"));
    EXPECT_FALSE(TempData::getuserdata());
    auto login = LoginVC::current();
    ASSERT_TRUE(login);
    EXPECT_FALSE(login->delegate.lock());
}

TEST_F(BindBankCardVCTest, CodeGoesToTheBoundMobileOrToWhatWasTyped) {
    struct Case {
        const char* name;
        std::string mob;    // the session user's bound mobile
        std::string typed;  // typed into the mobile field
        std::string shown;  // what the mobile field shows before typing
        std::string mobile, isCheck;
    };
    const Case cases[] = {
        {"bound", "13812345678", "", "138****5678", "13812345678", "2"},
        {"bound, another typed", "13812345678", "1", "138****5678", "13812345678", "2"},
        {"unbound, typed", "", "13900001111", "", "13900001111", "1"},
        {"unbound, empty", "", "", "", "", "1"},
    };
    h.reply("intergral_bank_data", ok({{"bank_list", banks()}}));
    h.reply("get_code", ok(""));
    h.reply("intergral_add_bank", refused("验证码错误"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        h.server().clearRequests();
        auto vc = open(c.mob);
        EXPECT_EQ(field("mobile")->text(), c.shown);
        if (!c.typed.empty()) typeInto("mobile", c.typed);
        tapId("BindBankCardVC.codeBtn");
        auto code = h.requests("get_code");
        ASSERT_EQ(code.size(), 1u);
        EXPECT_EQ(code[0].value("mobile"), c.mobile);
        EXPECT_EQ(code[0].value("is_check"), c.isCheck);
        // The binding sends the same mobile.
        fillForm("6222020200001234", "6222020200001234");
        submit();
        auto add = h.requests("intergral_add_bank");
        ASSERT_EQ(add.size(), 1u);
        EXPECT_EQ(add[0].value("mobile"), c.mobile);
        popTop();
        h.advance(60);  // the lock runs out before the next case
    }
}

TEST_F(BindBankCardVCTest, CodeButtonTitlesOverTheLock) {
    h.reply("intergral_bank_data", ok({{"bank_list", banks()}}));
    h.reply("get_code", refused("手机号格式错误"));
    open("13812345678");
    auto btn = std::dynamic_pointer_cast<ui::Button>(byId("BindBankCardVC.codeBtn"));
    ASSERT_TRUE(btn);
    // A refusal: its message, nothing locked.
    tapView(btn, 0);
    EXPECT_TRUE(h.toastShown("手机号格式错误"));
    EXPECT_TRUE(btn->isEnabled());
    EXPECT_EQ(btn->currentTitle(), "获取验证码");

    h.reply("get_code", ok(""));
    throttle();
    tapView(btn, 0);
    EXPECT_TRUE(h.toastShown("短信已发送，请注意查收!"));
    struct At {
        double t;
        const char* title;
        bool enabled;
    };
    const At ats[] = {{0.5, "获取验证码", false}, {1, "重发（58）", false}, {58, "重发（1）", false}, {59, "发送验证码", true}};
    double now = 0;
    for (const auto& at : ats) {
        SCOPED_TRACE(at.t);
        h.advance(at.t - now);
        now = at.t;
        EXPECT_EQ(btn->currentTitle(), at.title);
        EXPECT_EQ(btn->isEnabled(), at.enabled);
        EXPECT_EQ(btn->backgroundColor(), ui::Color::fromHex(at.enabled ? 0xFF982C : 0xEAEAEA));
        EXPECT_EQ(btn->currentTitleColor(), at.enabled ? ui::Color::white() : ui::Color::fromHex(0xFF982C));
    }
}

TEST_F(BindBankCardVCTest, CardNumbersMustAgreeExactly) {
    h.reply("intergral_bank_data", ok({{"bank_list", banks()}}));
    open();
    struct Case {
        const char* name;
        std::string second;
    };
    for (const Case& c : {Case{"a trailing blank", "6222020200001234 "}, Case{"one digit", "6222020200001235"},
                          Case{"empty", ""}}) {
        SCOPED_TRACE(c.name);
        typeInto("card", "6222020200001234");
        typeInto("card1", c.second);
        submit();
        EXPECT_TRUE(h.toastShown("两次输入的银行卡号不同"));
        EXPECT_EQ(sent("intergral_add_bank"), 0u);
        field("card")->setText("");
        field("card1")->setText("");
    }
}

TEST_F(BindBankCardVCTest, AcceptedCardTellsTheOpenerAndPops) {
    h.reply("intergral_bank_data", ok({{"bank_list", banks()}}));
    auto vc = open();
    tapId("BindBankCardVC.bank");
    ASSERT_TRUE(h.tap("工商银行"));
    settle();
    typeInto("mobile", "13900001111");

    // Refused: the message, the form as it was, the opener not told.
    h.reply("intergral_add_bank", refused("验证码错误"));
    fillForm("6222020200001234", "6222020200001234");
    submit();
    EXPECT_TRUE(h.toastShown("验证码错误"));
    EXPECT_EQ(h.currentVC(), vc);
    EXPECT_EQ(opener->calls, 0);
    EXPECT_EQ(field("card")->text(), "6222020200001234");
    EXPECT_EQ(field("name")->text(), "李四");
    EXPECT_EQ(vc->bankTypeText->text(), "工商银行");

    // Accepted: every field as typed, the opener told, the screen gone, no toast.
    const auto toasts = h.toasts().size();
    h.reply("intergral_add_bank", ok(""));
    submit();
    auto add = h.requests("intergral_add_bank");
    ASSERT_EQ(add.size(), 2u);
    EXPECT_EQ(add[1].value("code"), "123456");
    EXPECT_EQ(add[1].value("bank_num"), "6222020200001234");
    EXPECT_EQ(add[1].value("mobile"), "13900001111");
    EXPECT_TRUE(add[1].value("bank_name"));
    EXPECT_TRUE(add[1].value("bank_detail"));
    EXPECT_TRUE(add[1].value("real_name"));
    EXPECT_EQ(opener->calls, 1);
    EXPECT_NE(h.currentVC(), vc);
    EXPECT_EQ(h.toasts().size(), toasts);
}

TEST_F(BindBankCardVCTest, ConsoleNeverHoldsTheTypedValues) {
    h.reply("intergral_bank_data", ok({{"bank_list", banks()}}));
    h.reply("intergral_add_bank", refused("验证码错误"));
    open();
    typeInto("mobile", "13977775555");
    fillForm("6222029999887766", "6222029999887766");
    submit();
    // A failed transport on the code: the console line, still nothing typed in it.
    for (int line = 1; line <= 6; ++line) h.server().setFault(line, devserver::Fault{devserver::Fault::Kind::Refuse});
    tapId("BindBankCardVC.codeBtn");
    h.server().clearFaults();
    EXPECT_TRUE(h.logged("error "));
    for (const char* typed : {"13977775555", "6222029999887766", "李四", "123456", "浙江省杭州市西湖区支行"})
        EXPECT_FALSE(h.logged(typed)) << typed;
}
