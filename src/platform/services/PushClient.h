#pragma once
// The push-notification client stand-in. The app starts it with the push app id, key and secret
// (from the settings; never logged), hands it the device token and the badge, and acknowledges each
// payload with a feedback action. What the push server would do is done by deliverClientId() and
// deliverPayload(): tests and the headless runner call them; on start the client registers itself
// with a fresh client id, as the real one does once it reaches its server (a scripted "push" answer,
// or the window's sheet with "ask_all_outside_answers" on, can make it fail instead).
#include <memory>
#include <string>
#include <vector>

namespace services {

class PushDelegate {
public:
    virtual ~PushDelegate() = default;
    virtual void onRegisterClient(const std::string& clientId) { (void)clientId; }
    virtual void onReceivePayload(const std::string& payload, const std::string& taskId, const std::string& msgId,
                                  bool offline, const std::string& appId) {
        (void)payload, (void)taskId, (void)msgId, (void)offline, (void)appId;
    }
    virtual void onSendMessage(const std::string& messageId, int result) { (void)messageId, (void)result; }
};

class PushClient {
public:
    struct Feedback {
        int actionId = 0;
        std::string taskId;
        std::string msgId;
    };

    static PushClient& shared();

    // Starts when all three values are given; the client id follows on a later loop turn.
    void start(const std::string& appId, const std::string& appKey, const std::string& appSecret,
               std::weak_ptr<PushDelegate> delegate);
    bool isStarted() const { return started_; }
    void runBackgroundEnable(bool enable) { background_ = enable; }
    bool backgroundEnabled() const { return background_; }
    void lbsLocationEnable(bool enable, bool userVerify) { location_ = enable, locationVerify_ = userVerify; }
    bool locationEnabled() const { return location_ && locationVerify_; }

    void registerDeviceToken(const std::string& hexToken) { deviceToken_ = hexToken; }
    const std::string& deviceToken() const { return deviceToken_; }
    void setBadge(int badge) { badge_ = badge; }
    int badge() const { return badge_; }
    bool sendFeedbackMessage(int actionId, const std::string& taskId, const std::string& msgId);
    const std::vector<Feedback>& feedbacks() const { return feedbacks_; }
    const std::string& clientId() const { return clientId_; }

    // The push server's side.
    void deliverClientId(const std::string& clientId);
    // False when the client is not started or nobody listens.
    bool deliverPayload(const std::string& payload, const std::string& taskId, const std::string& msgId,
                        bool offline = false);

    void reset();

private:
    PushClient() = default;
    bool started_ = false;
    bool background_ = false;
    bool location_ = false;
    bool locationVerify_ = false;
    std::string appId_;
    std::weak_ptr<PushDelegate> delegate_;
    std::string deviceToken_;
    int badge_ = 0;
    std::vector<Feedback> feedbacks_;
    std::string clientId_;
    unsigned generation_ = 0;
};

}  // namespace services
