#include <gtest/gtest.h>

#include "DemoRun.h"

// The headless walk through the prize entry against the demo server runs to its end: the discount
// list under its turning notices, the guide, the records and a detail, the H5 list.
TEST(PrizeScriptTest, WalksThePrizeEntry) {
    DemoRun demo;
    EXPECT_EQ(demo.run("prize.txt"), 0);
    for (const char* shot : {"01-discount-list.png", "02-notice-turned.png", "03-guide-open.png", "04-records.png",
                             "05-detail.png", "06-h5-list.png"}) {
        EXPECT_TRUE(std::filesystem::exists(demo.out.path() / shot)) << shot;
    }
}
