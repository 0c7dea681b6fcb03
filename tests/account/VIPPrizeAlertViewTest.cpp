// The VIP prize pop-up: its rows by the reply, the claim and the close button.
#include "AccountFixture.h"
#include "account/UserHelper.h"
#include "platform/ui/ScrollView.h"
#include "welfare/VIPPrizeAlertView.h"

class VIPPrizeAlertViewTest : public AccountFixture {
protected:
    std::shared_ptr<VIPPrizeAlertView> show(const Json& data) {
        auto v = VIPPrizeAlertView::create(ui::Screen::bounds(), data);
        window->addSubview(v);
        return v;
    }
};

TEST_F(VIPPrizeAlertViewTest, RowsFollowTheReply) {
    struct Case {
        // `shown` and `hidden` are label texts looked up while the pop-up of `data` is in the
        // window.
        Json data;
        std::vector<std::string> shown;
        std::vector<std::string> hidden;
    };
    // Amounts of "0", "-1" or an empty string give no row. The gift row appears for is_show_tip
    // "1" and not for "2". Coupon names count only as an array, so the plain string in the last
    // case adds nothing. Its endtime is in seconds: 86400 is one day after the epoch, hence
    // 1970-01-02.
    std::vector<Case> cases = {
        {{{"intergral", "20"}, {"intergral_explain", "可兑换"}, {"gold", "0"}, {"is_show_tip", "2"}},
         {"积分X20", "可兑换"},
         {"金币X0", "神秘大礼"}},
        {{{"intergral", "-1"}, {"gold", ""}, {"coupon_names", Json::array({"券一", "券二", "券三"})},
          {"coupon_explain", "满减"}, {"is_show_tip", "1"}, {"tip_explain", "惊喜"}},
         {"券一", "券二", "券三", "神秘大礼", "惊喜"},
         {"积分X-1", "金币X"}},
        {{{"coupon_names", "券一"}, {"endtime", "86400"}}, {"截止领取时间  1970-01-02"}, {"券一"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data.dump());
        auto v = show(c.data);
        for (const auto& t : c.shown) EXPECT_TRUE(ui::Automation::isTextShown(t)) << t;
        for (const auto& t : c.hidden) EXPECT_FALSE(ui::Automation::isTextShown(t)) << t;
        // Without this the second case's "券一" would still be in the window when the third expects
        // it to be hidden.
        v->removeFromSuperview();
    }
    auto three = ui::Automation::findByText("满减");
    EXPECT_TRUE(three.empty());
}

TEST_F(VIPPrizeAlertViewTest, ClaimRefusedKeepsThePopupThenSucceeds) {
    show({{"mt_id", "42"}, {"gold", "5"}});
    reply("vip_maintain_receive", refused("已领取过"));
    ui::Automation::tap(ui::Automation::first(ui::Automation::findByIdentifier("getGift")));
    idle();
    auto sent = server.requestsFor("vip_maintain_receive");
    ASSERT_EQ(sent.size(), 1u);
    // The id comes from the data the pop-up was created with.
    EXPECT_EQ(sent[0].value("mt_id"), "42");
    EXPECT_TRUE(ui::Automation::isTextShown("已领取过"));
    // A refusal shows the server's message and leaves the pop-up in place, so that the claim can
    // be tried again.
    EXPECT_EQ(ui::Automation::findByClass("VIPPrizeAlertView").size(), 1u);

    reply("vip_maintain_receive", ok(""));
    advance(2.1);  // the button's tap throttle
    ui::Automation::tap(ui::Automation::first(ui::Automation::findByIdentifier("getGift")));
    idle();
    // The count includes the refused claim, so 2 means that the second tap really sent a request.
    EXPECT_EQ(server.requestsFor("vip_maintain_receive").size(), 2u);
    EXPECT_TRUE(ui::Automation::isTextShown("领取成功"));
    EXPECT_TRUE(ui::Automation::findByClass("VIPPrizeAlertView").empty());
}

TEST_F(VIPPrizeAlertViewTest, DimmedAreaDoesNothingAndCloseRemoves) {
    show({{"gold", "5"}});
    // A point near the screen's top left corner, outside the card.
    ui::Automation::tapAt({5, 5});
    EXPECT_EQ(ui::Automation::findByClass("VIPPrizeAlertView").size(), 1u);
    ui::Automation::tap(ui::Automation::first(ui::Automation::findByIdentifier("closeView")));
    EXPECT_TRUE(ui::Automation::findByClass("VIPPrizeAlertView").empty());
}

// Here the pop-up is not built by show(): UserHelper asks the server and decides from the reply. A
// successful reply whose data is an empty string or an array counts as nothing to show, just like
// a refusal.
TEST_F(VIPPrizeAlertViewTest, RefusedOrShapelessAskShowsNothing) {
    for (const Json& r : {refused("none"), ok(""), ok(Json::array())}) {
        reply("kefu_vip_pop", r);
        UserHelper::getAlert();
        idle();
        EXPECT_TRUE(ui::Automation::findByClass("VIPPrizeAlertView").empty()) << r.dump();
    }
}

TEST_F(VIPPrizeAlertViewTest, ShortListShrinksTheCardLongListScrolls) {
    const double W = ui::Screen::width() - 80;
    const double H = W * 461 / 887;
    // On a 375 x 812 screen W is 295, H about 153.3 and the cap about 348.7. With the card sums
    // checked below, a list at its cap puts the card's bottom at H / 2 + 60 + H / 2 + cap + 120,
    // which is 130 above the screen's bottom.
    const double cap = ui::Screen::height() - H - 310;
    // Looks the list up anew at each call, because each pop-up has its own; null when none is
    // found.
    auto list = [] {
        return std::dynamic_pointer_cast<ui::ScrollView>(
            ui::Automation::first(ui::Automation::findByIdentifier("VIPPrizeAlertView.list")));
    };

    // No content text and one row: 12 above the row, the row, 12 below it.
    auto shortOne = show({{"gold", "5"}});
    ASSERT_TRUE(list());
    EXPECT_DOUBLE_EQ(list()->frame().height(), 12 + 55 + 12);
    auto card = list()->superview();
    ASSERT_TRUE(card);
    // The list's 79 plus fixed parts: the card grows and shrinks with the list alone, to about
    // 275.7 on a 375 x 812 screen.
    EXPECT_DOUBLE_EQ(card->frame().height(), H / 2 + 79 + 120);
    EXPECT_DOUBLE_EQ(card->frame().y(), H / 2 + 60);
    // list() takes the first match, so the short pop-up has to go before the long one is measured.
    shortOne->removeFromSuperview();

    // A long description and many vouchers: the list stops at its cap and scrolls over the rest.
    std::string content;
    for (int i = 0; i < 12; ++i) content += "会员专享福利说明第" + std::to_string(i) + "行\n";
    Json names = Json::array();
    for (int i = 0; i < 8; ++i) names.push_back("代金券" + std::to_string(i));
    show({{"content", content}, {"coupon_names", names}, {"coupon_explain", "满减"}});
    auto l = list();
    ASSERT_TRUE(l);
    EXPECT_DOUBLE_EQ(l->frame().height(), cap);
    EXPECT_GT(l->contentSize().height, cap);
    // The last voucher lies below the visible part of the list, and the same check has to succeed
    // after the drags.
    EXPECT_FALSE(ui::Automation::isTextShown("代金券7"));
    // Drags take screen positions, so the list's bounds are converted out of its own coordinates.
    auto at = l->convertRectTo(l->bounds(), nullptr);
    for (int i = 0; i < 4; ++i) {
        // Each drag runs from 10 above the list's bottom to 10 below its top, so both ends stay
        // inside it; the second that follows lets the scrolling settle.
        ui::Automation::drag({at.midX(), at.maxY() - 10}, {at.midX(), at.y() + 10}, 0.3);
        advance(1.0);
    }
    EXPECT_GT(l->contentOffset().y, 0);
    EXPECT_TRUE(ui::Automation::isTextShown("代金券7"));
    // The claim button stays on the screen.
    auto claim = ui::Automation::first(ui::Automation::findByIdentifier("getGift"));
    ASSERT_TRUE(claim);
    EXPECT_LE(claim->convertRectTo(claim->bounds(), nullptr).maxY(), ui::Screen::height());
}
