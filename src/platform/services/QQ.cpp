/*
 * Checks and records shares to QQ, then turns the outcome from OutsideApps into a response that
 * travels by URL. The public send methods meet in send(), which gives an accepted message a
 * ticket. The answer is stored under that ticket and a URL carrying it is opened; handleOpenURL()
 * finds the response again and gives it to the delegate.
 */
#include "platform/services/QQ.h"

#include "platform/services/OutsideApps.h"

namespace services {

QQ& QQ::shared() {
    static QQ* q = new QQ();
    return *q;
}

std::shared_ptr<void> QQ::registerApp(const std::string& appId) {
    if (appId.empty()) return nullptr;
    appId_ = appId;
    // A living token is handed out again, so several holders share one registration, while the app
    // id is replaced each time.
    auto live = registration_.lock();
    if (!live) {
        live = std::make_shared<int>(0);
        registration_ = live;
    }
    return live;
}

int QQ::sendReq(const QQNewsObject& news) {
    return send(!news.url.empty(), news.cflag == 1, [&] { sent_.push_back(news); });
}

int QQ::sendImage(const QQImageObject& image) {
    return send(!image.data.empty(), false, [&] { sentImages_.emplace_back(image, false); });
}

int QQ::sendImageToQZone(const QQImageObject& image) {
    return send(!image.data.empty(), true, [&] { sentImages_.emplace_back(image, true); });
}

// Every send: a forced result first, then the registration, the app and the payload; a message that
// goes is kept and handed to the QQ app, whose answer comes back later on the own scheme.
int QQ::send(bool hasPayload, bool zone, const std::function<void()>& keep) {
    // A forced code works once and skips the checks; nothing is kept or asked, even when the code
    // is kSent.
    if (forced_) {
        int code = *forced_;
        forced_.reset();
        return code;
    }
    if (!isRegistered()) return kNotRegistered;
    if (!installed_) return kNotInstalled;
    if (!hasPayload) return kParamError;
    keep();
    std::uint64_t ticket = nextTicket_++;
    std::string scheme = "tencent" + appId_;
    OutsideApps::ask("qq", zone ? "QQ空间分享" : "QQ好友分享", [this, ticket, scheme](Outcome o) {
        QQResponse r;
        r.type = QQResponse::kSendMessage;
        r.result = o == Outcome::Success ? "0" : o == Outcome::Cancel ? "-4" : "-1";
        // Stored before the URL is opened, since handleOpenURL() may look for it during that call.
        answers_[ticket] = r;
        OutsideApps::returnToApp(scheme + "://resp?id=" + std::to_string(ticket));
    });
    return kSent;
}

bool QQ::handleOpenURL(const std::string& url, QQDelegate* delegate) {
    if (appId_.empty() || url.rfind("tencent" + appId_ + "://", 0) != 0) return false;
    auto ticket = returnTicket(url);
    if (!ticket) return false;
    auto it = answers_.find(*ticket);
    if (it == answers_.end()) return false;
    QQResponse r = it->second;
    // Erased before the delegate runs, so opening the same URL twice delivers one response and
    // returns false the second time.
    answers_.erase(it);
    if (delegate) delegate->onResp(r);
    return true;
}

void QQ::reset() {
    appId_.clear();
    registration_.reset();
    installed_ = true;
    forced_.reset();
    sent_.clear();
    sentImages_.clear();
    // nextTicket_ runs on, so a late answer from before the reset cannot share a number with a new
    // message.
    answers_.clear();
}

}  // namespace services
