/*
 * Hands payments to another app and routes the outcome back to the paying call. payOrder files the
 * callback under a new ticket, and once the outcome is known it files the answer under the same
 * ticket. processOrderWithPaymentResult then matches the two by the ticket in the return URL, and
 * each answer is used once.
 */
#include "platform/services/Alipay.h"

#include "platform/services/OutsideApps.h"

namespace services {

Alipay& Alipay::shared() {
    static Alipay* a = new Alipay();
    return *a;
}

void Alipay::payOrder(const std::string& orderString, const std::string& fromScheme, Callback callback) {
    (void)orderString;  // signed by the server; nothing here reads or logs it
    ++orders_;
    std::uint64_t ticket = nextTicket_++;
    if (callback) waiting_[ticket] = std::move(callback);
    OutsideApps::ask("alipay", "支付宝支付", [this, ticket, fromScheme](Outcome o) {
        Json result = {{"resultStatus", o == Outcome::Success ? "9000" : o == Outcome::Cancel ? "6001" : "4000"},
                       {"memo", ""},
                       {"result", ""}};
        // Stored before the return to the app, because the URL carries just the ticket and the
        // result is looked up by it.
        answers_[ticket] = result;
        if (fromScheme.empty() || !OutsideApps::returnToApp(fromScheme + "://safepay/?id=" + std::to_string(ticket))) {
            // No way back into the app: the client reports straight to the paying call.
            auto it = waiting_.find(ticket);
            answers_.erase(ticket);
            if (it != waiting_.end()) {
                auto cb = std::move(it->second);
                waiting_.erase(it);
                cb(result);
            }
        }
    });
}

void Alipay::processOrderWithPaymentResult(const std::string& url, Callback standby) {
    auto ticket = returnTicket(url);
    if (!ticket) return;
    auto answer = answers_.find(*ticket);
    if (answer == answers_.end()) return;
    Json result = answer->second;
    answers_.erase(answer);
    auto it = waiting_.find(*ticket);
    if (it != waiting_.end()) {
        // Taken out of the map before it runs, so the callback may start another payment or call
        // reset.
        auto cb = std::move(it->second);
        waiting_.erase(it);
        cb(result);
    } else if (standby) {
        standby(result);
    }
}

// nextTicket_ keeps counting, so a URL from before the reset cannot match a later order.
void Alipay::reset() {
    orders_ = 0;
    waiting_.clear();
    answers_.clear();
}

}  // namespace services
