#pragma once
// The usage-analytics client stand-in: started with the app key (from the settings; never logged)
// and the channel id; records events in memory.
#include <string>
#include <utility>
#include <vector>

namespace services {

class Analytics {
public:
    static Analytics& shared();

    void setLogEnabled(bool enabled) { logEnabled_ = enabled; }
    bool logEnabled() const { return logEnabled_; }
    void setAppKey(const std::string& key) { appKey_ = key; }
    void setChannelId(const std::string& channel) { channel_ = channel; }
    const std::string& channelId() const { return channel_; }
    // Needs an app key.
    void start();
    bool isStarted() const { return started_; }

    void event(const std::string& eventId);
    // An event with a label; events() lists its id, labelledEvents() the pair.
    void event(const std::string& eventId, const std::string& label);
    const std::vector<std::string>& events() const { return events_; }
    const std::vector<std::pair<std::string, std::string>>& labelledEvents() const { return labelled_; }

    void reset();

private:
    Analytics() = default;
    bool logEnabled_ = false;
    bool started_ = false;
    std::string appKey_;
    std::string channel_;
    std::vector<std::string> events_;
    std::vector<std::pair<std::string, std::string>> labelled_;
};

}  // namespace services
