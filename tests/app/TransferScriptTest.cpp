#include <gtest/gtest.h>

#include "DemoRun.h"

// The headless walk through game transfer against the demo server runs to its end (its `expect`
// lines check the texts on the way): the hub's "转游福利", a game's tiers, a form without
// sub-accounts, the picker and a filled form, the submission back to the home with the new
// application and the points spent, that application, "明细" with its next page and a remark
// bubble, an older application's code copied.
TEST(TransferScriptTest, AppliesForATransferRewardAndReadsThePoints) {
    DemoRun demo;
    EXPECT_EQ(demo.run("transfer.txt"), 0);
    for (const char* shot : {"01-home.png", "02-detail.png", "03-picker.png", "04-form.png", "05-home-after.png",
                             "06-application.png", "07-points.png", "08-points-next.png", "09-remark.png",
                             "10-code.png"}) {
        EXPECT_TRUE(std::filesystem::exists(demo.out.path() / shot)) << shot;
    }
}
