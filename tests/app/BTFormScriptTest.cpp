#include <gtest/gtest.h>

#include "DemoRun.h"

// The headless walk through a BT rebate application against the demo server runs to its end: the
// form with the history and the prop page, the waiting application withdrawn with a reason, and a
// failed application from the records applied for again.
TEST(BTFormScriptTest, AppliesWithdrawsAndAppliesAgain) {
    DemoRun demo;
    EXPECT_EQ(demo.run("btform.txt"), 0);
    for (const char* shot : {"11-form.png", "12-history.png", "13-prop.png", "15-status-waiting.png",
                             "16-withdraw.png", "18-status-failed.png", "20-status-again.png"}) {
        EXPECT_TRUE(std::filesystem::exists(demo.out.path() / shot)) << shot;
    }
}
