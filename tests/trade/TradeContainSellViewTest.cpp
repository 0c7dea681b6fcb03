// The seller's confirmation sheet: the terms, the tick that arms "确认出售", the code button with one
// lock for every sheet, an empty code and cancelling.
#include "SellFixture.h"
#include "trade/TradeContainSellView.h"

namespace {

using trade::ok;
using trade::refused;

class TradeContainSellViewTest : public SellFixture {
protected:
    std::shared_ptr<TradeContainSellView> open(const std::string& num = "95.00金币") {
        codes.clear();
        auto sheet = TradeContainSellView::showOver(nav()->view(), num);
        sheet->setGameid("1002");
        sheet->setContainSellClick([this](const std::string& c) { codes.push_back(c); });
        settle();
        return sheet;
    }
    std::vector<std::string> codes;
};

TEST_F(TradeContainSellViewTest, TermsTickAndConfirm) {
    auto sheet = open();
    for (const char* t : {"卖家须知", "提交出售申请后，审核人员会冻结待售小号，无法登陆；",
                          "若审核不通过，或者您选择下架商品，可重新登录游戏获得小号；",
                          "若小号出售成功，则该小号在游戏中所有区服的角色将会一同出售；",
                          "出售成功将收取5%手续费（最低5元），剩余收益以金币形式发送至您的账号内；",
                          "交易完成后，不支持找回。", "我已阅读卖家须知", "获取验证码", "本次出售可得95.00金币", "取消出售",
                          "确认出售"})
        EXPECT_TRUE(h.shows(t)) << t;
    EXPECT_EQ(sheet->codeText->placeholder(), "请输入验证码");
    EXPECT_EQ(sheet->codeText->keyboardType(), ui::KeyboardType::NumberPad);
    EXPECT_EQ(sheet->numLab->textColor(), ui::Color::fromHex(0xFF0000));

    // Before the tick "确认出售" does nothing; ticking and unticking makes it inert again.
    tapView(sheet->codeText, 0.3);
    ui::Automation::type("123456");
    doneTyping();
    tapId("TradeContainSellView.contain");
    EXPECT_TRUE(codes.empty());
    EXPECT_TRUE(byId("TradeContainSellView"));
    tapId("TradeContainSellView.tick");
    EXPECT_EQ(sheet->tickImg->image()->name, "zrv_tra_tick");
    EXPECT_EQ(sheet->containBtn->backgroundColor(), ui::Color::fromHex(0xFF982C));
    EXPECT_EQ(sheet->containBtn->shadow().color, ui::Color::fromHex(0xD06B00));
    throttle();
    tapId("TradeContainSellView.tick");
    EXPECT_EQ(sheet->tickImg->image()->name, "zrv_tra_untick1");
    EXPECT_EQ(sheet->containBtn->backgroundColor(), ui::Color::fromHex(0xC1C1C1));
    EXPECT_EQ(sheet->containBtn->shadow().color, ui::Color::fromHex(0x939393));
    tapId("TradeContainSellView.contain");
    EXPECT_TRUE(codes.empty());

    // An empty code keeps the sheet with its toast; a code closes it and goes to the form.
    throttle();
    tapId("TradeContainSellView.tick");
    sheet->codeText->setText("");
    tapId("TradeContainSellView.contain");
    EXPECT_EQ(lastToast(), "请输入验证码");
    EXPECT_TRUE(codes.empty());
    EXPECT_TRUE(byId("TradeContainSellView"));
    sheet->codeText->setText("0042");
    throttle();
    tapId("TradeContainSellView.contain");
    EXPECT_EQ(codes, std::vector<std::string>{"0042"});
    EXPECT_FALSE(byId("TradeContainSellView"));

    // Cancelling sends nothing and tells nobody.
    open();
    tapId("TradeContainSellView.cancel");
    EXPECT_FALSE(byId("TradeContainSellView"));
    EXPECT_TRUE(codes.empty());
    EXPECT_EQ(sent("trade_get_code"), 0u);
}

TEST_F(TradeContainSellViewTest, OneCodeLockAcrossTwoSheets) {
    auto first = open();
    // A refusal locks nothing.
    h.reply("trade_get_code", refused("操作过于频繁"));
    tapId("TradeContainSellView.getCode");
    EXPECT_EQ(lastToast(), "操作过于频繁");
    EXPECT_TRUE(first->codeBtn->isUserInteractionEnabled() && first->codeBtn->isEnabled());
    h.reply("trade_get_code", ok(""));
    throttle();
    tapId("TradeContainSellView.getCode");
    EXPECT_EQ(asked("trade_get_code", "gameid", 1), "1002");
    EXPECT_TRUE(h.toastShown("短信已发送，请注意查收!"));
    h.advance(2);
    h.idle();
    EXPECT_EQ(first->codeBtn->currentTitle(), "重发（57）");
    EXPECT_EQ(first->codeBtn->backgroundColor(), ui::Color::fromHex(0xC1C1C1));
    // Taps while locked ask nothing.
    throttle();
    tapId("TradeContainSellView.getCode");
    EXPECT_EQ(sent("trade_get_code"), 2u);

    // The first sheet goes; the lock holds on without it and ends 59 s after the code was sent.
    tapId("TradeContainSellView.cancel");
    auto second = open();
    // A second code from the new sheet sets one new deadline: its countdown runs once a second.
    tapId("TradeContainSellView.getCode");
    EXPECT_EQ(sent("trade_get_code"), 3u);
    h.advance(10);
    h.idle();
    EXPECT_EQ(second->codeBtn->currentTitle(), "重发（49）");
    h.advance(49);
    h.idle();
    EXPECT_EQ(second->codeBtn->currentTitle(), "发送验证码");
    EXPECT_EQ(second->codeBtn->backgroundColor(), ui::Color::fromHex(0xFF982C));
    throttle();
    tapId("TradeContainSellView.getCode");
    EXPECT_EQ(sent("trade_get_code"), 4u);
}

}  // namespace
