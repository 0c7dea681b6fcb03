#include <gtest/gtest.h>

#include "DemoRun.h"

// The payments walk: the gold charge by WeChat (offer, install, paid) and by Alipay (cancelled),
// then both payments from inside the demo H5 game's page, answered back to the page.
TEST(PayScriptTest, ChargesAndPaysFromTheH5Game) {
    DemoRun demo;
    EXPECT_EQ(demo.run("pay.txt"), 0);
    EXPECT_TRUE(std::filesystem::exists(demo.out.path() / "03-paid.png"));
    EXPECT_TRUE(std::filesystem::exists(demo.out.path() / "04-alipay-cancelled.png"));
    EXPECT_TRUE(std::filesystem::exists(demo.out.path() / "05-player.json"));
}
