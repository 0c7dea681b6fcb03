#pragma once
// The in-app web page: loads one address (with the app id, token and user name added on the
// system's own web origins), tells the page the app id after each load, and lets pages of those
// origins drive the app through the script message "JumpAppAction" (the router's links without
// "money", plus "mainpage" and "share_web_page"). Back walks the page history before it closes.
#include <cstdint>
#include <memory>
#include <string>

#include "account/LoginVC.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Button.h"
#include "platform/web/WebView.h"
#include "shell/BaseVC.h"
#include "shell/RouteTargets.h"
#include "shell/StandIns.h"
#include "shell/YQView.h"

class ZRVWebGameVC : public BaseVC, public LoginVCDelegate {
public:
    ~ZRVWebGameVC() override;

    std::string webURL;
    void setWebURL(const std::string& url) { webURL = url; }

    std::shared_ptr<web::WebView> web;
    std::shared_ptr<ui::BarButtonItem> backItem;
    std::shared_ptr<ui::BarButtonItem> closeItem;
    std::shared_ptr<ui::View> mask;
    std::shared_ptr<YQView> yqView;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void back() override;
    void close();
    void getAppInfo();
    void home_festivalClick(const Json& dic);

    void home_to_login();
    void home_to_share();
    void maskClick();
    void home_to_classify(const Json& param);
    void shareWeb(const Json& param);

    void loginSuccess() override;

    // The address to load: of an own origin the suffix "appid=12&token=...&username=..." (or,
    // without the app id, "token=...&username=...") after "&" or "?"; any other address unchanged.
    static std::string pageAddress(const std::string& url, const std::string& token, const std::string& username,
                                   bool withAppid);
    // Whether an address is of one of the system's own origins: https on one of its web hosts (the
    // setting web_hosts) at the usual port, or an origin the setting web_origins lists exactly
    // ("http://127.0.0.1:8080"). Scheme, host and port all count.
    static bool isOwnPage(const std::string& url);

private:
    void didReceiveScriptMessage(const web::ScriptMessage& message);
    void pushOwn(const std::shared_ptr<ui::ViewController>& vc);
    // The router's rows, pushed on this page's own container; gated rows meet this page's login.
    RouteTargets targets();
    void load(const std::string& address);
    std::shared_ptr<ui::Button> itemButton(const std::string& image, const std::string& identifier, void (ZRVWebGameVC::*action)());
    void showItems(bool withClose);

    bool closingPanel_ = false;
    bool reloadedAfterCrash_ = false;
};
