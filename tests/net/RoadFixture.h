#pragma once
// A clean session, container and package for the road's tests: nobody signed in, no channel marker,
// no MAC address, an all-zero advertising identifier, the virtual clock.
#include <gtest/gtest.h>

#include <fstream>

#include "data/TempData.h"
#include "platform/foundation/MainLoop.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"
#include "support/TempDir.h"

class RoadFixture : public ::testing::Test {
protected:
    void SetUp() override {
        foundation::MainLoop::main().reset(true);
        foundation::Paths::setHome(home.path());
        foundation::Paths::setResources(package.path());
        foundation::UserDefaults::standard().reload();
        foundation::Settings::shared().load();
        foundation::Settings::shared().merge(Json{{"network_interface", "nosuchif0"}});
        TempData::reset();
        std::ofstream(foundation::Paths::preferences() / "advertisingIdentifier")
            << "00000000-0000-0000-0000-000000000000";
    }
    void TearDown() override {
        foundation::MainLoop::main().reset(true);
        foundation::Paths::setHome({});
        foundation::Paths::setResources({});
        foundation::Settings::shared().load();
        TempData::reset();
    }
    // Changes the package as a new build would; the app reads it at its next start (here: the
    // package pointed at again).
    void addPackageEntry(const std::string& rel, bool folder = false) {
        auto p = package.path() / "_CodeSignature" / rel;
        std::filesystem::create_directories(folder ? p : p.parent_path());
        if (!folder) std::ofstream(p) << "";
        foundation::Paths::setResources(package.path());
    }
    test::TempDir home;
    test::TempDir package;
};
