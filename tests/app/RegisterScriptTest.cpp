/*
 * Plays a registration script through DemoRun while collecting its log lines, then opens the
 * database the run left in its home folder and compares the stored user and account list.
 * runQuietly has to come before readStore, because the store is read from what the run wrote. Both
 * helpers change process-wide state, the log sink and the home path, and set it back before they
 * return.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "DemoRun.h"
#include "data/DBHelper.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Log.h"

// The headless registration scripts against the demo server: each runs to its end, the new account
// is the signed-in user of the next launch, and nothing typed reaches the console.
namespace {

struct Stored {
    // Stays empty, and autologin stays -1, when the store holds no user row, so a missing row
    // cannot pass for a stored 0 or 1.
    std::string user;
    int autologin = -1;
    std::vector<std::string> accounts;
};

Stored readStore(const test::TempDir& home) {
    Stored out;
    // Set before DBHelper is built, so that the lookup happens under the run's own home.
    foundation::Paths::setHome(home.path());
    {
        DBHelper db;
        auto user = db.getOneUser();
        if (user.next()) {
            out.user = user.stringForColumn("username");
            out.autologin = user.intForColumn("autologin");
        }
        auto acc = db.getAllAccount();
        while (acc.next()) out.accounts.push_back(acc.stringForColumn("account"));
        db.close();
    }
    foundation::Paths::setHome({});
    return out;
}

// Runs a script with the console captured; no line may hold one of `secrets`.
int runQuietly(DemoRun& demo, const std::string& script, const std::vector<std::string>& secrets) {
    std::mutex m;
    std::vector<std::string> lines;
    foundation::setLogSink([&](const std::string& l) {
        std::lock_guard lock(m);
        lines.push_back(l);
    });
    int code = demo.run(script);
    // The sink refers to the local mutex and vector, so it is taken out before they go out of
    // scope.
    foundation::setLogSink({});
    for (const auto& l : lines) {
        for (const auto& s : secrets) EXPECT_EQ(l.find(s), std::string::npos) << l;
    }
    return code;
}

}  // namespace

TEST(RegisterScriptTest, RecoversAPasswordThenRegistersByMobileCode) {
    DemoRun demo;
    EXPECT_EQ(runQuietly(demo, "register.txt", {"newpass1", "mobpass1", "123456", "demo-token-0002", "demo-auth-0002"}),
              0);
    EXPECT_TRUE(std::filesystem::exists(demo.out.path() / "01-recover.png"));
    EXPECT_TRUE(std::filesystem::exists(demo.out.path() / "03-registered.png"));
    auto stored = readStore(demo.home);
    EXPECT_EQ(stored.user, "m13800138000");
    EXPECT_EQ(stored.autologin, 1);
    // The comparison covers order and duplicates: the bare number comes first, then the name with
    // the "m" prefix.
    EXPECT_EQ(stored.accounts, (std::vector<std::string>{"13800138000", "m13800138000"}));
}

TEST(RegisterScriptTest, RegistersByUserName) {
    DemoRun demo;
    EXPECT_EQ(runQuietly(demo, "register-name.txt", {"namepass", "demo-token-0003", "demo-auth-0003"}), 0);
    EXPECT_TRUE(std::filesystem::exists(demo.out.path() / "02-registered.png"));
    auto stored = readStore(demo.home);
    EXPECT_EQ(stored.user, "newplayer");
    EXPECT_EQ(stored.autologin, 1);
    EXPECT_EQ(stored.accounts, (std::vector<std::string>{"newplayer"}));
}
