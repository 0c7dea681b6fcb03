#include <gtest/gtest.h>

#include "DemoRun.h"

// The headless walk through the invitation page against the demo server runs to its end: the
// second demo account signs in from the hub, whose "邀请赚钱" then opens the page (its channel's
// invitation type is 0); the panel, a WeChat share and the ledger.
TEST(IncomeScriptTest, WalksTheInvitationPage) {
    DemoRun demo;
    EXPECT_EQ(demo.run("income.txt"), 0);
    for (const char* shot : {"01-invite.png", "02-invite-panel.png", "03-invite-ledger.png"}) {
        EXPECT_TRUE(std::filesystem::exists(demo.out.path() / shot)) << shot;
    }
}
