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
