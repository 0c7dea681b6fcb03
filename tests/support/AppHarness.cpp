/*
 * Runs the app inside a test process whose singletons (settings, user defaults, main loop,
 * notification center) outlive each harness. The constructor clears that state and then configures
 * it, launch hands a delegate to the application, and the destructor puts the shared parts back.
 * In between, taps and clock moves end by running the main loop idle, so their results can be read
 * at once. Log lines and watched notifications gather in two vectors that the query methods
 * search.
 */
#include "support/AppHarness.h"

#include <gtest/gtest.h>

#include "app/App.h"
#include "data/DBHelper.h"
#include "data/UserDefaultKey.h"
#include "data/UserModel.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainLoop.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Application.h"
#include "shell/AppDelegate.h"
#include "shell/ToolClass.h"

namespace test {

namespace {
// A notification is recorded when its name is listed here; posted() comes back empty for other
// names.
const char* const kWatched[] = {"getMessage", "PayResult",       "gameShareSuccess", "login",
                                "loginOut",   "homeTabbarClick", "tradeTabbarClick", "leaveTop",
                                "netChange",  "applyRebateSuccess", "applyH5PrizeSuccess", "applyMoveGameSuccess",
                                "checkCenterButton"};
}

AppHarness::AppHarness() : AppHarness(Options{}) {}

AppHarness::AppHarness(Options options) : options_(std::move(options)) {
    resetAll();
    foundation::setLogSink([this](const std::string& line) { logs_.push_back(line); });
    foundation::Paths::setHome(dir_.path());
    // The reload follows setHome so that stored defaults come from this test's folder; the keys
    // written next are in place before the app starts.
    foundation::UserDefaults::standard().reload();
    if (options_.guideSeen) foundation::UserDefaults::standard().setObject("1", UserDefaultKey::is_yd);
    foundation::UserDefaults::standard().setObject(std::to_string(freeLoopbackPort()), UserDefaultKey::localPort);
    auto& settings = foundation::Settings::shared();
    settings.merge(foundation::Settings::defaults());
    if (options_.server) {
        devserver::Options so;
        so.keepRequests = 4096;  // tests read back every request of their run
        server_ = std::make_unique<devserver::DevServer>(so);
        // ADD_FAILURE marks the test failed without returning; the fatal ASSERT macros cannot be
        // used in a constructor.
        if (!server_->start()) ADD_FAILURE() << "dev server did not start";
        settings.merge(server_->settingsOverrides());
    }
    settings.merge(options_.settings);
    ui::Screen::setProfile(options_.profile);
    auto& center = foundation::NotificationCenter::defaultCenter();
    for (const char* name : kWatched) {
        std::string n = name;
        center.addObserver(
            n, [this, n](const foundation::Notification& note) { posted_.emplace_back(n, note.userInfo); },
            observerOwner_);
    }
}

AppHarness::~AppHarness() {
    if (server_) server_->stop();
    resetAll();
    app_.reset();
    foundation::MainLoop::main().reset(true);
    foundation::Settings::shared().merge(foundation::Settings::defaults());
    foundation::Paths::setHome({});
    // Cleared last because the sink captures this: lines logged during the teardown still reach
    // logs_, and none may arrive once the members are gone.
    foundation::setLogSink(nullptr);
}

void AppHarness::resetAll() { resetAppState(); }

void AppHarness::storeUser(const std::string& username, const std::string& auth, const std::string& token,
                           int autologin) {
    DBHelper db;
    db.inittables();
    auto user = std::make_shared<UserModel>();
    user->username = username;
    user->auth = auth;
    user->token = token;
    user->autologin = autologin;
    db.loginWithUsername(username, user);
    db.close();
}

// Needs the server option on, as server_ is null without it. The reply is captured by value, so
// repeated requests get the same one.
void AppHarness::reply(const std::string& api, Json reply) {
    server_->on(api, [reply](const devserver::RecordedRequest&) { return reply; });
}

void AppHarness::reply(const std::string& api, devserver::DevServer::Handler handler) {
    server_->on(api, std::move(handler));
}

std::vector<devserver::RecordedRequest> AppHarness::requests(const std::string& api) const {
    // Without a server the list is empty, so counting requests still works; an empty api name asks
    // for the whole record.
    if (!server_) return {};
    return api.empty() ? server_->requests() : server_->requestsFor(api);
}

std::shared_ptr<AppDelegate> AppHarness::launch(bool settle) {
    app_ = options_.makeDelegate ? options_.makeDelegate() : std::make_shared<AppDelegate>();
    ui::Application::shared().setDelegate(app_);
    ui::Application::shared().launch(nullptr);
    // With settle false the queued work stays pending, so a test can look at the state straight
    // after launch.
    if (settle) idle();
    return app_;
}

std::shared_ptr<AppDelegate> AppHarness::launchPastSplash() {
    launch(true);
    advance(3.5);
    return app_;
}

void AppHarness::advance(double seconds) {
    auto& loop = foundation::MainLoop::main();
    // Running idle first lets queued work start its timers before the clock moves: with
    // advance(0.5), a waiting block that starts a 0.3 s timer sees it fire within this call. The
    // last run handles what the timers queued.
    loop.runUntilIdle();
    loop.advance(seconds);
    loop.runUntilIdle();
}

void AppHarness::idle() { foundation::MainLoop::main().runUntilIdle(); }

bool AppHarness::tap(const std::string& text) {
    bool ok = ui::Automation::tapText(text);
    idle();
    return ok;
}

ui::ViewPtr AppHarness::tapAt(double x, double y) {
    auto hit = ui::Automation::tapAt({x, y});
    idle();
    return hit;
}

bool AppHarness::shows(const std::string& text, bool contains) const {
    return ui::Automation::isTextShown(text, contains);
}

ui::ViewPtr AppHarness::find(const std::string& text) const {
    return ui::Automation::first(ui::Automation::findByText(text));
}

std::shared_ptr<ui::ViewController> AppHarness::currentVC() const { return ToolClass::getCurrentVC(); }

std::vector<Json> AppHarness::posted(const std::string& name) const {
    std::vector<Json> out;
    for (const auto& [n, info] : posted_) {
        if (n == name) out.push_back(info);
    }
    return out;
}

void AppHarness::clearPosted() { posted_.clear(); }

bool AppHarness::logged(const std::string& part) const {
    for (const auto& l : logs_) {
        if (l.find(part) != std::string::npos) return true;
    }
    return false;
}

std::vector<std::string> AppHarness::toasts() const {
    std::vector<std::string> out;
    for (const auto& l : logs_) {
        // rfind from position 0 matches at the start of the line alone; 7 is the prefix length, so
        // "toast: Saved" gives "Saved".
        if (l.rfind("toast: ", 0) == 0) out.push_back(l.substr(7));
    }
    return out;
}

bool AppHarness::toastShown(const std::string& text) const {
    // The console list keeps toasts that have since left the screen, so an older one with the same
    // text counts too.
    for (const auto& t : toasts()) {
        if (t == text) return true;
    }
    return shows(text);
}

}  // namespace test
