#pragma once
// The running app: its windows and the key window, the app delegate's events, outward links, the
// icon badge, notification registration and the status bar.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"
#include "platform/ui/AppDelegate.h"
#include "platform/ui/Touch.h"
#include "platform/ui/URLOpener.h"
#include "platform/ui/Window.h"

namespace ui {

enum class StatusBarStyle { Default, LightContent };

class Application {
public:
    static Application& shared();
    // Tests: forget windows, delegate, records and settings.
    void reset();

    // Windows, back to front (by level, then by order of showing); hidden ones left out.
    std::vector<WindowPtr> windows() const;
    WindowPtr keyWindow() const { return key_.lock(); }
    void setKeyWindow(const WindowPtr& w);
    void addWindow(const WindowPtr& w);
    bool isWindowVisible(const Window* w) const;
    // The first visible window of a level (the normal one for screens).
    WindowPtr windowAtLevel(double level) const;

    // A touch on the screen goes to the front-most window that takes it. One that begins on the
    // shown status bar belongs to the bar (unless a control lies under it there): a tap there
    // is a status-bar tap.
    void sendTouch(Touch::Phase phase, Point screenPoint, double timestamp);
    // The status bar was tapped: the one visible scroll view with scrollsToTop in the key window
    // (else the front-most) goes to its top. False when none did.
    bool statusBarTapped();

    // The delegate and its events.
    void setDelegate(std::shared_ptr<AppDelegate> d) { delegate_ = std::move(d); }
    std::shared_ptr<AppDelegate> delegate() const { return delegate_; }
    bool launch(const Json& options = nullptr);
    void becomeActive();
    void resignActive();
    void enterBackground();
    void enterForeground();
    void terminate();
    bool isActive() const { return active_; }
    // A link to the app's own scheme, from outside (a game, a payment app, the desktop).
    bool handleOpenURL(const std::string& url, const Json& options = nullptr);

    // Outward links.
    void setURLOpener(std::shared_ptr<URLOpener> opener) { opener_ = std::move(opener); }
    // Stand-ins for other apps of the phone; their links never reach the opener.
    void addOutsideApp(std::shared_ptr<OutsideAppLinks> app) { outsideApps_.push_back(std::move(app)); }
    // Headless: which schemes count as installed apps (http and https always do).
    void setInstalledSchemes(std::set<std::string> schemes) { schemes_ = std::move(schemes); }
    bool canOpenURL(const std::string& url) const;
    void openURL(const std::string& url, std::function<void(bool)> done = {});
    const std::vector<std::string>& openedURLs() const { return opened_; }

    // The icon badge and notifications.
    int iconBadgeNumber() const { return badge_; }
    void setIconBadgeNumber(int n) { badge_ = n < 0 ? 0 : n; }
    // Stand-in: records what was asked; the delegate gets a fixed token on the next loop turn.
    void registerUserNotificationSettings(const Json& settings) { notificationSettings_ = settings; }
    const Json& notificationSettings() const { return notificationSettings_; }
    void registerForRemoteNotifications();
    bool isRegisteredForRemoteNotifications() const { return registered_; }

    // The status bar.
    bool isStatusBarHidden() const { return statusBarHidden_; }
    void setStatusBarHidden(bool h) { statusBarHidden_ = h; }
    StatusBarStyle statusBarStyle() const { return statusBarStyle_; }
    void setStatusBarStyle(StatusBarStyle s) { statusBarStyle_ = s; }
    Rect statusBarFrame() const;

private:
    Application() = default;
    void prune();
    bool startsOnStatusBar(Point screenPoint) const;
    WindowPtr touchWindow_;
    bool statusBarTouch_ = false;  // the touch in progress belongs to the status bar

    std::vector<std::weak_ptr<Window>> windows_;
    std::weak_ptr<Window> key_;
    std::shared_ptr<AppDelegate> delegate_;
    std::shared_ptr<URLOpener> opener_;
    std::vector<std::shared_ptr<OutsideAppLinks>> outsideApps_;
    std::set<std::string> schemes_;
    std::vector<std::string> opened_;
    bool active_ = false;
    int badge_ = 0;
    Json notificationSettings_;
    bool registered_ = false;
    bool statusBarHidden_ = false;
    StatusBarStyle statusBarStyle_ = StatusBarStyle::Default;
};

}  // namespace ui
