/*
 * Handles payment links and install links by asking OutsideApps for the outcome. open() tells
 * `done` on a later loop turn whether the hand-off was made; the result of a payment comes
 * separately, as a URL on the scheme named in the link. A successful install answer sets
 * installed_, which payments depend on.
 */
#include "platform/services/SecurePay.h"

#include <algorithm>
#include <cctype>

#include "platform/foundation/MainLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/services/OutsideApps.h"

namespace services {

namespace {
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}
bool startsWith(const std::string& s, const std::string& head) { return s.rfind(head, 0) == 0; }

// The scheme to come back on: the last "&" piece of the info value, plain scheme characters only.
std::string returnScheme(const std::string& url) {
    // A link ending in "&abc" gives "abc"; one ending in "&a:b" gives an empty string, because ":"
    // is not a plain scheme character. Empty means that no return URL is opened.
    auto amp = url.rfind('&');
    if (amp == std::string::npos) return {};
    std::string scheme = url.substr(amp + 1);
    if (scheme.empty() || !std::isalpha(static_cast<unsigned char>(scheme[0]))) return {};
    bool plain = std::all_of(scheme.begin(), scheme.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '+' || c == '-' || c == '.';
    });
    return plain ? scheme : std::string();
}
}  // namespace

std::shared_ptr<SecurePay> SecurePay::shared() {
    static auto* app = new std::shared_ptr<SecurePay>(new SecurePay());
    return *app;
}

bool SecurePay::installed() const {
    // A value in installed_ wins over the setting, even when it is false; reset() empties it so
    // the setting counts again.
    return installed_ ? *installed_ : foundation::Settings::shared().flag("companion_installed");
}

void SecurePay::reset() {
    installed_.reset();
    payments_ = 0;
}

// Only the first eight characters, the length of "kwmprax:", are lowered and compared, so the case
// of the scheme does not matter.
bool SecurePay::isPaymentLink(const std::string& url) { return startsWith(lower(url.substr(0, 8)), "kwmprax:"); }

bool SecurePay::isInstallLink(const std::string& url) {
    static const std::string head = "itms-services://?action=download-manifest&url=https://";
    static const std::string tail = "/vadmo/ulbe/zrv/ulbe.plist";
    // The strict size check leaves at least one character between head and tail and keeps the
    // subtraction below from wrapping around.
    return startsWith(url, head) && url.size() > head.size() + tail.size() &&
           url.compare(url.size() - tail.size(), tail.size(), tail) == 0;
}

bool SecurePay::claims(const std::string& url) { return isPaymentLink(url) || isInstallLink(url); }

// An install link opens without the app, since it is the way to get it.
bool SecurePay::canOpen(const std::string& url) { return isInstallLink(url) || (isPaymentLink(url) && installed()); }

void SecurePay::open(const std::string& url, std::function<void(bool)> done) {
    auto finish = [done](bool ok) {
        if (done) foundation::MainLoop::main().post([done, ok] { done(ok); });
    };
    if (isInstallLink(url)) {
        // finish(true) below reports only that the question was asked; Cancel or Failure leaves
        // installed_ as it was.
        OutsideApps::ask("securepay-install", "安装微信安全支付控件", [](Outcome o) {
            if (o == Outcome::Success) shared()->installed_ = true;
        });
        finish(true);
        return;
    }
    if (!installed()) {
        finish(false);
        return;
    }
    ++payments_;
    std::string scheme = returnScheme(url);
    OutsideApps::ask("securepay", "微信安全支付", [scheme](Outcome o) {
        if (scheme.empty()) return;  // nowhere to come back to
        const char* code = o == Outcome::Success ? "0" : o == Outcome::Cancel ? "-1" : "-2";
        OutsideApps::returnToApp(scheme + "://pay?result=" + code);
    });
    finish(true);
}

}  // namespace services
