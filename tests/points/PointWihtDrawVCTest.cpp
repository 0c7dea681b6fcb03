// The points withdrawal as a person meets it: the opening chain, the confirm button's looks as a
// table, binding a card from the screen, what a withdrawal sends and keeps, options the server got
// wrong, one withdrawal at a time, and an expired login on each reply.
#include <memory>
#include <string>

#include "points/MoneyButton.h"
#include "points/PointWihtDrawVC.h"
#include "PointsFixture.h"

using points::ok;
using points::refused;

namespace {

Json pointsReply(const std::string& p) { return ok({{"intergral", p}}); }
// The screen shows a card as bank, masked number and name, so the last four digits here give the
// ****5678 expected in the tests below.
const Json kCard = {{"bank_name", "招商银行"}, {"bank_num", "6225880012345678"}, {"real_name", "张三"}};
// The amounts mix numbers and text, so both forms run through each test that uses this list.
Json options() {
    return Json::array({Json{{"rmb", "5"}, {"intergral", 500}}, Json{{"rmb", 10}, {"intergral", "1000"}},
                        Json{{"rmb", "20"}, {"intergral", "2000"}}, Json{{"rmb", "50"}, {"intergral", "5000"}}});
}
// A bankInfo that is not a dictionary reads as a user without a card, whether it is text or a
// list.
Json cashData(Json bankInfo, Json cashList = options()) {
    return ok({{"bank_info", std::move(bankInfo)}, {"cash_list", std::move(cashList)}});
}

}  // namespace

class PointWihtDrawVCTest : public PointsFixture {
protected:
    // Signs in only when nobody is signed in, so a test that did so beforehand keeps its user. The
    // screen is returned so that tests can call its callbacks directly.
    std::shared_ptr<PointWihtDrawVC> open() {
        if (!TempData::getuserdata()) signIn();
        openTab();
        return push(std::make_shared<PointWihtDrawVC>());
    }
    // Tests index this list by option, so it relies on findByClass returning the buttons in the
    // order of the options.
    std::vector<std::shared_ptr<MoneyButton>> money() {
        std::vector<std::shared_ptr<MoneyButton>> out;
        for (const auto& v : ui::Automation::findByClass("MoneyButton"))
            out.push_back(std::dynamic_pointer_cast<MoneyButton>(v));
        return out;
    }
    std::string confirmTitle() {
        auto b = std::dynamic_pointer_cast<ui::Button>(byId("PointWihtDrawVC.confirm"));
        return b ? b->currentTitle() : "";
    }
    // The button ignores taps for a while after one it took, so the throttle is dealt with first;
    // otherwise a second confirm in the same test could go unnoticed.
    void confirm() {
        throttle();
        tapId("PointWihtDrawVC.confirm");
    }
};

// The cash data is asked for only once the points were accepted. A points refusal therefore leaves
// the data unasked and the label unset, while a data refusal keeps the label at 600 but builds no
// sections.
TEST_F(PointWihtDrawVCTest, OpeningChain) {
    struct Case {
        const char* name;
        Json points, data;
        std::size_t dataAsked;
        bool sections;
        const char* label;  // the points label, empty when not set
    };
    const Case cases[] = {
        {"points refused", refused("积分读取失败"), cashData(kCard), 0, false, ""},
        {"data refused", pointsReply("600"), refused("提现暂停"), 1, false, "我的积分：600"},
        {"both ok", pointsReply("600"), cashData(kCard), 1, true, "我的积分：600"},
    };
    signIn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        h.server().clearRequests();
        h.reply("intergral_flush", c.points);
        h.reply("intergral_cash_data", c.data);
        auto vc = open();
        EXPECT_EQ(sent("intergral_flush"), 1u);
        EXPECT_EQ(sent("intergral_cash_data"), c.dataAsked);
        EXPECT_EQ(h.shows("提现要求"), c.sections);
        EXPECT_EQ(h.shows("选择提现金额"), c.sections);
        EXPECT_EQ(vc->pointPill->pointLab->text(), c.label);
        popTop();
    }
    // Refresh runs the chain again and builds what a refusal left out.
    h.reply("intergral_flush", pointsReply("600"));
    h.reply("intergral_cash_data", refused("提现暂停"));
    open();
    EXPECT_FALSE(h.shows("提现要求"));
    h.reply("intergral_flush", pointsReply("601"));
    h.reply("intergral_cash_data", cashData(kCard));
    tapId("PointWihtDrawVC.refresh");
    for (const char* t : {"我的积分：601", "提现要求", "完成银行卡绑定才可提现操作", "银行卡", "招商银行,****5678,张三",
                          "选择提现金额", "重要提示", "1.完成银行卡绑定后，方可进行提现操作；",
                          "4.财务付款前，会检查积分来源，如有非法刷取行为，则终止付款并封禁账号处理。"})
        EXPECT_TRUE(h.shows(t)) << t;
    // A sentence checked just above contains 绑定 as well, so shows() has to compare whole labels;
    // what must be gone once a card is there is the entry of exactly that text.
    EXPECT_FALSE(h.shows("绑定"));
    auto buttons = money();
    ASSERT_EQ(buttons.size(), 4u);
    // rmb and intergral as numbers or texts read alike; the first is chosen.
    EXPECT_EQ(buttons[0]->numLab->text(), "5");
    EXPECT_EQ(buttons[0]->pointLab->text(), "500积分");
    EXPECT_EQ(buttons[1]->numLab->text(), "10");
    EXPECT_EQ(buttons[1]->pointLab->text(), "1000积分");
    // The tag of the fourth option is 100 plus its index 3.
    EXPECT_EQ(buttons[3]->tag(), 103);
    EXPECT_TRUE(buttons[0]->isChosen());
    EXPECT_EQ(buttons[0]->numLab->textColor(), ui::Color::fromHex(0xFF982C));
    EXPECT_FALSE(buttons[1]->isChosen());
    EXPECT_EQ(buttons[1]->numLab->textColor(), ui::Color::fromHex(0x333333));
    // Three a row.
    EXPECT_EQ(buttons[3]->frame().y() - buttons[0]->frame().y(), 74);
    // Option 2 still ends the first row and option 3 opens the second, 74 lower.
    EXPECT_EQ(buttons[2]->frame().y(), buttons[0]->frame().y());
}

// The points must exceed the option's: for 500, both 499 and 500 are too few and 501 is enough.
// Without a card the title asks for one even at 9999 points. The button is tapped in every row, so
// the rows with a null amount prove that it sends nothing while its title names an obstacle.
TEST_F(PointWihtDrawVCTest, ConfirmFollowsTheAffordabilityRule) {
    struct Case {
        const char* name;
        std::string points;
        Json bankInfo;
        int tap;  // the option tapped after opening (-1: none)
        const char* title;
        const char* amount;  // what a confirm sends, nullptr: nothing
    };
    const char* can = "7个工作日内到账，确认提现";
    const Case cases[] = {
        {"below", "499", kCard, -1, "积分不足", nullptr},
        {"equal", "500", kCard, -1, "积分不足", nullptr},
        {"above", "501", kCard, -1, can, "500"},
        {"no card", "501", "", -1, "请先绑定银行卡信息", nullptr},
        {"card not a dictionary", "501", Json::array({kCard}), -1, "请先绑定银行卡信息", nullptr},
        {"another option, too dear", "1500", kCard, 2, "积分不足", nullptr},
        {"another option, affordable", "1500", kCard, 1, can, "1000"},
        {"another option, no card", "9999", "", 1, "请先绑定银行卡信息", nullptr},
    };
    signIn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        h.server().clearRequests();
        h.reply("intergral_flush", pointsReply(c.points));
        h.reply("intergral_cash_data", cashData(c.bankInfo));
        h.reply("intergral_get_cash", refused("余额变动，请刷新"));
        open();
        // With 1500 points, the option at index 2 costs 2000 and is out of reach, while the one at
        // index 1 costs 1000 and can be paid.
        if (c.tap >= 0) tapView(money().at(static_cast<std::size_t>(c.tap)));
        EXPECT_EQ(confirmTitle(), c.title);
        confirm();
        auto sentCash = h.requests("intergral_get_cash");
        if (c.amount) {
            ASSERT_EQ(sentCash.size(), 1u);
            // What is sent is the option's points and not its money: "500" where rmb reads 5.
            EXPECT_EQ(sentCash[0].value("amount"), c.amount);
            EXPECT_TRUE(h.toastShown("余额变动，请刷新"));
        } else {
            EXPECT_TRUE(sentCash.empty());
        }
        popTop();
    }
}

TEST_F(PointWihtDrawVCTest, BindingFromTheScreenShowsTheCard) {
    h.reply("intergral_flush", pointsReply("800"));
    h.reply("intergral_cash_data", cashData(""));
    h.reply("intergral_bank_data", ok({{"bank_list", Json::array({Json{{"bank_name", "招商银行"}, {"tel", "95555"}}})}}));
    h.reply("intergral_add_bank", ok(""));
    h.reply("intergral_user_bank", ok(kCard));
    auto vc = open();
    EXPECT_EQ(confirmTitle(), "请先绑定银行卡信息");
    ASSERT_TRUE(h.tap("绑定"));
    settle();
    auto bind = std::dynamic_pointer_cast<BindBankCardVC>(h.currentVC());
    ASSERT_TRUE(bind);
    // The bind page reports through its delegate, so this has to be the withdrawal screen: a
    // success returns to it and makes it ask intergral_user_bank once for the card to show.
    EXPECT_EQ(bind->delegate.lock(), vc);
    ASSERT_TRUE(h.tap("确认绑定"));
    settle(1);
    EXPECT_EQ(h.currentVC(), vc);
    EXPECT_EQ(sent("intergral_user_bank"), 1u);
    EXPECT_TRUE(h.shows("招商银行,****5678,张三"));
    EXPECT_FALSE(h.shows("绑定"));
    EXPECT_EQ(confirmTitle(), "7个工作日内到账，确认提现");

    // A card reply without a card: "绑定" again, the button as it was.
    h.reply("intergral_user_bank", ok(""));
    // Calling the callback directly fetches the card again without another walk through the bind
    // page.
    vc->bindBandCardSuccess();
    settle();
    EXPECT_TRUE(h.shows("绑定"));
    EXPECT_FALSE(h.shows("招商银行,****5678,张三"));
    EXPECT_EQ(confirmTitle(), "7个工作日内到账，确认提现");
    // A number the server masked itself shows as it comes.
    h.reply("intergral_user_bank", ok({{"bank_name", "工商银行"}, {"bank_num", "6222****1234"}, {"real_name", "李四"}}));
    vc->bindBandCardSuccess();
    settle();
    EXPECT_TRUE(h.shows("工商银行,6222****1234,李四"));
}

TEST_F(PointWihtDrawVCTest, WithdrawalSendsThePointsAndKeepsTheChoice) {
    h.reply("intergral_flush", pointsReply("3000"));
    h.reply("intergral_cash_data", cashData(kCard, Json::array({Json{{"rmb", "5.00"}, {"intergral", "500"}},
                                                                Json{{"rmb", "12"}, {"intergral", 1200}}})));
    h.reply("intergral_get_cash", ok(""));
    open();
    tapView(money().at(1));
    // A successful withdrawal runs the opening chain again, so the replies it will meet are
    // changed before the tap.
    h.reply("intergral_flush", pointsReply("1800"));
    // A later reply offers other options: they are not taken.
    h.reply("intergral_cash_data", cashData(kCard, Json::array({Json{{"rmb", "1"}, {"intergral", "100"}}})));
    h.server().clearRequests();
    confirm();
    auto cash = h.requests("intergral_get_cash");
    ASSERT_EQ(cash.size(), 1u);
    EXPECT_EQ(cash[0].value("amount"), "1200");
    EXPECT_TRUE(h.toastShown("提现成功，预计7个工作日内到账"));
    EXPECT_EQ(sent("intergral_flush"), 1u);
    EXPECT_EQ(sent("intergral_cash_data"), 1u);
    EXPECT_TRUE(h.shows("我的积分：1800"));
    auto buttons = money();
    // Two buttons and not one: the options of the first reply stay, and with them the choice of
    // 1200, which the new 1800 points still exceed.
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_TRUE(buttons[1]->isChosen());
    EXPECT_FALSE(buttons[0]->isChosen());
    EXPECT_EQ(confirmTitle(), "7个工作日内到账，确认提现");
    // 1200 against 1200 points after the next one: not enough.
    h.reply("intergral_flush", pointsReply("1200"));
    tapId("PointWihtDrawVC.refresh");
    EXPECT_EQ(confirmTitle(), "积分不足");

    // The choice of 500 points sends 500 whatever its money reads.
    tapView(money().at(0));
    // Without this, cash[0] below would still be the earlier withdrawal of 1200.
    h.server().clearRequests();
    confirm();
    cash = h.requests("intergral_get_cash");
    ASSERT_EQ(cash.size(), 1u);
    EXPECT_EQ(cash[0].value("amount"), "500");
}

// The buttons column also serves as the number of withdrawals expected. Where no option could be
// read, nothing is chosen and a confirm sends nothing; where 1 and "x" are dropped, the remaining
// option costs 10 against 900 points and one request goes out.
TEST_F(PointWihtDrawVCTest, OptionsTheServerGotWrongOfferNothing) {
    struct Case {
        const char* name;
        Json data;
        std::size_t buttons;
    };
    const Case cases[] = {
        {"missing", ok({{"bank_info", kCard}}), 0},
        {"empty", cashData(kCard, Json::array()), 0},
        {"not a list", cashData(kCard, "500"), 0},
        {"elements not options", cashData(kCard, Json::array({1, "x", Json{{"rmb", "5"}, {"intergral", "10"}}})), 1},
        {"data not a dictionary", ok("nothing"), 0},
    };
    signIn();
    h.reply("intergral_flush", pointsReply("900"));
    h.reply("intergral_get_cash", ok(""));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        h.server().clearRequests();
        h.reply("intergral_cash_data", c.data);
        open();
        // The heading appears even when the data is no dictionary, because the reply itself was a
        // success; a refused reply builds no section at all.
        EXPECT_TRUE(h.shows("选择提现金额"));
        EXPECT_EQ(money().size(), c.buttons);
        confirm();
        EXPECT_EQ(sent("intergral_get_cash"), c.buttons);
        popTop();
    }
}

TEST_F(PointWihtDrawVCTest, SecondTapWhileTheWithdrawalIsHeldSendsNothing) {
    h.reply("intergral_flush", pointsReply("900"));
    h.reply("intergral_cash_data", cashData(kCard));
    h.reply("intergral_get_cash", ok(""));
    open();
    // Two taps while the reply is on its way; the button's own 2 s guard is lifted so that only the
    // screen's guard stands between them (a reply slower than the guard).
    auto btn = std::dynamic_pointer_cast<ui::Button>(byId("PointWihtDrawVC.confirm"));
    ASSERT_TRUE(btn);
    btn->setTimeInterval(-1);
    // No gate is used here: the taps follow each other directly, and settle() comes only after
    // both.
    ui::Automation::tap(btn);
    ui::Automation::tap(btn);
    settle();
    EXPECT_EQ(sent("intergral_get_cash"), 1u);
    EXPECT_TRUE(h.toastShown("提现成功，预计7个工作日内到账"));
    // Once answered, the next tap sends again.
    confirm();
    // The record is not emptied in between, so 2 counts the first withdrawal and this one.
    EXPECT_EQ(sent("intergral_get_cash"), 2u);
}

// On three of the requests an expired login clears the user and brings up the login screen. The
// withdrawal only shows the message and leaves the user signed in. Since a row may end without a
// user, each one signs in anew.
TEST_F(PointWihtDrawVCTest, ExpiredLoginOnEachReply) {
    struct Case {
        const char* name;
        const char* api;
        bool prompts;
    };
    const Case cases[] = {
        {"points", "intergral_flush", true},
        {"data", "intergral_cash_data", true},
        {"card", "intergral_user_bank", true},
        {"withdrawal", "intergral_get_cash", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        signIn();
        h.reply("intergral_flush", pointsReply("900"));
        h.reply("intergral_cash_data", cashData(kCard));
        h.reply("intergral_user_bank", ok(kCard));
        h.reply("intergral_get_cash", ok(""));
        // This has to follow the four good replies, as it replaces the one for the request the row
        // is about.
        h.reply(c.api, refused("登录已过期", "no_login"));
        auto vc = open();
        // Opening the screen does not ask for the card on its own, so this row needs the callback
        // to get its reply, just as the last row needs a confirm.
        if (std::string(c.api) == "intergral_user_bank") {
            vc->bindBandCardSuccess();
            settle();
        }
        if (std::string(c.api) == "intergral_get_cash") confirm();
        EXPECT_TRUE(h.toastShown("登录已过期"));
        EXPECT_EQ(!TempData::getuserdata(), c.prompts);
        auto login = LoginVC::current();
        EXPECT_EQ(static_cast<bool>(login), c.prompts);
        if (login) {
            EXPECT_FALSE(login->delegate.lock());
            login->back();
            settle(1);
        }
        // Nothing asked again after the prompt.
        EXPECT_EQ(sent(c.api), 1u);
        popTop();
        // Each row expects exactly one request of its kind, and opening the screen sends some of
        // them in every row, so the record starts empty each time.
        h.server().clearRequests();
    }
}
