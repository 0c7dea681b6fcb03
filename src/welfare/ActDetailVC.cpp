/*
 * Loads one activity by newsid and shows its title, its date and, in an embedded web view, its
 * HTML. newsid has to be set before the view loads, since viewDidLoad sends the request; the
 * subviews are built only once a usable reply has filled actModel. Until then, and after a failed
 * request, which is just logged, the page stays blank.
 */
#include "welfare/ActDetailVC.h"

#include "data/ActModel.h"
#include "kit/Kit.h"
#include "net/ReplyCheck.h"
#include "net/ServerController.h"
#include "platform/foundation/Log.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "shell/ToolClass.h"

namespace {

// Only web addresses (and the content itself) are followed inside the activity.
bool mayFollow(const std::string& url) {
    return url == "about:blank" || url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

}  // namespace

void ActDetailVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white());
    if (backFlag == "1") {
        auto btn = std::make_shared<ui::Button>(ui::Rect{0, 0, 50, 44});
        btn->setImageNamed("bt_back");
        btn->setIdentifier("own-back");
        std::weak_ptr<ActDetailVC> weak = self<ActDetailVC>();
        // The button hangs on this screen's own navigation item, so a strong reference in its
        // action would keep the screen alive.
        btn->addAction(ui::TouchUpInside, [weak](ui::Control&) {
            if (auto s = weak.lock()) s->back();
        });
        navigationItem().setLeftItem(ui::BarButtonItem::withView(btn));
    }
    getAct();
}

void ActDetailVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}

void ActDetailVC::getAct() {
    std::weak_ptr<ActDetailVC> weak = self<ActDetailVC>();
    ServerController::getActDetail(
        newsid,
        [weak](const Json& reply) {
            auto s = weak.lock();
            if (!s) return;
            const Json& data = foundation::member(reply, "data");
            // Anything but one activity is no activity.
            if (!data.is_object()) {
                ReplyCheck::showToast(ReplyCheck::msg(reply));
                return;
            }
            // initSubview reads actModel without a null check, so the model is set first.
            s->actModel = ActModel::modelWithDict(data);
            s->initSubview();
        },
        [](const NetError& error) { foundation::log("error " + error.message); });
}

void ActDetailVC::initSubview() {
    const double W = ui::Screen::width();
    const double H = ui::Screen::height();
    auto title = Kit::label({10, navHeight, W - 20, 30}, 15 * W / 375, 0x666666);
    title->setTextAlignment(ui::TextAlignment::Center);
    title->setText(actModel->title);
    view()->addSubview(title);
    auto date = Kit::label({10, navHeight + 40, W - 20, 20}, 13 * W / 375, 0x999999);
    date->setTextAlignment(ui::TextAlignment::Right);
    date->setText(ToolClass::getDateFromTimestamp(static_cast<std::int32_t>(foundation::toInt(Json(actModel->fabutime))),
                                                  "yyyy-MM-dd HH:mm"));
    date->setIdentifier("ActDetailVC.date");
    view()->addSubview(date);

    web::Configuration config;
    config.javaScriptEnabled = true;
    // The content is written for a 980-wide page shrunk onto the phone with a 40-point minimum;
    // shown at the view's own width, the same minimum comes out at this size.
    config.minimumFontSize = 40 * (W - 20) / 980;
    config.javaScriptCanOpenWindowsAutomatically = false;
    config.suppressNewWindows = true;
    // The width W - 20 also goes into the minimum font size above: on a 375-wide screen the view
    // is 355 wide and the minimum about 14.5.
    web = web::WebView::create({10, navHeight + 70, W - 20, H - navHeight - 70}, config);
    web->setIdentifier("ActDetailVC.web");
    // Set before loadHTML so that the rule is in place when the content loads. A link that asks
    // for a new window is refused even when it leads to a web address.
    web->decidePolicy = [](const web::NavigationAction& action) {
        if (!action.newWindow && mayFollow(action.url)) return web::NavigationPolicy::Allow;
        foundation::log("activity page: not following an address that is not a web address");
        return web::NavigationPolicy::Cancel;
    };
    view()->addSubview(web);
    web->loadHTML(actModel->content, "");
}
