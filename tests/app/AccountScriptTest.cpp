#include <gtest/gtest.h>

#include "DemoRun.h"

// The headless walk through the user's own screens against the demo server runs to its end: the
// safety list, a mobile bound, the real name, the settings, the user centre's tabs and the sign-out.
TEST(AccountScriptTest, WalksAccountSafetySettingsAndSignOut) {
    DemoRun demo;
    EXPECT_EQ(demo.run("account.txt"), 0);
    EXPECT_TRUE(std::filesystem::exists(demo.out.path() / "01-account-safe.png"));
    EXPECT_TRUE(std::filesystem::exists(demo.out.path() / "02-bind-mobile.png"));
    EXPECT_TRUE(std::filesystem::exists(demo.out.path() / "04-settings.png"));
    EXPECT_TRUE(std::filesystem::exists(demo.out.path() / "06-user-centre-coupons.png"));
}
