#include <gtest/gtest.h>

#include "DemoRun.h"

// The headless walk through selling against the demo server runs to its end: the second demo
// account signs in from the trade tab, passes the seller rules, chooses a game and a sub-account,
// fills the form with three pictures, confirms with the demo code and lands on the trade records.
TEST(SellScriptTest, SellsASubAccountAndLandsOnTheRecords) {
    DemoRun demo;
    EXPECT_EQ(demo.run("sell.txt"), 0);
    for (const char* shot : {"01-sell-rules.png", "02-sell-tips.png", "03-sell-sub-account.png", "04-sell-form.png",
                             "05-sell-sheet.png", "06-sell-records.png"}) {
        EXPECT_TRUE(std::filesystem::exists(demo.out.path() / shot)) << shot;
    }
}
