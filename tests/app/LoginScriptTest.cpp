#include <gtest/gtest.h>

#include "DemoRun.h"
#include "data/DBHelper.h"
#include "platform/foundation/Paths.h"

// The headless sign-in script against the demo server: it runs to its end, and the demo account is
// remembered for the next launch.
TEST(LoginScriptTest, SignsInWithTheDemoAccount) {
    DemoRun demo;
    EXPECT_EQ(demo.run("login.txt"), 0);
    const auto& out = demo.out;
    const auto& home = demo.home;
    EXPECT_TRUE(std::filesystem::exists(out.path() / "01-login.png"));
    EXPECT_TRUE(std::filesystem::exists(out.path() / "03-signed-in.png"));
    EXPECT_TRUE(std::filesystem::exists(out.path() / "05-mine.png"));
    {
        foundation::Paths::setHome(home.path());
        DBHelper db;
        auto user = db.getOneUser();
        ASSERT_TRUE(user.next());
        EXPECT_EQ(user.stringForColumn("username"), "demo");
        EXPECT_EQ(user.intForColumn("autologin"), 1);
        auto acc = db.getOneAcc();
        ASSERT_TRUE(acc.next());
        EXPECT_EQ(acc.stringForColumn("account"), "demo");
        db.close();
        foundation::Paths::setHome({});
    }
}
