/*
 * Holds the push client's state in one shared object and plays the server's part in memory.
 * start() stores the app id and the delegate, then registration runs through OutsideApps or the
 * main loop and hands a new client id to deliverClientId(). Payloads and feedback are refused
 * until the client has started.
 */
#include "platform/services/PushClient.h"

#include <random>

#include "platform/foundation/Log.h"
#include "platform/foundation/MainLoop.h"
#include "platform/services/OutsideApps.h"

namespace services {

PushClient& PushClient::shared() {
    static PushClient* p = new PushClient();
    return *p;
}

void PushClient::start(const std::string& appId, const std::string& appKey, const std::string& appSecret,
                       std::weak_ptr<PushDelegate> delegate) {
    if (appId.empty() || appKey.empty() || appSecret.empty()) {
        foundation::log("push client not started: its settings are missing");
        return;
    }
    started_ = true;
    appId_ = appId;
    delegate_ = std::move(delegate);
    unsigned gen = ++generation_;
    auto registered = [this, gen] {
        // Drops a registration that is out of date: after two quick starts from generation 0, the
        // first carries 1 and the second 2, so only the second goes on. An id already delivered is
        // not replaced either.
        if (gen != generation_ || !clientId_.empty()) return;
        std::random_device rd;
        static const char* hex = "0123456789abcdef";
        std::string id;
        for (int i = 0; i < 32; ++i) id += hex[rd() % 16];
        deliverClientId(id);
    };
    // Where someone answers for the push server (a scripted answer, the window's sheet when it asks
    // everything), the registration can also fail; otherwise it succeeds on a later loop turn.
    if (OutsideApps::willAnswer("push")) {
        OutsideApps::ask("push", "推送服务注册", [registered](Outcome o) {
            if (o == Outcome::Success) registered();
            else foundation::log(std::string("push client not registered: ") + outcomeName(o));
        });
        return;
    }
    foundation::MainLoop::main().post(registered);
}

bool PushClient::sendFeedbackMessage(int actionId, const std::string& taskId, const std::string& msgId) {
    if (!started_) return false;
    feedbacks_.push_back({actionId, taskId, msgId});
    return true;
}

void PushClient::deliverClientId(const std::string& clientId) {
    clientId_ = clientId;
    // The id is stored even when the delegate is gone; lock() keeps a living one alive during the
    // call.
    if (auto d = delegate_.lock()) d->onRegisterClient(clientId);
}

bool PushClient::deliverPayload(const std::string& payload, const std::string& taskId, const std::string& msgId,
                                bool offline) {
    if (!started_) return false;
    auto d = delegate_.lock();
    if (!d) return false;
    d->onReceivePayload(payload, taskId, msgId, offline, appId_);
    return true;
}

void PushClient::reset() {
    started_ = background_ = location_ = locationVerify_ = false;
    appId_.clear();
    delegate_.reset();
    deviceToken_.clear();
    badge_ = 0;
    feedbacks_.clear();
    clientId_.clear();
    // Raised rather than zeroed, so a registration still waiting from before the reset cannot
    // match a later start.
    ++generation_;
}

}  // namespace services
