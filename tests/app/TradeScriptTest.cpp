#include <gtest/gtest.h>

#include "DemoRun.h"

// The headless walk through the trade tab against the demo server runs to its end: signed out it
// sorts, switches the kind, filters by a searched game, opens a listing with its screenshots and
// "更多", the deal feed and the notice page, and "确认购买" asks to sign in, then opens the buy screen
// with the buyer's rules.
TEST(TradeScriptTest, WalksTheTabSignedOutThenBuysSignedIn) {
    DemoRun demo;
    EXPECT_EQ(demo.run("trade.txt"), 0);
    for (const char* shot : {"01-trade.png", "02-kinds.png", "03-search.png", "04-no-listings.png", "05-detail.png",
                             "06-detail-shots.png", "07-filtered.png", "08-deals.png", "09-notice.png",
                             "10-back-signed-in.png"}) {
        EXPECT_TRUE(std::filesystem::exists(demo.out.path() / shot)) << shot;
    }
}
