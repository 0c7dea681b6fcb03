/*
 * Gives sign-in tests a fresh process state and a running dev server, then undoes it. SetUp
 * replaces the process-wide singletons, prepares the database and starts recording log lines and
 * the two session notifications; TearDown puts neutral values back and searches the recorded lines
 * for secrets. Between the two, tests script replies, move the clock and seed either the database
 * or the session. The recorded lists are what the helper queries read.
 */
#pragma once
// The sign-in code against the dev server on loopback: a temporary container, the virtual clock, an
// in-memory keychain, the database key beside the file, the console and the notifications captured.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "data/DBHelper.h"
#include "data/DBKeyStore.h"
#include "data/GIKeychain.h"
#include "data/TempData.h"
#include "data/UserModel.h"
#include "devserver/DevServer.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainLoop.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/Automation.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "StoredRows.h"
#include "support/Replies.h"
#include "support/TempDir.h"

using test::ok;
using test::refused;

// Tests derive from this class and add to secrets any text that must stay out of the log.
class AccountFixture : public ::testing::Test {
protected:
    // The order counts: the home folder is set before the defaults are reloaded and the database
    // is opened, and the server is started before its addresses are read. The server's settings
    // are merged after the defaults so that they win.
    void SetUp() override {
        foundation::MainLoop::main().reset(true);
        foundation::NotificationCenter::defaultCenter().reset();
        ui::Application::shared().reset();
        foundation::setLogSink([this](const std::string& line) { logs.push_back(line); });
        foundation::Paths::setHome(home.path());
        foundation::UserDefaults::standard().reload();
        DBKeyStore::setUseSecretService(false);
        keychain = std::make_shared<MemoryKeychain>();
        GIKeychain::setBackend(keychain);
        // If the server does not start, SetUp ends here and the test body is skipped, but TearDown
        // still runs, with window still null.
        ASSERT_TRUE(server.start());
        foundation::Settings::shared().merge(foundation::Settings::defaults());
        foundation::Settings::shared().merge(server.settingsOverrides());
        TempData::reset();
        TempData::setAppBaseURL(server.lineUrls()[0]);
        TempData::setAppBaseURL1(server.secondUrl());
        {
            DBHelper db;
            db.inittables();
            db.close();
        }
        for (const char* name : {"login", "loginOut"}) {
            // The handler gets its own string, as the loop's pointer is gone by the time a
            // notification arrives.
            std::string n = name;
            foundation::NotificationCenter::defaultCenter().addObserver(
                n, [this, n](const foundation::Notification&) { posted.push_back(n); }, owner);
        }
        window = ui::Window::create(ui::Screen::bounds());
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        server.stop();
        ui::ProgressHUD::dismiss();
        window.reset();
        ui::Application::shared().reset();
        foundation::NotificationCenter::defaultCenter().reset();
        foundation::MainLoop::main().reset(true);
        TempData::reset();
        GIKeychain::setBackend(nullptr);
        foundation::Paths::setHome({});
        // The sink captures this fixture, so it has to be removed before the fixture is destroyed.
        foundation::setLogSink(nullptr);
        // Nothing secret ever reached the console.
        for (const auto& line : logs) {
            // An empty secret would be found at position 0 of any line and fail the test, so add
            // only non-empty texts.
            for (const auto& secret : secrets) EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
    }

    void idle() { foundation::MainLoop::main().runUntilIdle(); }
    // Work already queued runs before the clock moves, so timers it starts count from the old
    // time; the second idle runs what the fired timers queued.
    void advance(double s) {
        idle();
        foundation::MainLoop::main().advance(s);
        idle();
    }
    // The reply is copied into the handler, which gives the same answer for repeated calls.
    void reply(const std::string& api, Json r) {
        server.on(api, [r](const devserver::RecordedRequest&) { return r; });
    }
    static Json user(const std::string& name, const std::string& auth = "auth-1", const std::string& token = "tok-1") {
        return Json{{"username", name}, {"auth", auth}, {"token", token}, {"uid", 7}, {"mob", ""}, {"pingtaibi", "3"}};
    }

    Json userRow(const std::string& name) { return stored::userRow(name); }
    std::vector<std::string> accounts() { return stored::accounts(); }
    // Writes only the saved row; the session user in TempData is left alone. signIn does the
    // reverse.
    void storeUser(const std::string& name, const std::string& auth, const std::string& token, int autologin) {
        DBHelper db;
        auto u = std::make_shared<UserModel>();
        u->username = name;
        u->auth = auth;
        u->token = token;
        u->autologin = autologin;
        db.loginWithUsername(name, u);
        db.close();
    }
    std::shared_ptr<UserModel> signIn(const std::string& name, const std::string& auth = "auth-0",
                                      const std::string& token = "tok-0") {
        auto u = std::make_shared<UserModel>();
        u->username = name;
        u->auth = auth;
        u->token = token;
        u->autologin = 1;
        TempData::setuserdata(u);
        return u;
    }
    // The prefix "toast: " has seven characters, so "toast: abc" gives "abc".
    std::vector<std::string> toasts() const {
        std::vector<std::string> out;
        for (const auto& l : logs) {
            if (l.rfind("toast: ", 0) == 0) out.push_back(l.substr(7));
        }
        return out;
    }
    std::optional<Json> sdkItem() {
        auto v = GIKeychain::getKeychainDataForKey("sdk_key");
        return v;
    }
    // Names must match in full: with login, loginOut, login recorded, count("login") is 2.
    int count(const std::string& name) const {
        int n = 0;
        for (const auto& p : posted) n += p == name;
        return n;
    }

    // Declared first and so destroyed last, after the server and the other members.
    test::TempDir home;
    devserver::DevServer server;
    std::shared_ptr<MemoryKeychain> keychain;
    std::shared_ptr<int> owner = std::make_shared<int>(0);
    std::vector<std::string> logs;
    std::vector<std::string> posted;
    std::vector<std::string> secrets;  // texts that must never be logged
    ui::WindowPtr window;
};
