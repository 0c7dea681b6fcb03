#include <gtest/gtest.h>

#include "DemoRun.h"

// The headless walk through the points shop against the demo server runs to its end: signed in from
// the task centre, a package exchanged and one refused, a coupon's terms, its limits page and its
// exchange, then the ledger's tabs, a remark and both currencies.
TEST(ShopScriptTest, ExchangesAndWalksTheLedger) {
    DemoRun demo;
    EXPECT_EQ(demo.run("shop.txt"), 0);
    for (const char* shot : {"01-shop.png", "02-sheet-package.png", "03-sheet-coupon.png", "04-limits.png",
                             "06-ledger-remark.png", "09-ledger-gold-in.png"}) {
        EXPECT_TRUE(std::filesystem::exists(demo.out.path() / shot)) << shot;
    }
}
