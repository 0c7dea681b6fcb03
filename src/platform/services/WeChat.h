#pragma once
// The WeChat client as this machine has it: a stand-in that records what the app hands over and
// answers, through OutsideApps, the way the real client would (a URL on the WeChat app id's scheme,
// which the app passes back to handleOpenURL). The app id comes from the caller (the settings).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace services {

// A web-page message with a title, a description and a JPEG thumbnail.
struct WeChatMessage {
    std::string title;
    std::string description;
    std::string thumbData;
    std::string webpageUrl;
    std::string imageData;  // an image message: the picture's encoded bytes (no web page then)
};

struct WeChatSendRequest {
    bool bText = false;
    std::string text;
    WeChatMessage message;
    int scene = 0;  // 0 a chat, 1 the timeline
};

struct WeChatPayRequest {
    std::string partnerId, prepayId, nonceStr, package, sign;
    std::uint32_t timeStamp = 0;
};

struct WeChatResponse {
    enum class Kind { SendMessage, Pay, Other } kind = Kind::Other;
    int errCode = 0;  // 0 done, -2 cancelled by the person, -1 failed
    std::string errStr;
};

class WeChatDelegate {
public:
    virtual ~WeChatDelegate() = default;
    virtual void onResp(const WeChatResponse& response) = 0;
};

class WeChat {
public:
    static constexpr int kCancelled = -2;
    static constexpr int kFailed = -1;

    static WeChat& shared();

    bool registerApp(const std::string& appId);
    bool isRegistered() const { return !appId_.empty(); }
    bool isWXAppInstalled() const { return installed_; }
    bool isWXAppSupportApi() const { return installed_ && supportsApi_; }

    // False when nothing was handed over (not registered or not installed).
    bool sendReq(const WeChatSendRequest& request);
    bool sendPay(const WeChatPayRequest& request);
    // A URL on the app id's scheme carrying an answer: the delegate gets it; false for anything else.
    bool handleOpenURL(const std::string& url, WeChatDelegate* delegate);

    // Tests and the settings: whether the WeChat app is on the device.
    void setInstalled(bool installed) { installed_ = installed; }
    void setSupportsApi(bool supports) { supportsApi_ = supports; }
    const std::vector<WeChatSendRequest>& sent() const { return sent_; }
    int paysSent() const { return pays_; }
    void reset();

private:
    WeChat() = default;
    void handOver(WeChatResponse::Kind kind, const std::string& title);
    std::string appId_;
    bool installed_ = true;
    bool supportsApi_ = true;
    std::vector<WeChatSendRequest> sent_;
    int pays_ = 0;
    std::map<std::uint64_t, WeChatResponse> answers_;
    std::uint64_t nextTicket_ = 1;
};

}  // namespace services
