#pragma once
// The whole app headless as `make run` starts it without a display: a fresh container and config
// folder and no settings file, so the demo server starts in-process; pictures at scale 1.
#include <cstdlib>
#include <string>

#include "app/App.h"
#include "data/UserDefaultKey.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/UserDefaults.h"
#include "support/AppHarness.h"
#include "support/TempDir.h"

struct DemoRun {
    test::TempDir home, config, out;
    AppOptions options;

    DemoRun() {
        ::setenv("QUENZO_HOME", home.path().c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
        ::unsetenv("QUENZO_SETTINGS");
        options.headless = true;
        options.out = out.path().string();
        options.scale = 1;
    }
    ~DemoRun() {
        ::unsetenv("QUENZO_HOME");
        ::unsetenv("XDG_CONFIG_HOME");
    }
    DemoRun(const DemoRun&) = delete;
    DemoRun& operator=(const DemoRun&) = delete;

    // Runs one of the scripts in scripts/; the app's exit code.
    int run(const std::string& script) { return runFile(std::string(foundation::Paths::sourceDir()) + "/scripts/" + script); }
    // Runs the script at `path`; the app's exit code.
    int runFile(const std::string& path) {
        options.script = path;
        resetAppState();  // as a new process would start
        // Scripts running side by side must not meet on the package server's fixed ports.
        foundation::Paths::setHome(home.path());
        foundation::UserDefaults::standard().reload();
        foundation::UserDefaults::standard().setObject(std::to_string(test::freeLoopbackPort()),
                                                       UserDefaultKey::localPort);
        foundation::Paths::setHome({});  // the run itself finds its container through QUENZO_HOME
        return runApp(options);
    }
};
