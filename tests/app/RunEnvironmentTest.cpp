#include <gtest/gtest.h>

#include <cstdlib>
#include <mutex>
#include <vector>

#include "DemoRun.h"
#include "devserver/DemoData.h"
#include "devserver/DevServer.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Paths.h"

// A script runs against whatever server $QUENZO_SETTINGS names, keeping its files under
// $QUENZO_HOME: here a dev server of the test's own, so the app must not start its demo one.
TEST(RunEnvironmentTest, ASettingsFileFromTheEnvironmentPointsTheRunAtItsServer) {
    devserver::Options so;
    so.demoDir = devserver::DemoData::bundledDir();
    devserver::DevServer server(so);
    ASSERT_TRUE(server.start());
    DemoRun demo;
    auto settings = demo.config.path() / "elsewhere.json";
    ASSERT_TRUE(foundation::writeFileAtomically(settings, server.settingsOverrides().dump()));
    ::setenv("QUENZO_SETTINGS", settings.c_str(), 1);

    std::mutex m;
    std::vector<std::string> lines;
    foundation::setLogSink([&](const std::string& l) {
        std::lock_guard lock(m);
        lines.push_back(l);
    });
    int code = demo.run("login.txt");
    foundation::setLogSink({});
    ::unsetenv("QUENZO_SETTINGS");
    server.stop();

    EXPECT_EQ(code, 0);
    EXPECT_FALSE(server.requestsFor("login").empty());
    for (const auto& l : lines) {
        EXPECT_EQ(l.find("demo server"), std::string::npos) << l;
        // Every picture the screens on the way asked for is in the package.
        EXPECT_EQ(l.find("image asset missing"), std::string::npos) << l;
    }
    EXPECT_TRUE(std::filesystem::exists(demo.out.path() / "03-signed-in.png"));
    EXPECT_TRUE(std::filesystem::exists(demo.home.path() / "Documents" / "quenzo.db"));
}

// A settings file that names no server (here only a switch for trying the app by hand) still runs
// against the demo server and its demo data.
TEST(RunEnvironmentTest, ASettingsFileWithoutAServerStillStartsTheDemoServer) {
    DemoRun demo;
    auto dir = demo.config.path() / "quenzo";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(foundation::writeFileAtomically(dir / "settings.json", R"({"ask_all_outside_answers": true})"));
    std::mutex m;
    std::vector<std::string> lines;
    foundation::setLogSink([&](const std::string& l) {
        std::lock_guard lock(m);
        lines.push_back(l);
    });
    int code = demo.run("login.txt");
    foundation::setLogSink({});
    EXPECT_EQ(code, 0);
    bool demoServer = false;
    for (const auto& l : lines) demoServer = demoServer || l.find("demo server") != std::string::npos;
    EXPECT_TRUE(demoServer);
}
