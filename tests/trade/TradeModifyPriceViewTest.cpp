// The price popup: the proceeds line while typing, the five-digit cut, a lone "0", digits only, the
// two checks of "确定", and closing without a word to the host.
#include "TradeFixture.h"
#include "platform/ui/Keyboard.h"
#include "kit/KeyboardAvoidanceOff.h"
#include "trade/TradeModifyPriceView.h"

namespace {
class TradeModifyPriceViewTest : public TradeFixture {
protected:
    // The list reply is registered before the tab opens, so a request made while opening finds its
    // answer ready.
    void SetUp() override {
        TradeFixture::SetUp();
        h.reply("trade_goods_list", trade::ok(trade::rows(1, 10), "a1"));
        openTab();
    }
    // Its hosts switch the keyboard's avoidance and toolbar off while they are shown.
    std::shared_ptr<TradeModifyPriceView> show(int price) {
        // The test member stands in for that switch, so it is engaged before the popup exists. The
        // popup member is set at the end, so proceeds() and direct field access work after show()
        // has returned, not before.
        avoidance.engage();
        auto v = TradeModifyPriceView::create(nav()->view());
        v->setGoodsPrice(price);
        v->setContainModifyPriceClick([this](const std::string& p) { handed.push_back(p); });
        settle(0.5);
        popup = v;
        return v;
    }
    std::string proceeds() { return popup->priceLab->text(); }
    std::shared_ptr<TradeModifyPriceView> popup;
    std::vector<std::string> handed;
    KeyboardAvoidanceOff avoidance;
};

TEST_F(TradeModifyPriceViewTest, ProceedsFollowThePrice) {
    // The fee is 5% of the price but at least 5, and the result stops at zero. 99 pays 5 instead
    // of 4.95 and leaves 94.00, 200 pays 10 and leaves 190.00, 3 gives 0.00 instead of a negative
    // amount.
    struct Case {
        const char* typed;
        const char* amount;
    } cases[] = {{"6", "1.00"}, {"99", "94.00"}, {"100", "95.00"}, {"200", "190.00"}, {"1", "0.00"},
                 {"5", "0.00"}, {"3", "0.00"}, {"99999", "94999.05"}};
    show(128);
    EXPECT_EQ(proceeds(), "（手续费5%，最低5元）出售可得121.60金币");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Emptied between cases, or the digits would join up: "99" typed after "6" would be read
        // as 699.
        popup->priceText->setText("");
        ui::Automation::backspace(10);
        ui::Automation::type(c.typed);
        EXPECT_EQ(proceeds(), std::string("（手续费5%，最低5元）出售可得") + c.amount + "金币");
    }
    // The amount alone is red.
    ASSERT_TRUE(popup->priceLab->attributedText());
    const auto& attr = *popup->priceLab->attributedText();
    // The text before the amount is 16 characters long, counted as characters and not bytes, so
    // index 16 is the first digit and 15 the last character before it.
    EXPECT_EQ(attr.attributesAt(16).color, ui::Color::fromHex(0xFF0000));
    EXPECT_NE(attr.attributesAt(15).color, ui::Color::fromHex(0xFF0000));
}

TEST_F(TradeModifyPriceViewTest, TheFieldTakesFiveDigitsAndNoLeadingZero) {
    show(0);
    EXPECT_EQ(popup->priceText->text(), "0");
    EXPECT_EQ(proceeds(), "（手续费5%，最低5元）出售可得0.00金币");
    ui::Automation::backspace(1);
    // The sixth key of "123456" is dropped. In "07" the zero is refused while the field is empty
    // and the 7 then goes in alone, whereas the zero of "70" follows a digit and stays.
    struct Case {
        const char* typed;
        const char* shown;
    } cases[] = {{"123456", "12345"}, {"0", ""}, {"1a", ""}, {"07", "7"}, {"70", "70"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ui::Automation::backspace(10);
        // Key by key, as on the keypad; "1a" comes as one paste.
        const std::string typed = c.typed;
        if (typed == "1a") {
            ui::Automation::type(typed);
        } else {
            for (char k : typed) ui::Automation::type(std::string(1, k));
        }
        EXPECT_EQ(popup->priceText->text(), c.shown);
    }
    // A pasted text with anything but digits stays out.
    ui::Automation::backspace(10);
    // The range {0, 0} replaces nothing, so the question is about a pure insertion into the
    // emptied field.
    EXPECT_FALSE(popup->shouldChangeCharacters(*popup->priceText, {0, 0}, "1a"));
    EXPECT_TRUE(popup->shouldChangeCharacters(*popup->priceText, {0, 0}, "12"));
}

TEST_F(TradeModifyPriceViewTest, ConfirmChecksThePriceAndHandsItOn) {
    show(128);
    // The accepted price has to come last, because it closes the popup that the refused cases
    // still need. 5 and 6 sit on either side of the lowest price.
    struct Case {
        const char* typed;
        const char* toast;
        bool handed;
    } cases[] = {{"", "请输入价格", false}, {"5", "出售价不低于6元", false}, {"1", "出售价不低于6元", false}, {"6", "", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ui::Automation::backspace(10);
        ui::Automation::type(c.typed);
        ASSERT_TRUE(h.tap("确定"));
        settle(0.5);
        if (*c.toast) {
            EXPECT_TRUE(h.toastShown(c.toast));
        }
        // The list of handed prices is not cleared between cases, so this holds because no refused
        // case has put anything into it before "6".
        EXPECT_EQ(!handed.empty(), c.handed);
        EXPECT_EQ(byId("TradeModifyPriceView") != nullptr, !c.handed);
        throttle();
    }
    EXPECT_EQ(handed, (std::vector<std::string>{"6"}));
}

TEST_F(TradeModifyPriceViewTest, DimLayerAndCancelCloseWithoutAWord) {
    for (const char* how : {"mask", "取消"}) {
        SCOPED_TRACE(how);
        show(128);
        EXPECT_TRUE(popup->priceText->isFirstResponder());
        EXPECT_FALSE(popup->downView->isHidden());
        // The panel rides on the keyboard.
        EXPECT_NEAR(popup->downView->frame().maxY(), ui::Keyboard::shared().shownFrame().minY(), 1);
        if (std::string(how) == "mask") {
            // The point must lie on the dim layer, above the panel that stands on the keyboard.
            ui::Automation::tapAt({187, 100});
        } else {
            ASSERT_TRUE(h.tap("取消"));
        }
        // Closing takes time: after 0.1 s the popup is still in the view tree, and after a further
        // 0.3 s it is gone.
        h.advance(0.1);
        EXPECT_TRUE(byId("TradeModifyPriceView"));
        settle(0.3);
        EXPECT_FALSE(byId("TradeModifyPriceView"));
        EXPECT_TRUE(handed.empty());
        throttle();
    }
}
}  // namespace
