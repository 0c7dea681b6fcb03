#pragma once
// One package download: the game it belongs to, its URLs, its byte counts and its status. It builds
// and runs its own transfer and resumes a partial file with a Range header.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/http/Download.h"

class DownloadDelegateHandler;

class OneDownloadItem : public std::enable_shared_from_this<OneDownloadItem> {
public:
    // downloadStatus
    static constexpr std::uint64_t kDownloading = 0;
    static constexpr std::uint64_t kWaiting = 1;
    static constexpr std::uint64_t kPaused = 2;
    static constexpr std::uint64_t kFinished = 3;

    std::string saveName;
    std::string gameName;
    std::optional<std::string> headURL;
    std::string type;
    std::string gameId;
    std::string urlString;
    std::string plistUrl;
    std::int64_t taskProgress = 0;
    std::optional<std::string> taskSpeed;
    std::string taskSize;
    bool isFinish = false;
    std::int64_t currentBytesWritten = 0;
    std::int64_t totalBytesWritten = 0;
    std::optional<double> taskDate;   // seconds since 1970
    std::uint64_t downloadStatus = 0;
    std::int32_t deleteState = 0;
    // The local server's port the manifest was asked for (the port travels with the game-detail
    // request and the manifest names it); 0 when not known (lists kept before it was recorded).
    std::uint16_t localPort = 0;

    OneDownloadItem() = default;
    ~OneDownloadItem();
    static std::shared_ptr<OneDownloadItem> initWithUrl(const std::string& url, const std::string& plistUrl,
                                                        const std::string& gameName, const std::string& gameId,
                                                        const std::string& type,
                                                        const std::optional<std::string>& headURL);

    // Starts or resumes the transfer, whatever the number of running ones.
    void startModelDownload();
    // Stops the transfer and marks the item paused, with a save.
    void pauseModelDownload();
    void initTask();
    bool hasTask() const { return task_ != 0; }

    // Only a game id of ASCII digits with the type "ipa" names a package file.
    static bool validName(const std::string& gameId, const std::string& type);

private:
    friend class DownloadDelegateHandler;
    friend class DownloadManager;
    // The running transfer (0: none) and the receiver of its events; dropped at a pause, an error
    // or the end.
    http::Downloader::Id task_ = 0;
    std::shared_ptr<DownloadDelegateHandler> handler_;
    void dropTask();
};
