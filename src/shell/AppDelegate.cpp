/*
 * Launches the app and then translates events from outside it: remote notifications, push
 * messages, links and answers from other apps. application sets up endpoints, window, stored login
 * and services in a fixed order. Afterwards application_openURL sorts each link by host and scheme
 * and hands it to the payment, in-game, WeChat or QQ side, and WeChat answers arrive in onResp.
 * Messages, payment results and finished shares travel on as NotificationCenter posts, so the
 * pages waiting for them need no pointer to this object.
 */
#include "shell/AppDelegate.h"

#include <algorithm>

#include "account/LoginVC.h"
#include "account/UserHelper.h"
#include "data/DBHelper.h"
#include "data/MsgModel.h"
#include "data/TempData.h"
#include "data/UserDefaultKey.h"
#include "data/UserModel.h"
#include "net/ServerController.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/Alipay.h"
#include "platform/services/SecurePay.h"
#include "platform/services/Analytics.h"
#include "platform/services/OutsideAppSheet.h"
#include "platform/services/OutsideApps.h"
#include "platform/services/QQ.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "shell/KBTabbarController.h"
#include "shell/LaunchAdManager.h"
#include "shell/QQShareTool.h"
#include "shell/SDKJump.h"
#include "shell/StandIns.h"
#include "shell/ToolClass.h"

namespace {

// Scheme and host of a link, as the dispatch compares them (case kept).
struct LinkParts {
    std::string scheme;
    std::string host;
};

LinkParts partsOf(const std::string& url) {
    LinkParts p;
    auto colon = url.find(':');
    if (colon == std::string::npos) return p;
    p.scheme = url.substr(0, colon);
    if (url.compare(colon, 3, "://") != 0) return p;
    auto start = colon + 3;
    auto end = url.find_first_of("/?#", start);
    std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // The part up to the '@' must go before the port does, since it may hold a colon of its own:
    // cutting "u:p@sdk:80" at its first colon would leave "u".
    if (auto at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
    if (auto port = authority.find(':'); port != std::string::npos) authority.erase(port);
    p.host = authority;
    return p;
}

std::string setting(const char* key) { return foundation::Settings::shared().text(key); }

foundation::NotificationCenter& center() { return foundation::NotificationCenter::defaultCenter(); }

}  // namespace

std::shared_ptr<AppDelegate> AppDelegate::create() {
    // Has to be owned by a shared_ptr, because startSdkWith calls weak_from_this, which gives an
    // empty pointer for an object that no shared_ptr owns.
    auto app = std::make_shared<AppDelegate>();
    ui::Application::shared().setDelegate(app);
    return app;
}

std::shared_ptr<AppDelegate> AppDelegate::shared() {
    // Null when no delegate is set or when it is of another class, so callers have to check.
    return std::dynamic_pointer_cast<AppDelegate>(ui::Application::shared().delegate());
}

bool AppDelegate::application(const Json&) {
    auto& settings = foundation::Settings::shared();
    // 1. Both endpoints; every launch starts on line 1.
    auto lines = settings.lines();
    // front() on an empty list is undefined, so without configured lines the address becomes an
    // empty string.
    TempData::setAppBaseURL(lines.empty() ? std::string() : lines.front());
    TempData::setAppBaseURL1(settings.secondEndpoint());
    // Outside apps come back through the open-URL entry.
    services::OutsideApps::setReturnToApp([](const std::string& url) {
        return ui::Application::shared().handleOpenURL(url);
    });
    ui::Application::shared().addOutsideApp(services::SecurePay::shared());

    // 2. The window.
    window = ui::Window::create(ui::Screen::bounds());

    // 3. The splash ad fetches and shows itself from here on.
    LaunchAdManager::shareManager();

    // 4. The tab bar on the home tab.
    kbVC = KBTabbarController::create();
    window->setRootViewController(kbVC);
    window->setBackgroundColor(ui::Color::white());

    // 5. The stored login. From here on a "no_login" reply brings up the login screen.
    LoginVC::installExpiredLoginPrompt();
    {
        // Only a row with autologin 1 restores the user. No row, or another value, leaves the user
        // data null, which pages such as ServiceVC read as signed out. next() has to come before
        // the column reads, and the values are copied into the model before the database is
        // closed.
        DBHelper db;
        db.inittables();
        auto row = db.getOneUser();
        if (row.next() && row.intForColumn("autologin") == 1) {
            auto user = std::make_shared<UserModel>();
            user->username = row.stringForColumn("username");
            user->auth = row.stringForColumn("auth");
            user->token = row.stringForColumn("token");
            user->autologin = 1;
            TempData::setuserdata(user);
            db.close();
            UserHelper::reLogin1();
        } else {
            db.close();
            TempData::setuserdata(nullptr);
        }
    }

    // 6. WeChat.
    services::WeChat::shared().registerApp(setting("wechat_app_id"));
    // 7.
    badge = 0;
    // 8. The push client.
    startSdkWith(setting("push_app_id"), setting("push_app_key"), setting("push_app_secret"));
    // 9. Notification permission.
    registerRemoteNotification();
    // 10. Usage analytics.
    auto& analytics = services::Analytics::shared();
    // The log switch, key and channel are set before start, so that collection begins with them in
    // place.
    analytics.setLogEnabled(false);
    analytics.setAppKey(setting("analytics_key"));
    analytics.setChannelId(ServerController::gettgid());
    analytics.start();
    // 11.
    ui::Application::shared().setStatusBarStyle(ui::StatusBarStyle::Default);
    // 12.
    window->makeKeyAndVisible();
    return true;
}

void AppDelegate::applicationDidBecomeActive() {
    badge = 0;
    ui::Application::shared().setIconBadgeNumber(0);
}

void AppDelegate::application_didRegisterForRemoteNotificationsWithDeviceToken(const std::string& deviceToken) {
    // Brackets go from the two ends only, spaces from anywhere: "<0a1b 2c3d>" becomes "0a1b 2c3d"
    // and then "0a1b2c3d". Plain hex passes unchanged, and the empty tests keep front() and back()
    // off an empty string.
    std::string hex = deviceToken;
    auto bracket = [](char c) { return c == '<' || c == '>'; };
    while (!hex.empty() && bracket(hex.front())) hex.erase(hex.begin());
    while (!hex.empty() && bracket(hex.back())) hex.pop_back();
    hex.erase(std::remove(hex.begin(), hex.end(), ' '), hex.end());
    services::PushClient::shared().registerDeviceToken(hex);
}

void AppDelegate::application_didFailToRegisterForRemoteNotificationsWithError(const std::string& error) {
    foundation::log("远程通知注册失败 " + error);
}

void AppDelegate::application_didReceiveRemoteNotification(const Json&, std::function<void(int)> completionHandler) {
    // One counter feeds both the push client and the icon, so the two show the same number.
    badge += 1;
    services::PushClient::shared().setBadge(badge);
    ui::Application::shared().setIconBadgeNumber(badge);
    // didReceiveRemoteNotification passes an empty handler, and calling an empty std::function
    // would throw.
    if (completionHandler) completionHandler(0);  // new data
}

void AppDelegate::startSdkWith(const std::string& appID, const std::string& appKey, const std::string& appSecret) {
    auto& push = services::PushClient::shared();
    push.start(appID, appKey, appSecret, weak_from_this());
    push.runBackgroundEnable(true);
    push.lbsLocationEnable(true, true);
}

void AppDelegate::registerRemoteNotification() {
    // Both actions run in the background and ask for no unlocking. They are wrapped in one
    // category, which travels with the request for badge, sound and alert below.
    Json actionOne = {{"identifier", "ACTION_ONE"}, {"title", "取消"}, {"activationMode", "background"},
                      {"destructive", false}, {"authenticationRequired", false}};
    Json actionTwo = {{"identifier", "ACTION_TWO"}, {"title", "回复"}, {"activationMode", "background"},
                      {"destructive", false}, {"authenticationRequired", false}};
    Json category = {{"identifier", "ACTIONABLE"}, {"context", "default"}, {"actions", Json::array({actionOne, actionTwo})}};
    auto& app = ui::Application::shared();
    app.registerForRemoteNotifications();
    app.registerUserNotificationSettings(
        {{"types", Json::array({"badge", "sound", "alert"})}, {"categories", Json::array({category})}});
}

void AppDelegate::onRegisterClient(const std::string& clientId) {
    foundation::UserDefaults::standard().setObject(clientId, UserDefaultKey::clientId);
}

// page_type picks the path: 12 is announced but not stored, another non-zero value is stored and
// then announced as "1", and 0 does neither. The feedback at the end goes out in each case.
void AppDelegate::onReceivePayload(const std::string& payload, const std::string& taskId, const std::string& msgId,
                                   bool, const std::string&) {
    // Anything else, a text nested too deep included, reads as an empty dictionary.
    auto parsed = foundation::parseJson(payload);
    // The parse result is tested before is_object, since a failed parse leaves nothing to look
    // into.
    Json dict = parsed && parsed->is_object() ? std::move(*parsed) : Json::object();
    auto pageType = foundation::integer(dict, "page_type");
    auto msg = MsgModel::modelWithDict(dict);
    if (pageType == 12) {
        center().post("getMessage", nullptr, Json{{"msg", "12"}});
    } else if (pageType != 0) {
        // Stored and closed before the post, so that an observer reading the database finds the
        // new message there.
        DBHelper db;
        db.addmsgWithMid(msg);
        db.close();
        center().post("getMessage", nullptr, Json{{"msg", "1"}});
    }
    services::PushClient::shared().sendFeedbackMessage(90001, taskId, msgId);
}

// Unpacks the options for the dispatch, which decides by the link alone and leaves the source
// application and the annotation unused.
bool AppDelegate::openURL(const std::string& url, const Json& options) {
    return application_openURL(url, foundation::str(options, "sourceApplication"), foundation::member(options, "annotation"));
}

bool AppDelegate::application_openURL(const std::string& url, const std::string&, const Json&) {
    auto parts = partsOf(url);
    // The console names the branch only: any part of a link, its host too, may carry a payload or a token.
    auto note = [](const char* branch) { foundation::log(std::string("openURL: ") + branch); };
    if (parts.host == "safepay") {
        note("Alipay hand-back");
        services::Alipay::shared().processOrderWithPaymentResult(url, [](const Json&) {});
        return true;
    }
    if (parts.scheme == setting("app_scheme")) {
        if (parts.host == "sdk") {
            note("in-game SDK jump");
            // A link without a jump text opens nothing but still counts as handled.
            if (auto text = SDKJump::jumpText(url)) openApp(*text);
        } else {
            note("payment return");
            // The result here is the whole link, whereas onResp posts an error code as text under
            // the same name. An observer of PayResult has to cope with both forms.
            center().post("PayResult", nullptr, Json{{"result", url}});
        }
        return true;
    }
    std::string wechatId = setting("wechat_app_id");
    // An unset id must not match: a link without a colon has an empty scheme, which would equal an
    // empty id.
    if (!wechatId.empty() && parts.scheme == wechatId) {
        note("WeChat answer");
        return services::WeChat::shared().handleOpenURL(url, this);
    }
    std::string qqId = setting("qq_app_id");
    // An id of 123 answers on the scheme "tencent123". The empty test keeps a bare "tencent" from
    // matching when no id is set.
    if (!qqId.empty() && parts.scheme == "tencent" + qqId) {
        note("QQ answer");
        auto tool = std::make_shared<QQShareTool>();
        return services::QQ::shared().handleOpenURL(url, tool.get());
    }
    note("not ours, ignored");
    return true;
}

void AppDelegate::openApp(const std::string& text) { SDKJump::openApp(text); }

// For a share, errCode 0 means success and anything else failure. A payment's code is not judged
// here but passed on as text, so -2 arrives as "-2".
void AppDelegate::onResp(const services::WeChatResponse& response) {
    using Kind = services::WeChatResponse::Kind;
    if (response.kind == Kind::SendMessage) {
        if (response.errCode != 0) {
            ToolClass::showMessage("分享失败");
        } else {
            ToolClass::showMessage("分享成功");
            // Posted before the share data is cleared, since the post carries it. A failed share
            // leaves the data in place.
            center().post("gameShareSuccess", nullptr, TempData::getShareTypeData());
            TempData::setShareTypeData(nullptr);
        }
    } else if (response.kind == Kind::Pay) {
        center().post("PayResult", nullptr, Json{{"result", std::to_string(response.errCode)}});
    }
    // Reached for each answer, whatever its kind or outcome, so the stored controller data does
    // not outlive it.
    TempData::setcontrollerdata(nullptr);
}

void AppDelegate::installOutsideAppSheet() { services::OutsideAppSheet::install(); }
