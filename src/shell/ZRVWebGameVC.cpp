/*
 * Runs a web page inside the app's navigation, and turns messages from the system's own pages into
 * app actions. viewDidLoad installs the message handler and the navigation hooks before the first
 * load. A page's message then goes through didReceiveScriptMessage and home_festivalClick to the
 * router or to one of this screen's own actions. The origin test in isOwnPage guards both
 * directions: the login that goes out in an address and the commands that come in. Callbacks that
 * outlast a call hold the screen weakly, so they do nothing once it is gone.
 */
#include "shell/ZRVWebGameVC.h"

#include "data/DBHelper.h"
#include "data/TempData.h"
#include "data/UserModel.h"
#include "net/ServerController.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/web/WebURL.h"
#include "shell/AppDelegate.h"
#include "shell/InvitePanel.h"
#include "shell/KBTabbarController.h"
#include "shell/ToolClass.h"
#include "shell/ZRVWebShareView.h"

using foundation::member;

namespace {

// The same name registers the handler, filters incoming messages and removes the handler in the
// destructor.
const char* const kMessageName = "JumpAppAction";
const char* const kAppId = "12";

// Pages may move between web addresses and blank frames; anything else (another app's scheme, a
// file) is not followed.
bool mayNavigate(const std::string& url) {
    if (web::isWebAddress(url)) return true;
    // These are the addresses of empty and inline frames. Refusing them would stop pages that
    // build such frames.
    return url == "about:blank" || url == "about:srcdoc";
}

}  // namespace

ZRVWebGameVC::~ZRVWebGameVC() {
    // web is null when the screen goes away before its view was loaded. Otherwise the shared web
    // view may outlive the screen, so the handler and the hooks are taken off here.
    if (web) {
        web->removeScriptMessageHandler(kMessageName);
        web->onTitleChanged = nullptr;
        web->onLoadFinished = nullptr;
        web->decidePolicy = nullptr;
        web->onWebProcessTerminated = nullptr;
    }
}

// The settings are read afresh on each call, so the list of origins is built anew for each address
// and each message.
bool ZRVWebGameVC::isOwnPage(const std::string& url) {
    // The whole origin, not the host alone: another port or plain http on an own host may be anyone's.
    auto& settings = foundation::Settings::shared();
    std::vector<std::string> origins = settings.list("web_origins");
    for (const auto& host : settings.webHosts()) {
        if (!host.empty()) origins.push_back("https://" + host);
    }
    return web::isOnOrigins(url, origins);
}

std::string ZRVWebGameVC::pageAddress(const std::string& url, const std::string& token, const std::string& username,
                                      bool withAppid) {
    // This return keeps the token from leaving for a foreign origin, so it has to come before
    // anything is appended.
    if (!isOwnPage(url)) return url;
    std::string out = url + (url.find('?') != std::string::npos ? "&" : "?");
    if (withAppid) out += std::string("appid=") + kAppId + "&";
    out += "token=" + token + "&username=" + username;
    return out;
}

// The method to run comes in as a member pointer, so the back and close buttons share one builder.
std::shared_ptr<ui::Button> ZRVWebGameVC::itemButton(const std::string& image, const std::string& identifier,
                                                     void (ZRVWebGameVC::*action)()) {
    auto btn = std::make_shared<ui::Button>(ui::Rect{0, 0, 40, 44});
    btn->setImageNamed(image);
    btn->imageEdgeInsets = {12, 0, 12, 20};  // a 20 x 20 picture at the left of the 40 x 44 button
    btn->contentHorizontalAlignment = ui::ContentHorizontalAlignment::Left;
    btn->setIdentifier(identifier);
    // The screen owns the bar item, the item its button and the button this closure. A strong
    // reference here would close that ring and keep the screen alive.
    std::weak_ptr<ZRVWebGameVC> weak = self<ZRVWebGameVC>();
    btn->addAction(ui::TouchUpInside, [weak, action](ui::Control&) {
        if (auto s = weak.lock()) ((*s).*action)();
    });
    return btn;
}

void ZRVWebGameVC::showItems(bool withClose) {
    auto& item = navigationItem();
    // The list is replaced as a whole, so repeated calls do not pile up buttons. backItem must
    // stay first, because viewWillAppear recognises the page's own items by it.
    item.leftItems = {backItem};
    if (withClose) item.leftItems.push_back(closeItem);
    if (auto nav = navigationController()) nav->updateNavigationBar();
}

void ZRVWebGameVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    backItem = ui::BarButtonItem::withView(itemButton("bt_back", "web-back", &ZRVWebGameVC::back));
    closeItem = ui::BarButtonItem::withView(itemButton("zrv_close", "web-close", &ZRVWebGameVC::close));
    showItems(false);

    web::Configuration config;
    config.minimumFontSize = 0;
    config.javaScriptEnabled = true;
    config.javaScriptCanOpenWindowsAutomatically = true;
    config.suppressDialogs = true;
    config.suppressNewWindows = true;
    web = web::WebView::create(ui::Rect{0, navHeight, ui::Screen::width(), ui::Screen::height() - navHeight}, config);
    web->setIdentifier("web");
    std::weak_ptr<ZRVWebGameVC> weak = self<ZRVWebGameVC>();
    web->addScriptMessageHandler(kMessageName, [weak](const web::ScriptMessage& m) {
        if (auto s = weak.lock()) s->didReceiveScriptMessage(m);
    });

    std::string username, token;
    {
        DBHelper db;
        DBResultSet row = db.getOneUser();
        // The stored login is used only when its autologin column is 1. In the other cases both
        // texts stay empty and the page opens without a login.
        if (row.next() && row.intForColumn("autologin") == 1) {
            username = row.stringForColumn("username");
            token = row.stringForColumn("token");
        }
        db.close();
    }
    std::string address = pageAddress(webURL, token, username, true);

    web->onLoadFinished = [weak](const std::string&) {
        if (auto s = weak.lock()) s->getAppInfo();
    };
    // This hook judges the addresses the page itself moves to, while load() judges those the app
    // asks for.
    web->decidePolicy = [](const web::NavigationAction& action) {
        if (mayNavigate(action.url)) return web::NavigationPolicy::Allow;
        foundation::log("web page: not following an address that is not a web address");
        return web::NavigationPolicy::Cancel;
    };
    web->onWebProcessTerminated = [weak] {
        // One fresh start of a page whose page process ended; a second end leaves it blank.
        auto s = weak.lock();
        if (!s || s->reloadedAfterCrash_) return;
        // The flag is set before the reload and is not cleared by a later good load, so the one
        // retry counts for the life of the screen.
        s->reloadedAfterCrash_ = true;
        s->web->reload();
    };
    load(address);
    view()->addSubview(web);
    web->onTitleChanged = [weak](const std::string& title) {
        auto s = weak.lock();
        if (!s) return;
        s->setTitle(title);
        if (auto nav = s->navigationController()) nav->updateNavigationBar();
    };
}

void ZRVWebGameVC::load(const std::string& address) {
    // Addresses come from servers and pages: only web addresses are loaded.
    if (!web::isWebAddress(address)) {
        foundation::log("web page: not loading an address that is not a web address");
        // A refused address leaves whatever the web view shows as it is.
        return;
    }
    web->loadURL(address);
}

void ZRVWebGameVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
    // A container may have dressed this screen with its own back button; the page's items win.
    auto& left = navigationItem().leftItems;
    // When backItem is already in front nothing is rebuilt, so a close button that back() added
    // survives a return from a pushed screen.
    if (backItem && (left.empty() || left.front() != backItem)) showItems(false);
}

// With the id 12 the script is getAppInfo('{appid:12}'), so the page gets a text whose key has no
// quotes. It runs on a foreign page too, but hands over nothing beyond the app id. The result and
// the error are only logged.
void ZRVWebGameVC::getAppInfo() {
    std::string info = std::string("{appid:") + kAppId + "}";
    web->evaluateJavaScript("getAppInfo('" + info + "')", [](const Json& result, const std::string& error) {
        foundation::logf("result %s  error %s", result.is_null() ? "(null)" : foundation::dumpJson(result).c_str(),
                         error.empty() ? "(null)" : error.c_str());
    });
}

// A message must pass each test in turn: the name, the origin of the sending page, a text body,
// and a JSON object inside that text. The origin comes before the parsing, so the content of
// foreign pages is not read.
void ZRVWebGameVC::didReceiveScriptMessage(const web::ScriptMessage& message) {
    if (message.name != kMessageName) return;
    // Only pages of the system's own web hosts may drive the app.
    if (!isOwnPage(message.pageURL)) {
        auto parts = web::parseURL(message.pageURL);
        // Only the host is logged, which keeps the path and the query out of the log. An address
        // that cannot be parsed shows as "?".
        foundation::log("JumpAppAction ignored from a page that is not ours: " + (parts ? parts->host : std::string("?")));
        return;
    }
    if (!message.body.is_string()) return;
    Json dic = ToolClass::dictionaryWithJsonString(message.body.get<std::string>());
    if (!dic.is_object()) return;
    home_festivalClick(dic);
}

void ZRVWebGameVC::home_festivalClick(const Json& dic) {
    const std::string pageType = foundation::toText(member(dic, "page_type"));
    const Json& param = member(dic, "param");
    // The router has the first say. The types below are reached only when it reports that it
    // opened nothing.
    if (targets().open(pageType, param)) return;
    if (pageType == "inivite") return home_to_share();
    if (pageType == "login") return home_to_login();
    if (pageType != "mainpage" && pageType != "share_web_page") return;
    // Null and objects go on to the two handlers, which read fields from param. A text, a number
    // or a list ends the call here.
    if (!param.is_null() && !param.is_object()) return;
    if (pageType == "mainpage") home_to_classify(param);
    else shareWeb(param);
}

RouteTargets ZRVWebGameVC::targets() {
    // A new router is built on each call. Both of its callbacks lock the page when they run, so a
    // late one has no effect after the page is gone.
    std::weak_ptr<ZRVWebGameVC> weak = self<ZRVWebGameVC>();
    return RouteTargets(
        [weak](const std::shared_ptr<ui::ViewController>& vc) {
            if (auto page = weak.lock()) page->pushOwn(vc);
        },
        [weak] {
            if (auto page = weak.lock()) page->home_to_login();
        });
}

void ZRVWebGameVC::pushOwn(const std::shared_ptr<ui::ViewController>& vc) {
    // Set before the push, so that the flag is in place when the container takes the screen over.
    vc->hidesBottomBarWhenPushed = true;
    if (auto nav = navigationController()) nav->push(vc, true);
}

void ZRVWebGameVC::home_to_login() { LoginVC::presentFrom(self(), true); }

// Starts again from webURL, not from the page the user had reached. The login now comes from
// TempData instead of the database row, and the app id is left out of the address.
void ZRVWebGameVC::loginSuccess() {
    auto user = TempData::getuserdata();
    std::string token = user ? user->token : "";
    std::string username = user ? user->username : "";
    load(pageAddress(webURL, token, username, false));
}

void ZRVWebGameVC::home_to_share() {
    auto user = TempData::getuserdata();
    if (!user) return home_to_login();
    int type = TempData::getInvitationData();
    // Type 0 opens the app's own invitation screen. Other types need data from the server first
    // and are shown as a panel.
    if (type == 0) {
        pushOwn(std::make_shared<InviteVC>());
        return;
    }
    std::weak_ptr<ZRVWebGameVC> weak = self<ZRVWebGameVC>();
    ServerController::getShareData(
        user->username, user->token, type,
        [weak](const Json& reply) {
            auto s = weak.lock();
            if (!s) return;
            if (foundation::str(reply, "state") == "ok") {
                Json info = foundation::object(member(reply, "data"), "invite_info");
                std::shared_ptr<ui::View> host;
                // The outermost container found is used, tabs before navigation before this view,
                // so that the panel can also cover the bars.
                if (auto tabs = s->tabBarController()) host = tabs->view();
                else if (auto nav = s->navigationController()) host = nav->view();
                else host = s->view();
                InvitePanel::show(host, info, s->mask, s->yqView, [weak] {
                    if (auto page = weak.lock()) page->maskClick();
                });
                return;
            }
            ToolClass::showMessage(foundation::str(reply, "msg"));
            if (foundation::str(reply, "data") == "no_login") {
                // The user is cleared before the login opens, so a further home_to_share finds no
                // user and goes to the login instead of sending the rejected token again.
                TempData::setuserdata(nullptr);
                LoginVC::presentFrom(s, false);
            }
        },
        [](const NetError& error) { foundation::logf("error %s", error.message.c_str()); });
}

// Closing takes time, so closingPanel_ stays set from the first tap until the end callback, and a
// second tap in between is ignored. The same callback drops both views, after which a tap with no
// panel also returns at once.
void ZRVWebGameVC::maskClick() {
    if (closingPanel_ || !mask) return;
    closingPanel_ = true;
    std::weak_ptr<ZRVWebGameVC> weak = self<ZRVWebGameVC>();
    InvitePanel::close(mask, yqView, [weak] {
        if (auto s = weak.lock()) {
            s->mask.reset();
            s->yqView.reset();
            s->closingPanel_ = false;
        }
    });
}

void ZRVWebGameVC::home_to_classify(const Json& param) {
    // Any mainpage_type other than 1 is ignored, and the web page stays open.
    if (foundation::integer(param, "mainpage_type") != 1) return;
    if (auto app = std::dynamic_pointer_cast<AppDelegate>(ui::Application::shared().delegate())) {
        if (app->kbVC) app->kbVC->setSelectedIndex(0);
    }
    std::int64_t type = foundation::integer(param, "game_type");
    // Only 1 to 3 are passed on: a game_type of 2 posts {"show": 2}. With 0 or 4 the first tab is
    // still selected and the page still closes, but nothing is posted.
    if (type >= 1 && type <= 3)
        foundation::NotificationCenter::defaultCenter().post("switchHomeShowView", nullptr, Json{{"show", type}});
    close();
}

void ZRVWebGameVC::shareWeb(const Json& param) {
    auto nav = navigationController();
    if (!nav) return;
    // The navigation container's view is covered, not just this screen's, so the panel lies over
    // the navigation bar as well.
    auto host = nav->view();
    host->addSubview(ZRVWebShareView::create(host->bounds(), param));
}

void ZRVWebGameVC::back() {
    if (web && web->canGoBack()) {
        web->goBack();
        // The close button appears with the first step back, so the user can leave without walking
        // through the rest of the history.
        showItems(true);
        return;
    }
    close();
}

// The base version is named on purpose. A plain back() would call this class's override, which
// calls close() again when there is no history left.
void ZRVWebGameVC::close() { BaseVC::back(); }
