#include <gtest/gtest.h>

#include "DemoRun.h"

// The headless walk through both welfare tabs of the demo games runs to its end: the gate for the
// demo account, a tao and a claim for the second one.
TEST(WelfareScriptTest, WalksTheBTAndDiscountWelfareTabs) {
    DemoRun demo;
    EXPECT_EQ(demo.run("welfare.txt"), 0);
    EXPECT_TRUE(std::filesystem::exists(demo.out.path() / "05-bt-gate.png"));
    EXPECT_TRUE(std::filesystem::exists(demo.out.path() / "09-discount-claim.png"));
}

// The welfare screens walk: gifts and coupons (the gate for the demo account), activities, then a
// discount game's vouchers and a gift's detail and claim for the second demo account.
TEST(WelfareScriptTest, WalksGiftsCouponsVouchersAndAGiftsDetail) {
    DemoRun demo;
    EXPECT_EQ(demo.run("gifts.txt"), 0);
    EXPECT_TRUE(std::filesystem::exists(demo.out.path() / "01-coupons-gate.png"));
    EXPECT_TRUE(std::filesystem::exists(demo.out.path() / "04-vouchers.png"));
    EXPECT_TRUE(std::filesystem::exists(demo.out.path() / "06-gift-claim.png"));
}
