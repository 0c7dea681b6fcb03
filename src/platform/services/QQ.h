#pragma once
// The QQ client stand-in: a share panel registers the QQ app id for as long as it lives, sends a
// news message (to a friend, or to QQ zone with control flag 1) and gets the send result code at
// once; the later answer comes back as a URL on "tencent<app id>", handed to handleOpenURL.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace services {

struct QQNewsObject {
    std::string url;
    std::string title;
    std::string description;
    std::string previewImageURL;
    std::uint64_t cflag = 0;  // 1: open the QQ zone share at once
};

// A picture to share: its encoded bytes, also as the preview.
struct QQImageObject {
    std::string data;
    std::string previewImageData;
    std::string title;
    std::string description;
    std::uint64_t cflag = 0;  // 2: to a QQ friend only
};

struct QQResponse {
    static constexpr int kSendMessage = 2;
    int type = 0;
    std::string result;  // "0" done, "-4" cancelled, "-1" failed
};

class QQDelegate {
public:
    virtual ~QQDelegate() = default;
    virtual void onResp(const QQResponse& response) = 0;
};

class QQ {
public:
    // Send result codes.
    static constexpr int kSendFailed = -1;
    static constexpr int kSent = 0;
    static constexpr int kNotInstalled = 1;
    static constexpr int kApiNotSupported = 2;
    static constexpr int kParamError = 3;
    static constexpr int kNotRegistered = 6;

    static QQ& shared();

    // Held by the sharer; the registration ends when the last holder lets it go.
    std::shared_ptr<void> registerApp(const std::string& appId);
    bool isRegistered() const { return !registration_.expired(); }

    int sendReq(const QQNewsObject& news);
    // A picture to a QQ friend, or to QQ zone.
    int sendImage(const QQImageObject& image);
    int sendImageToQZone(const QQImageObject& image);
    bool handleOpenURL(const std::string& url, QQDelegate* delegate);

    // Tests: whether the QQ app is there, and a forced send result.
    void setInstalled(bool installed) { installed_ = installed; }
    void setNextSendResult(std::optional<int> code) { forced_ = code; }
    const std::vector<QQNewsObject>& sent() const { return sent_; }
    // The pictures sent, each with whether it went to QQ zone.
    const std::vector<std::pair<QQImageObject, bool>>& sentImages() const { return sentImages_; }
    void reset();

private:
    QQ() = default;
    std::string appId_;
    std::weak_ptr<void> registration_;
    bool installed_ = true;
    std::optional<int> forced_;
    std::vector<QQNewsObject> sent_;
    std::vector<std::pair<QQImageObject, bool>> sentImages_;  // with whether it went to QQ zone
    int send(bool hasPayload, bool zone, const std::function<void()>& keep);
    std::map<std::uint64_t, QQResponse> answers_;
    std::uint64_t nextTicket_ = 1;
};

}  // namespace services
