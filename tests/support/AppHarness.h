#pragma once
// The app as tests drive it: a fresh container in a temporary folder, the virtual clock, the dev
// server on loopback (its addresses merged into the settings), scripted replies per operation, the
// requests the server received, the notifications the app posted, and the automation interface.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "devserver/DevServer.h"
#include "devserver/Loopback.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Automation.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "support/TempDir.h"

class AppDelegate;

namespace test {

class AppHarness {
public:
    struct Options {
        bool server = true;                  // start the dev server
        Json settings = nullptr;             // merged over the defaults and the server's addresses
        ui::DeviceProfile profile = ui::DeviceProfile::notched();
        // Makes the application's delegate (tests that watch a hook subclass AppDelegate).
        std::function<std::shared_ptr<AppDelegate>()> makeDelegate{};
        // The home guide "朕知道了" counts as seen (tests about the guide turn this off).
        bool guideSeen = true;
    };

    AppHarness();
    explicit AppHarness(Options options);
    ~AppHarness();
    AppHarness(const AppHarness&) = delete;
    AppHarness& operator=(const AppHarness&) = delete;

    // Before launch: a row of the local user table.
    void storeUser(const std::string& username, const std::string& auth, const std::string& token, int autologin);

    // Scripted replies: a fixed reply, or one built from the request.
    void reply(const std::string& api, Json reply);
    void reply(const std::string& api, devserver::DevServer::Handler handler);
    std::vector<devserver::RecordedRequest> requests(const std::string& api = "") const;
    devserver::DevServer& server() { return *server_; }

    // Launches the app as the platform does (launch, then active); `settle` runs the loop until
    // nothing is in flight.
    std::shared_ptr<AppDelegate> launch(bool settle = true);
    std::shared_ptr<AppDelegate> app() const { return app_; }
    // Launch and wait out the launch cover.
    std::shared_ptr<AppDelegate> launchPastSplash();

    void advance(double seconds);
    void idle();

    // Automation.
    bool tap(const std::string& text);
    ui::ViewPtr tapAt(double x, double y);
    bool shows(const std::string& text, bool contains = false) const;
    ui::ViewPtr find(const std::string& text) const;
    std::shared_ptr<ui::ViewController> currentVC() const;

    // Notifications the app posted since the harness started, by name (their dictionaries).
    std::vector<Json> posted(const std::string& name) const;
    void clearPosted();
    // Console lines since the harness started.
    const std::vector<std::string>& logs() const { return logs_; }
    bool logged(const std::string& part) const;
    // Toasts shown since the harness started (as the console has them).
    std::vector<std::string> toasts() const;
    // A toast with this text was shown (on the console or still on screen).
    bool toastShown(const std::string& text) const;

    const std::filesystem::path& home() const { return dir_.path(); }

private:
    void resetAll();
    Options options_;
    TempDir dir_;
    std::unique_ptr<devserver::DevServer> server_;
    std::shared_ptr<AppDelegate> app_;
    std::vector<std::pair<std::string, Json>> posted_;
    std::vector<std::string> logs_;
    std::shared_ptr<int> observerOwner_ = std::make_shared<int>(0);
};

// A loopback port nobody listens on now. The app's package server picks from ten fixed ports, which
// test programs running side by side would share; tests store one of these instead.
using devserver::freeLoopbackPort;

}  // namespace test
