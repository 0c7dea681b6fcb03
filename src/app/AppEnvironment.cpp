#include "app/AppEnvironment.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "devserver/DevServer.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainLoop.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/PhotoLibrary.h"

AppEnvironment::AppEnvironment() = default;
AppEnvironment::~AppEnvironment() { stop(); }

bool AppEnvironment::start(const Options& options, std::string& error) {
    // A run reads the preferences of the container it starts in (tests start several in one process).
    foundation::UserDefaults::standard().reload();
    // The photo library is the "Photos" folder of the container, so a run can be given pictures.
    ui::PhotoLibrary::setFolder(foundation::Paths::home() / "Photos");
    auto& settings = foundation::Settings::shared();
    std::string path = options.settingsPath;
    if (path.empty())
        if (const char* env = std::getenv("QUENZO_SETTINGS"); env && *env) path = env;
    if (!settings.load(path)) {
        error = "cannot read the settings file " + path;
        return false;
    }
    if (settings.namesServer() || !options.allowDemoServer) return true;

    devserver::Options o;
    o.demoDir = QUENZO_DEVSERVER_DEMO_DIR;
    o.keepRequests = 0;  // the app never reads them back
    o.demoPackages = true;
    // The demo's "{{now}}" follows the app's clock (a headless run's starts at a fixed date), read as
    // the system's clock moved by the difference at start, so the server's threads never touch the loop.
    const auto systemNow = [] {
        return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    };
    const double skew = foundation::MainLoop::main().wallTime() - systemNow();
    o.clock = [systemNow, skew] { return systemNow() + skew; };
    server_ = std::make_unique<devserver::DevServer>(o);
    if (!server_->start()) {
        server_.reset();
        error = "cannot start the demo server on loopback";
        return false;
    }
    settings.merge(server_->settingsOverrides());
    foundation::log("no server in the settings: talking to the built-in demo server on loopback");
    seedDemoPhotos();
    return true;
}

void AppEnvironment::seedDemoPhotos() {
    // With the demo, an empty photo library gets the demo's pictures, so a comment can carry some.
    namespace fs = std::filesystem;
    const fs::path library = foundation::Paths::home() / "Photos";
    std::error_code ec;
    if (fs::exists(library, ec) && !fs::is_empty(library, ec)) return;
    fs::create_directories(library, ec);
    for (const auto& entry : fs::directory_iterator(fs::path(QUENZO_DEVSERVER_DEMO_DIR) / "photos", ec))
        fs::copy_file(entry.path(), library / entry.path().filename(), fs::copy_options::skip_existing, ec);
}

void AppEnvironment::stop() {
    if (server_) server_->stop();
    server_.reset();
}
