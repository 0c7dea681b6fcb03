/*
 * Sends an order out to an outside payer and brings the answer back to the code that started it.
 * Alipay calls are independent: each carries its own callback and a flag that lets it run once.
 * Companion payments share one process-wide slot, which is filled before the other app opens,
 * matched when a `PayResult` notification arrives, and emptied before the callback runs. The order
 * checks belong before the hand-off, because the values are joined into the companion URL as they
 * are.
 */
#include "welfare/PayHandOff.h"

#include <algorithm>
#include <cctype>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Settings.h"
#include "platform/services/Alipay.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"

namespace {

// `screen` is weak so that a pending payment does not keep a closed screen alive. `key` is only
// compared, never dereferenced.
struct OpenPayment {
    std::weak_ptr<ui::ViewController> screen;
    const ui::ViewController* key = nullptr;
    std::function<void(const std::string&)> onReturn;
};

// The one open companion payment; its observer lives as long as it does.
std::shared_ptr<OpenPayment>& openPayment() {
    // Allocated once and not deleted, so the slot outlives other static objects and a late
    // notification at exit still finds it.
    static auto* p = new std::shared_ptr<OpenPayment>();
    return *p;
}

bool startsWithNoCase(const std::string& s, const std::string& head) {
    if (s.size() < head.size()) return false;
    // Only `s` is lowered, so `head` must be passed in lower case.
    for (std::size_t i = 0; i < head.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != head[i]) return false;
    return true;
}

}  // namespace

std::string PayHandOff::ownScheme() {
    std::string scheme = foundation::Settings::shared().text("app_scheme");
    return scheme.empty() ? "vorlgame" : scheme;
}

std::string PayHandOff::installURL(Host host) {
    std::string name = foundation::Settings::shared().text(host == Host::First ? "companion_host" : "companion_host_h5");
    return "itms-services://?action=download-manifest&url=https://" + name + "/vadmo/ulbe/zrv/ulbe.plist";
}

void PayHandOff::alipay(const std::string& orderString, std::function<void(const std::string&)> done) {
    // Shared through a pointer so that copies of the callback see the same flag; a plain captured
    // bool would be separate in each copy.
    auto once = std::make_shared<bool>(false);
    services::Alipay::shared().payOrder(orderString, ownScheme(), [done, once](const Json& result) {
        if (*once) return;
        *once = true;
        if (done) done(foundation::str(result, "resultStatus"));
    });
}

void PayHandOff::companion(const std::shared_ptr<ui::ViewController>& screen, const std::string& outTradeNo,
                           const std::string& wxUrl, const std::string& confirmTitle, Host host,
                           std::function<void(const std::string&)> onReturn) {
    if (!screen) return;
    std::string url = "KWMPRAX://info=" + outTradeNo + "&" + wxUrl + "&" + ownScheme();
    auto& app = ui::Application::shared();
    if (app.canOpenURL(url)) {
        auto payment = std::make_shared<OpenPayment>();
        payment->screen = screen;
        payment->key = screen.get();
        payment->onReturn = std::move(onReturn);
        // The observer holds the payment weakly and is tied to it as owner, so emptying the slot
        // can end both.
        std::weak_ptr<OpenPayment> weak = payment;
        foundation::NotificationCenter::defaultCenter().addObserver(
            "PayResult",
            [weak](const foundation::Notification& note) {
                auto p = weak.lock();
                if (!p || openPayment() != p) return;
                // Emptied before `onReturn` runs, so a payment started inside that callback is not
                // wiped afterwards; `p` keeps this one alive meanwhile.
                openPayment().reset();  // once; the observer goes with it
                auto screen = p->screen.lock();
                if (!screen) return;
                p->onReturn(foundation::str(note.userInfo, "result"));
            },
            payment);
        openPayment() = payment;  // replaces an earlier one, and its observer
        app.openURL(url);
        return;
    }
    auto alert = ui::AlertController::create("提示", "请安装微信安全支付控件并信任");
    alert->addAction("取消", ui::AlertAction::Style::Cancel);
    std::string install = installURL(host);
    alert->addAction(confirmTitle, ui::AlertAction::Style::Default,
                     [install](const ui::AlertAction&) { ui::Application::shared().openURL(install); });
    screen->present(alert, true);
}

bool PayHandOff::waitsFor(const ui::ViewController* screen) {
    auto& p = openPayment();
    // The expiry test matters because a new screen may be allocated at the address of a destroyed
    // one and would then match `key`.
    return p && p->key == screen && !p->screen.expired();
}

void PayHandOff::reset() { openPayment().reset(); }

std::optional<std::string> PayHandOff::resultCode(const std::string& url) {
    auto first = url.find('=');
    if (first == std::string::npos) return std::nullopt;
    auto next = url.find('=', first + 1);
    // For "app=0=x" the signs are at 3 and 5, so one character from 4 is taken: "0". Text ending
    // in its first "=" gives an empty string, not nullopt.
    return url.substr(first + 1, next == std::string::npos ? std::string::npos : next - first - 1);
}

bool PayHandOff::alipayOrderOK(const Json& data) {
    const Json& s = foundation::member(data, "pay_str");
    return s.is_string() && !s.get<std::string>().empty();
}

bool PayHandOff::companionOrderOK(const Json& data) {
    std::string no = foundation::str(data, "out_trade_no");
    std::string pay = foundation::str(data, "wx_url");
    bool noOK = !no.empty() && std::none_of(no.begin(), no.end(), [](unsigned char c) {
        return c == '&' || c == '=' || std::isspace(c) || c < 0x20 || c == 0x7F;
    });
    // 7 and 8 are the lengths of the two prefixes, so a bare scheme with nothing behind it is
    // refused.
    bool payOK = (startsWithNoCase(pay, "http://") && pay.size() > 7) || (startsWithNoCase(pay, "https://") && pay.size() > 8);
    payOK = payOK && std::none_of(pay.begin(), pay.end(), [](unsigned char c) { return std::isspace(c) || c < 0x20 || c == 0x7F; });
    return noOK && payOK;
}
