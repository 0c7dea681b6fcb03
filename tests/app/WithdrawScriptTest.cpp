#include <gtest/gtest.h>

#include "DemoRun.h"

// The headless walk through the points withdrawal against the demo server runs to its end: signed
// in from the task centre, "积分提现" from the shop without a card, a card bound through the bank
// chooser and the SMS code after a mismatched repeat, then an option chosen and withdrawn.
TEST(WithdrawScriptTest, BindsACardAndWithdraws) {
    DemoRun demo;
    EXPECT_EQ(demo.run("withdraw.txt"), 0);
    for (const char* shot : {"01-withdraw-no-card.png", "02-bank-chooser.png", "03-bind-mismatch.png",
                             "04-withdraw-card.png", "05-withdrawn.png"}) {
        EXPECT_TRUE(std::filesystem::exists(demo.out.path() / shot)) << shot;
    }
}
