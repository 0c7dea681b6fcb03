#pragma once
// The application object: the launch in its twelve steps, the lifecycle, remote notifications and
// the push client, links that other apps open, and the WeChat client's answers. It turns outside
// events into the app's notifications (getMessage, PayResult, gameShareSuccess).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Json.h"
#include "platform/services/PushClient.h"
#include "platform/services/WeChat.h"
#include "platform/ui/AppDelegate.h"
#include "platform/ui/Window.h"

class KBTabbarController;

class AppDelegate : public ui::AppDelegate,
                    public services::PushDelegate,
                    public services::WeChatDelegate,
                    public std::enable_shared_from_this<AppDelegate> {
public:
    // Made once and installed as the application's delegate.
    static std::shared_ptr<AppDelegate> create();
    // The application's delegate, when it is this class.
    static std::shared_ptr<AppDelegate> shared();

    std::shared_ptr<ui::Window> window;
    std::shared_ptr<KBTabbarController> kbVC;
    std::int32_t badge = 0;  // remote notifications since the app last became active

    // application:didFinishLaunchingWithOptions:
    bool application(const Json& launchOptions);
    void applicationDidBecomeActive();
    void applicationWillResignActive() {}
    void applicationDidEnterBackground() {}
    void applicationWillEnterForeground() {}
    void applicationWillTerminate() {}
    // The system's description of the token ("<0a1b 2c3d>") goes to the push client as plain hex.
    void application_didRegisterForRemoteNotificationsWithDeviceToken(const std::string& deviceToken);
    void application_didFailToRegisterForRemoteNotificationsWithError(const std::string& error);
    void application_didReceiveRemoteNotification(const Json& userInfo, std::function<void(int)> completionHandler);
    // The open-URL dispatch.
    bool application_openURL(const std::string& url, const std::string& sourceApplication, const Json& annotation);

    void startSdkWith(const std::string& appID, const std::string& appKey, const std::string& appSecret);
    void registerRemoteNotification();

    // The in-game SDK jump, with the text after "sdk/" of the link.
    virtual void openApp(const std::string& text);

    // Push client.
    void onRegisterClient(const std::string& clientId) override;
    void onReceivePayload(const std::string& payload, const std::string& taskId, const std::string& msgId,
                          bool offline, const std::string& appId) override;
    void onSendMessage(const std::string&, int) override {}
    // WeChat client.
    void onResp(const services::WeChatResponse& response) override;

    // The platform's entry points.
    bool didFinishLaunching(const Json& options) override { return application(options); }
    void didBecomeActive() override { applicationDidBecomeActive(); }
    void willResignActive() override { applicationWillResignActive(); }
    void didEnterBackground() override { applicationDidEnterBackground(); }
    void willEnterForeground() override { applicationWillEnterForeground(); }
    void willTerminate() override { applicationWillTerminate(); }
    bool openURL(const std::string& url, const Json& options) override;
    void didRegisterForRemoteNotifications(const std::string& deviceToken) override {
        application_didRegisterForRemoteNotificationsWithDeviceToken(deviceToken);
    }
    void didReceiveRemoteNotification(const Json& payload) override {
        application_didReceiveRemoteNotification(payload, {});
    }

    // The sheet on which a person answers for an outside app (the window; headless runs and tests
    // answer in code). Installed before the launch, so the push service's registration asks too.
    static void installOutsideAppSheet();
};
