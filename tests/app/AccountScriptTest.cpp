#include <gtest/gtest.h>

#include "DemoRun.h"

// The headless walk through the user's own screens against the demo server runs to its end.
TEST(AccountScriptTest, WalksAccountSafetySettingsAndSignOut) {
    DemoRun demo;
    EXPECT_EQ(demo.run("account.txt"), 0);
    EXPECT_TRUE(std::filesystem::exists(demo.out.path() / "01-account-safe.png"));
    EXPECT_TRUE(std::filesystem::exists(demo.out.path() / "03-settings.png"));
}
