#pragma once
// The usage-analytics client stand-in: started with the app key (from the settings; never logged)
// and the channel id; records events in memory.
#include <string>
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
    const std::vector<std::string>& events() const { return events_; }

    void reset();

private:
    Analytics() = default;
    bool logEnabled_ = false;
    bool started_ = false;
    std::string appKey_;
    std::string channel_;
    std::vector<std::string> events_;
};

}  // namespace services
