#include <gtest/gtest.h>

#include <cstdlib>

#include "app/App.h"
#include "data/DBHelper.h"
#include "platform/foundation/Paths.h"
#include "support/TempDir.h"

// The headless sign-in script against the demo server: it runs to its end, and the demo account is
// remembered for the next launch.
TEST(LoginScriptTest, SignsInWithTheDemoAccount) {
    test::TempDir home, config, out;
    ::setenv("QUENZO_HOME", home.path().c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
    ::unsetenv("QUENZO_SETTINGS");
    AppOptions o;
    o.headless = true;
    o.script = std::string(QUENZO_SOURCE_DIR) + "/scripts/login.txt";
    o.out = out.path().string();
    o.scale = 1;
    EXPECT_EQ(runApp(o), 0);
    EXPECT_TRUE(std::filesystem::exists(out.path() / "01-login.png"));
    EXPECT_TRUE(std::filesystem::exists(out.path() / "03-signed-in.png"));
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
    ::unsetenv("QUENZO_HOME");
    ::unsetenv("XDG_CONFIG_HOME");
}
