#pragma once
// The Alipay client stand-in: pays a server-signed order string and answers with a result
// dictionary {resultStatus: "9000" paid, "6001" cancelled, "4000" failed}. The answer returns as a
// URL "<own scheme>://safepay/?id=N"; the app hands it to processOrderWithPaymentResult, which calls
// the paying call's callback, or the stand-by callback when that call no longer waits.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "platform/foundation/Json.h"

namespace services {

class Alipay {
public:
    using Callback = std::function<void(const Json& resultDic)>;

    static Alipay& shared();

    void payOrder(const std::string& orderString, const std::string& fromScheme, Callback callback);
    void processOrderWithPaymentResult(const std::string& url, Callback standby);

    // Tests: how many orders were handed over, and forgetting the waiting calls (a paying screen gone).
    int ordersSent() const { return orders_; }
    void dropWaitingCallbacks() { waiting_.clear(); }
    void reset();


private:
    Alipay() = default;
    int orders_ = 0;
    std::map<std::uint64_t, Callback> waiting_;
    std::map<std::uint64_t, Json> answers_;
    std::uint64_t nextTicket_ = 1;
};

}  // namespace services
