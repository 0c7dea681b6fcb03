#pragma once
// The app's entry points, called by the application as the phone would.
#include <string>

#include "platform/foundation/Json.h"

namespace ui {

class AppDelegate {
public:
    virtual ~AppDelegate() = default;
    virtual bool didFinishLaunching(const Json& options) { (void)options; return true; }
    virtual void didBecomeActive() {}
    virtual void willResignActive() {}
    virtual void didEnterBackground() {}
    virtual void willEnterForeground() {}
    virtual void willTerminate() {}
    // A link to the app's own scheme; true when the app handled it.
    virtual bool openURL(const std::string& url, const Json& options) { (void)url; (void)options; return false; }
    virtual void didRegisterForRemoteNotifications(const std::string& deviceToken) { (void)deviceToken; }
    virtual void didReceiveRemoteNotification(const Json& payload) { (void)payload; }
};

}  // namespace ui
