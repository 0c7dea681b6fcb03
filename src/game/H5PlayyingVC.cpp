/*
 * Runs a web game in a full-screen web view and connects the page to payment, service, gift and
 * reward screens. The page calls in through named script messages, which are accepted from the
 * origin of the first page that finished loading. Payments are handed to PayHandOff, and the
 * outcome goes back to the page as a JSON text through a script call. One flag blocks new payments
 * while Alipay is running, and payType decides whether a companion result is still read. Leaving
 * goes through a confirmation, unless the page itself asks to close or the delegate is sent to the
 * gifts.
 */
#include "game/H5PlayyingVC.h"

#include <charconv>

#include "platform/foundation/Log.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/EdgePanGestureRecognizer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/web/WebURL.h"
#include "shell/StandIns.h"
#include "shell/ToolClass.h"
#include "welfare/PayHandOff.h"

using foundation::member;

namespace {

const char* const kAppId = "12";
const char* const kMessages[] = {"wxPay", "aliPay", "goToAppKefuCenterPage", "goToGiftPage", "goToH5Reward", "h5Goback"};

std::string answerText(const char* status, const char* msg, const char* type) {
    return Json{{"status", status}, {"msg", msg}, {"type", type}}.dump();
}

// What a page call gave back, by kind only: page values stay off the console.
std::string kindOf(const Json& result) {
    if (result.is_null()) return "(null)";
    if (result.is_string()) return "<text>";
    if (result.is_object()) return "<dictionary>";
    if (result.is_array()) return "<list>";
    return "<value>";
}

void logPageCall(const Json& result, const std::string& error) {
    foundation::logf("result %s  error %s", kindOf(result).c_str(), error.empty() ? "(null)" : "<error>");
}

}  // namespace

H5PlayyingVC::~H5PlayyingVC() {
    // The web view is null if the view was never loaded. The callbacks are cleared before
    // stopLoading, so stopping the load reports nothing to a player being destroyed.
    if (webView) {
        for (const char* name : kMessages) webView->removeScriptMessageHandler(name);
        webView->onLoadFinished = nullptr;
        webView->onLoadFailed = nullptr;
        webView->decidePolicy = nullptr;
        webView->onWebProcessTerminated = nullptr;
        webView->stopLoading();
    }
}

std::string H5PlayyingVC::originOf(const std::string& url) { return web::originOf(url); }

std::optional<Json> H5PlayyingVC::paymentBody(const Json& body) {
    // The page has to send its order as a JSON text. A body of another kind, or a text that does
    // not decode to an object, gives no value, and the payment is dropped without an answer.
    if (!body.is_string()) return std::nullopt;
    Json dic = ToolClass::dictionaryWithJsonString(body.get<std::string>());
    if (!dic.is_object()) return std::nullopt;
    return dic;
}

std::optional<std::int64_t> H5PlayyingVC::returnCode(const std::string& url) {
    auto piece = PayHandOff::resultCode(url);
    if (!piece) return std::nullopt;
    const char* b = piece->data();
    const char* e = b + piece->size();
    const char* digits = b;
    if (digits < e && (*digits == '+' || *digits == '-')) ++digits;
    // A digit has to follow the optional sign, so "+-1" is refused here; with the plus skipped
    // below it would be read as -1. Text after the digits is ignored, so "-1abc" gives -1.
    if (digits == e || *digits < '0' || *digits > '9') return std::nullopt;
    std::int64_t value = 0;
    // from_chars takes "-" but not "+".
    auto [end, ec] = std::from_chars(*b == '+' ? b + 1 : b, e, value);
    (void)end;
    // A number too large for 64 bits ends up here and counts as no code.
    if (ec != std::errc()) return std::nullopt;
    return value;
}

// Any status besides "9000" and "6001" counts as a failure, so every Alipay result gets an answer.
std::optional<std::string> H5PlayyingVC::aliPayAnswer(const std::string& resultStatus) {
    if (resultStatus == "9000") return answerText("1", "成功", "1");
    if (resultStatus == "6001") return answerText("3", "取消", "1");
    return answerText("2", "失败", "1");
}

std::optional<std::string> H5PlayyingVC::wxPayAnswer(std::int64_t code) {
    if (code == 0) return answerText("1", "成功", "2");
    if (code == -1) return answerText("3", "取消", "2");
    if (code == -2) return answerText("2", "失败", "2");
    // Other codes get no answer, and payResult then sends the page nothing.
    return std::nullopt;
}

void H5PlayyingVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    // Starting at 1 means companion results are accepted until an Alipay payment sets it to 2.
    payType = 1;
    initSubview();
}

void H5PlayyingVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(true, animated);
}

void H5PlayyingVC::initSubview() {
    web::Configuration config;
    config.minimumFontSize = 10;
    config.javaScriptEnabled = true;
    config.javaScriptCanOpenWindowsAutomatically = false;
    config.suppressDialogs = true;
    config.suppressNewWindows = true;
    webView = web::WebView::create(view()->bounds(), config);
    webView->setIdentifier("H5PlayyingVC.web");
    // The handlers hold the player weakly: a closed player ends with its page.
    std::weak_ptr<H5PlayyingVC> weak = self<H5PlayyingVC>();
    for (const char* name : kMessages)
        webView->addScriptMessageHandler(name, [weak](const web::ScriptMessage& m) {
            if (auto s = weak.lock()) s->didReceiveScriptMessage(m);
        });
    webView->decidePolicy = [weak](const web::NavigationAction& action) {
        auto s = weak.lock();
        // With the player gone nobody can judge the address, so the navigation is refused.
        return s ? s->decidePolicy(action) : web::NavigationPolicy::Cancel;
    };
    webView->onLoadFinished = [weak](const std::string& url) {
        if (auto s = weak.lock()) s->loadFinished(url);
    };
    webView->onLoadFailed = [weak](const std::string&, const std::string&) {
        if (auto s = weak.lock()) s->loadFailed();
    };
    webView->onWebProcessTerminated = [weak] {
        auto s = weak.lock();
        if (!s) return;
        // Returns to the last main-frame address that was allowed, or to the game's own address if
        // there has been none yet.
        const std::string& again = s->reloadURL.empty() ? s->gameUrl : s->reloadURL;
        if (web::isWebAddress(again)) s->webView->loadURL(again);
    };
    if (web::isWebAddress(gameUrl)) webView->loadURL(gameUrl);
    else foundation::log("H5 game: the game's address is not a web address");
    view()->addSubview(webView);

    // The page has no way back of its own for sure: a swipe from the left edge asks to leave.
    edgePan_ = std::make_shared<ui::EdgePanGestureRecognizer>();
    edgePan_->addAction([weak](ui::GestureRecognizer& g) {
        // A pan reports several states during one swipe; waiting for the end asks once, after the
        // finger has lifted.
        if (g.state() != ui::GestureRecognizer::State::Ended) return;
        if (auto s = weak.lock()) s->askToLeave();
    });
    view()->addGestureRecognizer(edgePan_);
}

web::NavigationPolicy H5PlayyingVC::decidePolicy(const web::NavigationAction& action) {
    // The two about: addresses are let through for embedded frames, which use them for empty or
    // inline content; as the main page they are refused.
    bool allowed = web::isWebAddress(action.url) ||
                   (!action.mainFrame && (action.url == "about:blank" || action.url == "about:srcdoc"));
    if (!allowed) {
        foundation::log("H5 game: not following an address that is not a web address");
        return web::NavigationPolicy::Cancel;
    }
    // Frames and new windows are left out, so a reload after a web process crash does not replace
    // the game with the address of an embedded frame.
    if (action.mainFrame && !action.newWindow) reloadURL = action.url;
    return web::NavigationPolicy::Allow;
}

void H5PlayyingVC::loadFinished(const std::string& url) {
    // The origin is fixed by the first finished load, and later pages do not change it. A load
    // that ends on another origin still gets the app information below, but its messages are
    // ignored.
    if (!loadedOnce_) {
        loadedOnce_ = true;
        origin_ = originOf(url);
    }
    getAppInfo();
}

void H5PlayyingVC::loadFailed() {
    // A game that never came up leaves the person nothing to tap.
    if (!loadedOnce_) askToLeave();
}

void H5PlayyingVC::askToLeave() {
    // The flag stops a second swipe or a failed load from stacking another alert. Cancelling
    // clears it; leaving does not need to, as the player is going away.
    if (asking_ || presentedViewController()) return;
    asking_ = true;
    auto alert = ui::AlertController::create("提示", "确定退出游戏吗？");
    std::weak_ptr<H5PlayyingVC> weak = self<H5PlayyingVC>();
    alert->addAction("取消", ui::AlertAction::Style::Cancel, [weak](const ui::AlertAction&) {
        if (auto s = weak.lock()) s->asking_ = false;
    });
    alert->addAction("退出", ui::AlertAction::Style::Default, [weak](const ui::AlertAction&) {
        if (auto s = weak.lock()) s->backToQuenzo();
    });
    present(alert, true);
}

void H5PlayyingVC::getAppInfo() {
    if (!webView) return;
    std::string info = std::string("{appid:") + kAppId + "}";
    // The script that runs is getAppInfo('{appid:12}').
    webView->evaluateJavaScript("getAppInfo('" + info + "')", logPageCall);
}

void H5PlayyingVC::sentResult(const std::string& json) {
    if (!webView) return;
    // The JSON is placed between single quotes in the script, so its texts must not contain a
    // single quote or the call would break.
    webView->evaluateJavaScript("backtogame('" + json + "')", logPageCall);
}

void H5PlayyingVC::didReceiveScriptMessage(const web::ScriptMessage& message) {
    // Until the first load has finished origin_ is empty, so messages sent earlier are dropped as
    // well.
    if (origin_.empty() || originOf(message.pageURL) != origin_) {
        foundation::log("H5 game: a message from another page is ignored");
        return;
    }
    const std::string& name = message.name;
    if (name == "wxPay") wxPay(message.body);
    else if (name == "aliPay") aliPay(message.body);
    else if (name == "goToAppKefuCenterPage") to_service();
    else if (name == "goToGiftPage") to_gift();
    else if (name == "goToH5Reward") to_h5ApplyPrize();
    else if (name == "h5Goback") backToQuenzo();
}

void H5PlayyingVC::wxPay(const Json& body) {
    if (alipayPaying_) return;  // one payment at a time
    auto dic = paymentBody(body);
    if (!dic) return;
    payType = 1;
    const Json& data = member(*dic, "data");
    if (!PayHandOff::companionOrderOK(data)) {
        foundation::log("H5 game: a companion payment without a usable order");
        // An unusable order is answered with the failure text for -2, so the page is not left
        // waiting for a result.
        if (auto answer = wxPayAnswer(-2)) sentResult(*answer);
        return;
    }
    std::weak_ptr<H5PlayyingVC> weak = self<H5PlayyingVC>();
    PayHandOff::companion(self(), foundation::str(data, "out_trade_no"), foundation::str(data, "wx_url"), "安装",
                          PayHandOff::Host::Second, [weak](const std::string& url) {
                              if (auto s = weak.lock()) s->payResult(url);
                          });
}

void H5PlayyingVC::aliPay(const Json& body) {
    if (alipayPaying_) return;
    auto dic = paymentBody(body);
    if (!dic) return;
    payType = 2;
    const Json& data = member(*dic, "data");
    if (!PayHandOff::alipayOrderOK(data)) {
        foundation::log("H5 game: an Alipay payment without a usable order");
        // "4000" is neither of the two statuses with an answer of their own, so the page receives
        // status "2", a failure.
        if (auto answer = aliPayAnswer("4000")) sentResult(*answer);
        return;
    }
    // Set before the hand-off, so that a result delivered at once still clears it. While it is
    // set, both payment messages are ignored.
    alipayPaying_ = true;
    std::weak_ptr<H5PlayyingVC> weak = self<H5PlayyingVC>();
    PayHandOff::alipay(foundation::str(data, "pay_str"), [weak](const std::string& status) {
        auto s = weak.lock();
        if (!s) return;
        s->alipayPaying_ = false;
        if (auto answer = aliPayAnswer(status)) s->sentResult(*answer);
    });
}

void H5PlayyingVC::payResult(const std::string& url) {
    // After an Alipay payment the companion's answers are not read until the next companion payment.
    if (payType != 1) return;
    auto code = returnCode(url);
    // A return address without a readable code is passed over and the page hears nothing.
    if (!code) return;
    if (auto answer = wxPayAnswer(*code)) sentResult(*answer);
}

void H5PlayyingVC::to_service() {
    auto vc = std::make_shared<ServiceVC>();
    if (auto nav = navigationController()) nav->push(vc, true);
}

void H5PlayyingVC::to_h5ApplyPrize() {
    auto vc = std::make_shared<H5ApplyPrizeVC>();
    vc->setGame_type(3);  // the player only runs H5 games
    if (auto nav = navigationController()) nav->push(vc, true);
}

void H5PlayyingVC::to_gift() {
    // The delegate is told before the player starts to close, while the player is certain to
    // exist.
    if (auto d = delegate.lock()) d->playyingGameToGift();
    backToQuenzo();
}

void H5PlayyingVC::backToQuenzo() {
    // The container that presented the player takes it down with whatever it shows.
    auto nav = navigationController();
    // Inside a navigation controller, as H5GameDetailVC presents it, the presenter is taken from
    // that controller, so the whole stack goes at once. With no presenter found, the player is
    // asked to dismiss itself.
    auto host = nav ? nav->presentingViewController() : presentingViewController();
    if (host) host->dismiss(true);
    else dismiss(true);
}
