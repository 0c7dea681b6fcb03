// The sign-in bookkeeping, the sign-out rule and UserHelper against the dev server.
#include <algorithm>

#include "AccountFixture.h"
#include "account/SignInBookkeeping.h"
#include "account/UserHelper.h"
#include "welfare/VIPPrizeAlertView.h"

using Path = SignInBookkeeping::Path;

class BookkeepingTest : public AccountFixture {};

// Sends the same server user, "srv", through five differently filled Path values, so a difference
// in the stored row, the saved accounts or the keychain item comes from the Path alone.
TEST_F(BookkeepingTest, EachPathWritesItsRowsAndKeychainInItsOrder) {
    struct Case {
        const char* name;
        Path path;
        std::string row;                    // user1 row written under
        std::vector<std::string> accounts;  // newest first
        bool keychainAtLogin;               // the item already there when `login` is seen
        bool keychain;
    };
    // Neither rowName nor accounts is set here, so the model's own name serves for both: the row
    // and the one saved account are "srv", while the keychain item is given the typed name.
    auto loginPath = [] {
        Path p;
        p.keychain = Path::Keychain{"typed", "pw-secret", false};
        return p;
    };
    // The explicit account lands ahead of the model's name in the newest-first list:
    // {"13800000000", "srv"}. The row still goes under "srv", as rowName is unset.
    auto mobileRegistration = [] {
        Path p;
        p.accounts = {"13800000000"};
        p.keychain = Path::Keychain{"13800000000", "pw-secret", false};
        return p;
    };
    // rowName moves the row from "srv" to "typedname". The third Keychain value is true just in
    // this case, and here the item is still missing when `login` is seen but present once run()
    // has returned.
    auto nameRegistration = [] {
        Path p;
        p.rowName = "typedname";
        p.accounts = {"typedname"};
        p.keychain = Path::Keychain{"typedname", "pw-secret", true};
        return p;
    };
    // With rememberModelName off, "srv" stays out of the saved accounts and just "payload" is
    // remembered. No keychain value is set, so no item is expected.
    auto switchPath = [] {
        Path p;
        p.rememberModelName = false;
        p.accounts = {"payload"};
        return p;
    };
    // The row is written under the old name, and with no accounts given and rememberModelName off
    // the saved list stays empty.
    auto relogin = [] {
        Path p;
        p.rowName = "old";
        p.rememberModelName = false;
        return p;
    };
    std::vector<Case> cases = {
        {"login", loginPath(), "srv", {"srv"}, true, true},
        {"mobile registration", mobileRegistration(), "srv", {"13800000000", "srv"}, true, true},
        {"user-name registration", nameRegistration(), "typedname", {"typedname", "srv"}, false, true},
        {"account switch", switchPath(), "srv", {"payload"}, false, false},
        {"re-login", relogin(), "old", {}, false, false},
    };
    secrets = {"pw-secret", "auth-9", "tok-9"};
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An item left by the previous case would satisfy the has_value() checks; account switch,
        // for one, runs right after a case that leaves one and expects none.
        keychain->items.clear();
        {
            DBHelper db;
            db.inittables();
            db.close();
        }
        // Deleting the file gives each case an empty database, and the block below makes the
        // tables again. Otherwise "srv", saved by the login case, would still be listed in the
        // account switch case.
        std::remove((foundation::Paths::documents() / "quenzo.db").c_str());
        {
            DBHelper db;
            db.inittables();
            db.close();
        }
        std::vector<std::string> order;
        bool itemAtLogin = false;
        // The observer holds references to locals of this loop pass, so it has to be removed
        // before the pass ends.
        auto obs = foundation::NotificationCenter::defaultCenter().addObserver("login", [&](const auto&) {
            order.push_back("login");
            // The item is read while `login` is being delivered, because after run() the user-name
            // registration would look like the plain login: both have an item by then.
            itemAtLogin = sdkItem().has_value();
            // The session user is set and the database closed before `login`.
            EXPECT_TRUE(TempData::getuserdata());
        });
        c.path.beforeLogin = [&](const std::shared_ptr<UserModel>&) { order.push_back("before"); };
        // Comparing shared pointers compares addresses: `then` must receive the very object that
        // is the session user, not an equal copy.
        c.path.then = [&](const std::shared_ptr<UserModel>& m) {
            order.push_back("then");
            EXPECT_EQ(m, TempData::getuserdata());
        };
        auto model = SignInBookkeeping::run(user("srv", "auth-9", "tok-9"), c.path);
        foundation::NotificationCenter::defaultCenter().removeObserver(obs);
        ASSERT_TRUE(model);
        EXPECT_EQ(model->autologin, 1);
        EXPECT_EQ(TempData::getuserdata(), model);
        EXPECT_EQ(order, (std::vector<std::string>{"before", "login", "then"}));
        EXPECT_EQ(userRow(c.row), (Json{{"auth", "auth-9"}, {"token", "tok-9"}, {"autologin", 1}}));
        EXPECT_EQ(accounts(), c.accounts);
        EXPECT_EQ(itemAtLogin, c.keychainAtLogin);
        EXPECT_EQ(sdkItem().has_value(), c.keychain);
    }
}

// Eight replies that name no user, among them an array around a valid one, a blank name, a null
// name and a token without a name. run() has to return null for each of them and leave `then`
// uncalled.
TEST_F(BookkeepingTest, ReplyWithoutUserSignsNobodyIn) {
    for (const Json& data : {Json(nullptr), Json(""), Json("no_login"), Json::array({user("a")}), Json::object(),
                             Json{{"username", ""}}, Json{{"username", nullptr}}, Json{{"token", "x"}}}) {
        SCOPED_TRACE(data.dump());
        // The Path asks for a keychain item so that its absence at the end shows that run() gave
        // up before that step.
        Path p;
        p.keychain = Path::Keychain{"a", "b", false};
        bool ran = false;
        p.then = [&](const auto&) { ran = true; };
        EXPECT_FALSE(SignInBookkeeping::run(data, p));
        EXPECT_FALSE(ran);
        EXPECT_FALSE(TempData::getuserdata());
    }
    // Nothing is reset between the replies, so these checks cover all eight at once.
    EXPECT_TRUE(posted.empty());
    EXPECT_TRUE(accounts().empty());
    EXPECT_FALSE(sdkItem());
    DBHelper db;
    EXPECT_EQ(db.getUserCount(), 0);
}

// Signing out blanks auth, token and autologin but deletes neither the row nor the saved account,
// so the name can still be offered at the next login.
TEST_F(BookkeepingTest, SignOutKeepsTheAccountName) {
    SignInBookkeeping::run(user("alice", "auth-a", "tok-a"), Path{});
    // Drops the `login` posted by run(), leaving the list to show what signOut() posts.
    posted.clear();
    SignInBookkeeping::signOut();
    EXPECT_FALSE(TempData::getuserdata());
    EXPECT_EQ(userRow("alice"), (Json{{"auth", ""}, {"token", ""}, {"autologin", 0}}));
    EXPECT_EQ(accounts(), std::vector<std::string>{"alice"});
    EXPECT_EQ(posted, std::vector<std::string>{"loginOut"});

    // Signed out already: nothing to write, `loginOut` all the same.
    posted.clear();
    SignInBookkeeping::signOut();
    EXPECT_EQ(userRow("alice"), (Json{{"auth", ""}, {"token", ""}, {"autologin", 0}}));
    EXPECT_EQ(posted, std::vector<std::string>{"loginOut"});
}

// The server answers with a different name so that the two possible row names can be told apart:
// the session user becomes "renamed", while the new auth and token go into the row "old".
TEST_F(BookkeepingTest, ReloginWritesTheOldNameThenShowsTheVipPopup) {
    storeUser("old", "auth-0", "tok-0", 1);
    signIn("old");
    secrets = {"auth-0", "tok-0", "auth-new", "tok-new"};
    reply("login_by_auth", ok(user("renamed", "auth-new", "tok-new")));
    reply("kefu_vip_pop", ok(Json{{"content", "本月福利"}, {"gold", "5"}, {"mt_id", "3"}, {"endtime", "0"}}));
    UserHelper::reLogin1();
    // reLogin1() returns before its reply is handled; the checks have to wait for idle().
    idle();
    auto sent = server.requestsFor("login_by_auth");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].value("username"), "old");
    EXPECT_EQ(sent[0].value("auth"), "auth-0");
    EXPECT_EQ(sent[0].value("client_id"), "0");
    EXPECT_EQ(sent[0].value("device_id")->size(), 36u);
    ASSERT_TRUE(TempData::getuserdata());
    EXPECT_EQ(TempData::getuserdata()->username, "renamed");
    EXPECT_EQ(userRow("old"), (Json{{"auth", "auth-new"}, {"token", "tok-new"}, {"autologin", 1}}));
    EXPECT_TRUE(userRow("renamed").is_null());
    // A re-login does not add to the saved accounts, under either name.
    EXPECT_TRUE(accounts().empty());
    EXPECT_EQ(posted, std::vector<std::string>{"login"});
    EXPECT_EQ(server.requestsFor("kefu_vip_pop").size(), 1u);
    EXPECT_EQ(ui::Automation::findByClass("VIPPrizeAlertView").size(), 1u);
    EXPECT_TRUE(ui::Automation::isTextShown("本月福利"));
    EXPECT_TRUE(ui::Automation::isTextShown("金币X5"));
}

// Whatever the failure, the session user goes but the stored row keeps its auth, token and
// autologin, and no notification is posted. That differs from signOut(), which blanks the row and
// posts `loginOut`.
TEST_F(BookkeepingTest, FailedReloginSignsOutSilentlyAndKeepsTheRow) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    std::vector<Case> cases = {
        {"refused", [&] { reply("login_by_auth", refused("登录已过期")); }},
        {"no user in the reply", [&] { reply("login_by_auth", ok("")); }},
        {"transport", [&] {
             for (int line = 1; line <= 6; ++line) server.setFault(line, devserver::Fault{devserver::Fault::Kind::Refuse});
         }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearFaults();
        storeUser("old", "auth-0", "tok-0", 1);
        signIn("old");
        c.arrange();
        UserHelper::reLogin1();
        idle();
        EXPECT_FALSE(TempData::getuserdata());
        EXPECT_EQ(userRow("old"), (Json{{"auth", "auth-0"}, {"token", "tok-0"}, {"autologin", 1}}));
        EXPECT_TRUE(posted.empty());
        EXPECT_TRUE(server.requestsFor("kefu_vip_pop").empty());
        ui::ProgressHUD::dismiss();
    }
    // Nobody restored: nothing is sent.
    server.clearFaults();
    server.clearRequests();
    UserHelper::reLogin1();
    idle();
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(BookkeepingTest, UserRefreshCopiesMobileAndGold) {
    auto u = signIn("bob");
    // The number 12.5 has to arrive as the text "12.5", and the foreign name is there to show that
    // username is not copied.
    reply("get_user_info", ok(Json{{"mob", "13900000000"}, {"pingtaibi", 12.5}, {"username", "other"}}));
    UserHelper::getUserInfo();
    idle();
    auto sent = server.requestsFor("get_user_info");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].value("token"), "tok-0");
    EXPECT_EQ(TempData::getuserdata(), u);
    // Read through the pointer taken before the refresh: the session user is updated in place, so
    // holders of it see the new values.
    EXPECT_EQ(u->mob, "13900000000");
    EXPECT_EQ(u->pingtaibi, "12.5");
    EXPECT_EQ(u->username, "bob");

    for (int line = 1; line <= 6; ++line) server.setFault(line, devserver::Fault{devserver::Fault::Kind::Refuse});
    UserHelper::getUserInfo();
    idle();
    EXPECT_EQ(TempData::getuserdata(), u);  // a transport failure changes nothing
    server.clearFaults();

    reply("get_user_info", refused("no_login", "no_login"));
    UserHelper::getUserInfo();
    idle();
    EXPECT_FALSE(TempData::getuserdata());
    EXPECT_TRUE(posted.empty());
}

// A reply is tied to the user it was asked for: once another account has signed in, it may not
// change the session, write the row, post `login` or ask for the popup.
TEST_F(BookkeepingTest, ReloginReplyAfterAnotherSignInChangesNothing) {
    // A game's link signs its own account in while the launch's re-login is still on its way.
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::size_t received;  // login_by_auth requests the server saw
    };
    std::vector<Case> cases = {
        {"accepted", [&] { reply("login_by_auth", ok(user("old", "auth-new", "tok-new"))); }, 1},
        {"refused", [&] { reply("login_by_auth", refused("登录已过期")); }, 1},
        {"transport", [&] {
             for (int line = 1; line <= 6; ++line) server.setFault(line, devserver::Fault{devserver::Fault::Kind::Refuse});
         }, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearFaults();
        server.clearRequests();
        posted.clear();
        storeUser("old", "auth-0", "tok-0", 1);
        signIn("old");
        c.arrange();
        reply("kefu_vip_pop", ok(Json{{"gold", "5"}}));
        UserHelper::reLogin1();
        Path game;
        game.rememberModelName = false;
        game.accounts = {"gamer"};
        // Runs between reLogin1() and idle(), so "gamer" is already the session user when the old
        // user's reply is handled.
        auto gamer = SignInBookkeeping::run(user("gamer", "auth-g", "tok-g"), game);
        idle();
        EXPECT_EQ(server.requestsFor("login_by_auth").size(), c.received);
        EXPECT_EQ(TempData::getuserdata(), gamer);
        // The one `login` is the game's own; an accepted re-login that was still applied would add
        // a second.
        EXPECT_EQ(posted, std::vector<std::string>{"login"});
        EXPECT_EQ(userRow("old"), (Json{{"auth", "auth-0"}, {"token", "tok-0"}, {"autologin", 1}}));
        EXPECT_TRUE(server.requestsFor("kefu_vip_pop").empty());
        ui::ProgressHUD::dismiss();
    }
    server.clearFaults();

    // Signed out by an expired session meanwhile: the accepted re-login still signs the user in.
    posted.clear();
    signIn("old");
    reply("login_by_auth", ok(user("old", "auth-new", "tok-new")));
    UserHelper::reLogin1();
    // An empty session does not count as another sign-in, so this reply is applied and "tok-new"
    // becomes the session token.
    TempData::setuserdata(nullptr);
    idle();
    ASSERT_TRUE(TempData::getuserdata());
    EXPECT_EQ(TempData::getuserdata()->token, "tok-new");
    EXPECT_EQ(posted, std::vector<std::string>{"login"});
}
