// The VIP prize pop-up: its rows by the reply, the claim and the close button.
#include "AccountFixture.h"
#include "account/UserHelper.h"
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
        Json data;
        std::vector<std::string> shown;
        std::vector<std::string> hidden;
    };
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
    EXPECT_EQ(sent[0].value("mt_id"), "42");
    EXPECT_TRUE(ui::Automation::isTextShown("已领取过"));
    EXPECT_EQ(ui::Automation::findByClass("VIPPrizeAlertView").size(), 1u);

    reply("vip_maintain_receive", ok(""));
    advance(2.1);  // the button's tap throttle
    ui::Automation::tap(ui::Automation::first(ui::Automation::findByIdentifier("getGift")));
    idle();
    EXPECT_EQ(server.requestsFor("vip_maintain_receive").size(), 2u);
    EXPECT_TRUE(ui::Automation::isTextShown("领取成功"));
    EXPECT_TRUE(ui::Automation::findByClass("VIPPrizeAlertView").empty());
}

TEST_F(VIPPrizeAlertViewTest, DimmedAreaDoesNothingAndCloseRemoves) {
    show({{"gold", "5"}});
    ui::Automation::tapAt({5, 5});
    EXPECT_EQ(ui::Automation::findByClass("VIPPrizeAlertView").size(), 1u);
    ui::Automation::tap(ui::Automation::first(ui::Automation::findByIdentifier("closeView")));
    EXPECT_TRUE(ui::Automation::findByClass("VIPPrizeAlertView").empty());
}

TEST_F(VIPPrizeAlertViewTest, RefusedOrShapelessAskShowsNothing) {
    for (const Json& r : {refused("none"), ok(""), ok(Json::array())}) {
        reply("kefu_vip_pop", r);
        UserHelper::getAlert();
        idle();
        EXPECT_TRUE(ui::Automation::findByClass("VIPPrizeAlertView").empty()) << r.dump();
    }
}
