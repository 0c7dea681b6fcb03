#include <gtest/gtest.h>

#include "DemoRun.h"

// The headless walk through the game detail screens against the demo server runs to its end.
TEST(DetailScriptTest, WalksTheThreeDetailScreens) {
    DemoRun demo;
    EXPECT_EQ(demo.run("detail.txt"), 0);
    EXPECT_TRUE(std::filesystem::exists(demo.out.path() / "02-bt-comments.png"));
    EXPECT_TRUE(std::filesystem::exists(demo.out.path() / "05-discount-comments.png"));
    EXPECT_TRUE(std::filesystem::exists(demo.out.path() / "06-h5.png"));
}
