#pragma once
// The trust guide: a web page on how to trust the games' enterprise developer, and a button that
// opens the device-management page.
#include <memory>
#include <string>

#include "platform/web/WebView.h"
#include "shell/BaseVC.h"

class TrustVC : public BaseVC {
public:
    static std::shared_ptr<TrustVC> create() { return std::make_shared<TrustVC>(); }
    TrustVC();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void to_xr();

    // The device-management page for the system version (the setting system_version): the settings
    // page before 10, the provisioning profile on the repair host from 10 on.
    static std::string deviceManagementURL();
    static void openDeviceManagement();
    // The platform's pages know this app by this id.
    static constexpr const char* kAppId = "12";
    // A build setting (trust_host, repair_host, repair_tool_host), without a trailing slash.
    static std::string host(const std::string& role);

    std::shared_ptr<web::WebView> webView;
};
