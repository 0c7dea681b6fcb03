/*
 * Shows a single web page below the navigation bar, with its host taken from the settings.
 */
#include "account/CooperateVC.h"

#include "platform/foundation/Settings.h"
#include "platform/ui/NavigationController.h"
#include "platform/web/WebView.h"

// The host is read at each call, so a changed setting applies the next time the screen loads.
std::string CooperateVC::pageURL() {
    return "http://" + foundation::Settings::shared().text("maker_web_host") + "/index.php/gf/cooperate?appid=12";
}

void CooperateVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    const double W = view()->frame().width();
    auto web = web::WebView::create({0, navHeight, W, view()->frame().height() - navHeight});
    view()->addSubview(web);
    web->loadURL(pageURL());
}

void CooperateVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}
