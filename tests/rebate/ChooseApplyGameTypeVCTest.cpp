// The application hub: rows signed in and out, the service button without a sign-in, the own back
// button of the modal container.
#include "RebateFixture.h"
#include "platform/ui/Button.h"
#include "rebate/BTCanApplyGameVC.h"
#include "rebate/ChooseApplyGameTypeVC.h"
#include "shell/BaseNavVC.h"
#include "shell/StandIns.h"

using rebate::ok;

namespace {

class ChooseApplyGameTypeVCTest : public RebateFixture {
protected:
    // Row 0 leads to the BT list, so its request gets an empty array as reply; the signed-out test
    // counts the same request to prove that nothing was sent.
    void SetUp() override {
        RebateFixture::SetUp();
        h.reply("rebate_gamelist", ok(Json::array()));
    }
    void tapRow(int row) { tapId("ChooseApplyGameTypeVC.row" + std::to_string(row), 1); }
};

TEST_F(ChooseApplyGameTypeVCTest, LooksAsTheHub) {
    auto hub = push(std::make_shared<ChooseApplyGameTypeVC>());
    EXPECT_TRUE(h.shows("自助申请"));
    EXPECT_TRUE(h.shows("温馨提示：达到活动要求后，请尽快申请您的奖励，避免逾期无法申请哦！"));
    EXPECT_TRUE(h.shows("联系客服"));
    // With a width of 375 this is 345 * 293 / 1144, about 88.36, so a row is about 98.36 high. The
    // multiplication has to come first: 293 / 1144 alone is an integer division and gives 0.
    const double bannerH = (ui::Screen::width() - 30) * 293 / 1144;
    for (int row = 0; row < 3; ++row) {
        auto cell = byId("ChooseApplyGameTypeVC.row" + std::to_string(row));
        ASSERT_TRUE(cell) << row;
        EXPECT_NEAR(cell->frame().height(), bannerH + 10, 0.01);
    }
    EXPECT_FALSE(byId("own-back"));
}

TEST_F(ChooseApplyGameTypeVCTest, SignedOutRowsAskForTheLoginOnly) {
    push(std::make_shared<ChooseApplyGameTypeVC>());
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        tapRow(row);
        auto login = LoginVC::current();
        ASSERT_TRUE(login);
        EXPECT_FALSE(login->delegate.lock());
        EXPECT_TRUE(top<ChooseApplyGameTypeVC>());
        // The login has to go before the next row is tapped, or LoginVC::current() would find the
        // old one and pass for a row that asked for nothing.
        login->dismiss(false);
        h.advance(2.5);
    }
    EXPECT_EQ(sent("rebate_gamelist"), 0u);
}

TEST_F(ChooseApplyGameTypeVCTest, SignedInRowsOpenTheirKind) {
    signIn();
    push(std::make_shared<ChooseApplyGameTypeVC>());
    tapRow(0);
    EXPECT_TRUE(top<BTCanApplyGameVC>());
    EXPECT_FALSE(LoginVC::current());
    // Both rows open the same class and differ in the kind alone: row 1 gives 2, row 2 gives 3.
    // The pop comes first because the previous row's screen still lies over the hub.
    for (int row : {1, 2}) {
        nav()->pop(false);
        h.advance(2.5);
        tapRow(row);
        auto prize = top<H5ApplyPrizeVC>();
        ASSERT_TRUE(prize) << row;
        EXPECT_EQ(prize->game_type, row + 1);
    }
}

TEST_F(ChooseApplyGameTypeVCTest, ServiceWithoutSignIn) {
    push(std::make_shared<ChooseApplyGameTypeVC>());
    tapText("联系客服");
    EXPECT_TRUE(top<ServiceVC>());
    EXPECT_FALSE(LoginVC::current());
}

TEST_F(ChooseApplyGameTypeVCTest, ModalHubDismissesItsWholeContainer) {
    signIn();
    auto hub = std::make_shared<ChooseApplyGameTypeVC>();
    hub->setBackFlag("1");
    auto container = std::make_shared<BaseNavVC>(hub);
    nav()->topViewController()->present(container, false);
    h.idle();
    h.advance(0.5);
    ASSERT_TRUE(byId("own-back"));
    tapRow(0);
    EXPECT_TRUE(std::dynamic_pointer_cast<BTCanApplyGameVC>(container->topViewController()));
    // A screen above that hid the bar: the hub shows it again when it comes back.
    container->setNavigationBarHidden(true, false);
    container->pop(false);
    h.advance(0.5);
    EXPECT_FALSE(container->isNavigationBarHidden());
    tapId("own-back", 1);
    // The hub is the root of its container, so a pop could not close it. Both ends of the
    // presentation are checked: the container has no presenter and the home tab presents nothing.
    EXPECT_FALSE(container->presentingViewController());
    EXPECT_FALSE(nav()->topViewController()->presentedViewController());
}

}  // namespace
