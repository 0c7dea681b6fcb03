/*
 * Records share and payment requests and plays back the answer the person gives. A send method
 * passes its title to handOver, which asks through OutsideApps, stores the result in answers_
 * under a new number and returns to the app on a URL holding that number. handleOpenURL trades the
 * number for the stored answer and passes it to the delegate. registerApp has to come first,
 * because an empty app id makes both sends and handleOpenURL return false.
 */
#include "platform/services/WeChat.h"

#include "platform/services/OutsideApps.h"

namespace services {

WeChat& WeChat::shared() {
    static WeChat* w = new WeChat();
    return *w;
}

bool WeChat::registerApp(const std::string& appId) {
    appId_ = appId;
    return !appId_.empty();
}

bool WeChat::sendReq(const WeChatSendRequest& request) {
    if (!isRegistered() || !installed_) return false;
    sent_.push_back(request);
    handOver(WeChatResponse::Kind::SendMessage, request.scene == 1 ? "微信朋友圈分享" : "微信好友分享");
    return true;
}

bool WeChat::sendPay(const WeChatPayRequest&) {
    if (!isRegistered() || !installed_) return false;
    ++pays_;
    handOver(WeChatResponse::Kind::Pay, "微信支付");
    return true;
}

void WeChat::handOver(WeChatResponse::Kind kind, const std::string& title) {
    std::uint64_t ticket = nextTicket_++;
    std::string scheme = appId_;
    OutsideApps::ask("wechat", title, [this, kind, ticket, scheme](Outcome o) {
        WeChatResponse r;
        r.kind = kind;
        r.errCode = o == Outcome::Success ? 0 : o == Outcome::Cancel ? kCancelled : kFailed;
        answers_[ticket] = r;
        OutsideApps::returnToApp(scheme + "://resp?id=" + std::to_string(ticket));
    });
}

bool WeChat::handleOpenURL(const std::string& url, WeChatDelegate* delegate) {
    if (appId_.empty() || url.rfind(appId_ + "://", 0) != 0) return false;
    auto ticket = returnTicket(url);
    if (!ticket) return false;
    auto it = answers_.find(*ticket);
    if (it == answers_.end()) return false;
    WeChatResponse r = it->second;
    // The answer is removed before the delegate runs, so the same URL opened twice gets false the
    // second time.
    answers_.erase(it);
    if (delegate) delegate->onResp(r);
    return true;
}

void WeChat::reset() {
    appId_.clear();
    installed_ = true;
    supportsApi_ = true;
    sent_.clear();
    pays_ = 0;
    answers_.clear();
}

}  // namespace services
