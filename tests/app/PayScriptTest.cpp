#include <gtest/gtest.h>

#include "DemoRun.h"
#include "platform/foundation/Paths.h"

// The headless payments run to their end: the gold charge by both roads and both payments of the
// demo H5 game, whose page is told each outcome.
TEST(PayScriptTest, ChargesGoldAndPaysInsideTheDemoH5Game) {
    DemoRun demo;
    EXPECT_EQ(demo.run("pay.txt"), 0);
    EXPECT_TRUE(std::filesystem::exists(demo.out.path() / "03-paid.png"));
    auto dump = foundation::readFile(demo.out.path() / "05-player.json");
    ASSERT_TRUE(dump);
    EXPECT_NE(dump->find(R"(backtogame('{\"status\":\"1\",\"msg\":\"成功\",\"type\":\"2\"}'))"), std::string::npos);
    EXPECT_NE(dump->find(R"(backtogame('{\"status\":\"3\",\"msg\":\"取消\",\"type\":\"1\"}'))"), std::string::npos);
    EXPECT_NE(dump->find("/h5/1003/index.html"), std::string::npos);
}
