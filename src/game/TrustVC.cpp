/*
 * Shows a web page above a fixed bottom bar whose button opens the device-management address. Page
 * and profile addresses are put together from a host looked up by role plus a fixed path.
 */
#include "game/TrustVC.h"

#include "data/DBHelper.h"
#include "game/InstallTexts.h"
#include "kit/Kit.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

std::string TrustVC::host(const std::string& role) {
    std::string h = foundation::Settings::shared().text(role);
    while (!h.empty() && h.back() == '/') h.pop_back();
    return h;
}

std::string TrustVC::deviceManagementURL() {
    if (DBHelper::systemVersion() < 10) return InstallTexts::managedConfigurationURL;
    return host("repair_host") + "/Wm1/Tpl/Public/images/dornex.mobileprovision";
}

void TrustVC::openDeviceManagement() { ui::Application::shared().openURL(deviceManagementURL()); }

TrustVC::TrustVC() { setTitle(InstallTexts::trustTitle); }

void TrustVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white());
    addOwnBackButton();
    // The button stays at y 10 in both cases, so the taller bar only adds 34 points below it (84 -
    // 50).
    const double barHeight = ui::Screen::height() == 812 ? 84 : 50;
    const double webTop = navHeight;
    webView = web::WebView::create({0, webTop, ui::Screen::width(), ui::Screen::height() - barHeight - webTop});
    webView->loadURL(host("trust_host") + "/index.php/Index/ios_yanzhen?appid=" + kAppId);
    view()->addSubview(webView);

    auto bar = Kit::line({0, ui::Screen::height() - barHeight, ui::Screen::width(), barHeight}, 0xEEEEEE);
    bar->setUserInteractionEnabled(true);  // a hairline ignores touches; this bar holds the button
    auto button = Kit::button({(ui::Screen::width() - 150) / 2, 10, 150, 30}, "点我去信任", 14, 0xFFFFFF, 0xFF0000, 15);
    // shared_from_this() needs an owning shared_ptr, so the controller has to come from create(),
    // not from the stack.
    button->addTarget(std::static_pointer_cast<TrustVC>(shared_from_this()), &TrustVC::to_xr, ui::TouchUpInside);
    bar->addSubview(button);
    view()->addSubview(bar);
}

void TrustVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}

void TrustVC::to_xr() { openDeviceManagement(); }
