/*
 * Checks how keychain items are written, replaced, looked up and deleted, and what happens when no
 * secret service answers. The fixture puts an in-memory backend behind the static GIKeychain
 * calls, so tests can look straight into its items or switch it off. The last test uses the real
 * backend instead, with the session bus variables redirected and then restored. Backend and log
 * sink are process-wide, and TearDown() resets both.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "data/GIKeychain.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "support/TempDir.h"

class GIKeychainTest : public ::testing::Test {
protected:
    void SetUp() override { GIKeychain::setBackend(memory); }
    void TearDown() override {
        GIKeychain::setBackend(nullptr);
        foundation::setLogSink({});
    }
    // GIKeychain is given this same object, so what its static calls store shows up in items here.
    std::shared_ptr<MemoryKeychain> memory = std::make_shared<MemoryKeychain>();
};

TEST_F(GIKeychainTest, TwoWritesLeaveOneItemWithTheSecondAccount) {
    GIKeychain::addSdkAccount("first", "pw1");
    GIKeychain::addSdkAccount("13800000000", "pw2");
    ASSERT_EQ(memory->items.size(), 1u);
    // This is a reference into the container, so it may be used only until the delete below
    // removes the item.
    const auto& [query, data] = *memory->items.begin();
    EXPECT_EQ(query.service, "sdk_key");
    EXPECT_EQ(query.account, "sdk_key");
    auto item = GIKeychain::getKeychainDataForKey("sdk_key");
    ASSERT_TRUE(item);
    // The second write replaces the whole account list instead of adding to it, and the item also
    // carries an empty phone entry.
    EXPECT_EQ(*item, Json::parse(R"({"account":[{"username":"13800000000","password":"pw2"}],
                                     "phone":{"mobile":"","auth":""}})"));
    GIKeychain::deleteKeychainDataForKey("sdk_key");
    EXPECT_TRUE(memory->items.empty());
    EXPECT_FALSE(GIKeychain::getKeychainDataForKey("sdk_key"));
}

TEST_F(GIKeychainTest, SharedItemCarriesTheAccessGroup) {
    foundation::Settings::shared().merge(Json{{"keychain_access_group", "group.quenzo"}});
    GIKeychain::addShareKeyChainData(Json{{"a", 1}}, "k");
    // The same key without a group must make a second item, not overwrite the shared one.
    GIKeychain::addKeychainData(Json{{"a", 2}}, "k");
    // Reloaded ahead of the checks, because a failing ASSERT leaves the test at once.
    foundation::Settings::shared().load();
    ASSERT_EQ(memory->items.size(), 2u);
    // The two items differ by access group, and the one that has a group is the last in the
    // container's order.
    EXPECT_EQ(memory->items.rbegin()->first.accessGroup, "group.quenzo");
    EXPECT_EQ((*GIKeychain::getKeychainDataForKey("k"))["a"], 2);
}

TEST_F(GIKeychainTest, NoSecretServiceSkipsTheWriteAndLogsNoSecret) {
    memory->up = false;
    std::vector<std::string> lines;
    foundation::setLogSink([&](const std::string& l) { lines.push_back(l); });
    GIKeychain::addSdkAccount("player", "s3cret-pw");
    EXPECT_TRUE(memory->items.empty());
    // Stops here if nothing was logged, since the checks below read lines[0]. The line may name
    // the item, but neither the username nor the password.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("sdk_key"), std::string::npos);
    EXPECT_EQ(lines[0].find("s3cret-pw"), std::string::npos);
    EXPECT_EQ(lines[0].find("player"), std::string::npos);
}

// Without a session bus nothing is asked; with a bus address that nobody answers, libsecret is
// opened and the bus refuses: no keychain either way, and nothing written anywhere.
TEST_F(GIKeychainTest, SecretServiceIsUnavailableWithoutASessionBus) {
    test::TempDir runtime;
    // The values are copied into strings because the pointers from getenv() may become invalid
    // once setenv() runs.
    std::string savedAddress = std::getenv("DBUS_SESSION_BUS_ADDRESS") ? std::getenv("DBUS_SESSION_BUS_ADDRESS") : "";
    std::string savedRuntime = std::getenv("XDG_RUNTIME_DIR") ? std::getenv("XDG_RUNTIME_DIR") : "";
    // A D-Bus client without an address can still look for a bus socket in XDG_RUNTIME_DIR, so
    // that has to point to an empty directory or the user's real bus might answer.
    setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
    const std::string silent = "unix:path=" + (runtime.path() / "nobody").string();
    // The cast gives both list elements the same type; a bare nullptr next to a const char* would
    // not compile in this loop.
    for (const char* address : {static_cast<const char*>(nullptr), silent.c_str()}) {
        if (address) {
            setenv("DBUS_SESSION_BUS_ADDRESS", address, 1);
        } else {
            unsetenv("DBUS_SESSION_BUS_ADDRESS");
        }
        SecretServiceKeychain real;
        EXPECT_FALSE(real.available()) << (address ? address : "no bus");
        GIKeychain::setBackend(std::make_shared<SecretServiceKeychain>());
        GIKeychain::addSdkAccount("player", "pw");  // skipped, no file anywhere
        EXPECT_FALSE(GIKeychain::getKeychainDataForKey("sdk_key"));
        EXPECT_TRUE(std::filesystem::is_empty(runtime.path()));
    }
    // An empty saved text stands for a variable that was not set, so it is removed again instead
    // of being set to nothing.
    if (savedAddress.empty()) {
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
    } else {
        setenv("DBUS_SESSION_BUS_ADDRESS", savedAddress.c_str(), 1);
    }
    if (savedRuntime.empty()) {
        unsetenv("XDG_RUNTIME_DIR");
    } else {
        setenv("XDG_RUNTIME_DIR", savedRuntime.c_str(), 1);
    }
}
