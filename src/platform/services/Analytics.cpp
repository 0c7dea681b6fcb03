/*
 * Records usage events in memory once started. start succeeds only with an app key set, and both
 * event calls drop whatever comes earlier, so the key, channel and log switch belong before it.
 */
#include "platform/services/Analytics.h"

#include "platform/foundation/Log.h"

namespace services {

Analytics& Analytics::shared() {
    static Analytics* a = new Analytics();
    return *a;
}

void Analytics::start() {
    if (appKey_.empty()) {
        foundation::log("analytics not started: no app key");
        return;
    }
    started_ = true;
    if (logEnabled_) foundation::log("analytics started, channel " + channel_);
}

void Analytics::event(const std::string& eventId) {
    if (!started_) return;
    events_.push_back(eventId);
    if (logEnabled_) foundation::log("analytics event " + eventId);
}

void Analytics::event(const std::string& eventId, const std::string& label) {
    if (!started_) return;
    events_.push_back(eventId);
    labelled_.emplace_back(eventId, label);
    if (logEnabled_) foundation::log("analytics event " + eventId + " " + label);
}

// Also clears the key, so recording resumes only after setAppKey and start are called again.
void Analytics::reset() {
    logEnabled_ = started_ = false;
    appKey_.clear();
    channel_.clear();
    events_.clear();
    labelled_.clear();
}

}  // namespace services
