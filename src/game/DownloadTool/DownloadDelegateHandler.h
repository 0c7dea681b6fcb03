#pragma once
// The receiver of one transfer's events: learns the package size from the reply, follows the file
// as it grows and marks the item finished when the transfer ends whole.
#include <memory>
#include <string>

#include "platform/http/Download.h"

class OneDownloadItem;

class DownloadDelegateHandler : public std::enable_shared_from_this<DownloadDelegateHandler> {
public:
    explicit DownloadDelegateHandler(std::shared_ptr<OneDownloadItem> item) : myItem(std::move(item)) {}
    ~DownloadDelegateHandler();

    std::shared_ptr<OneDownloadItem> myItem;

    // The three transfer events, on the main loop.
    void didReceiveResponse(const http::DownloadResponse& response);
    void didReceiveData();
    void didCompleteWithError(const std::string& error);

    http::Downloader::Events events();

private:
    bool replyGaveLength_ = false;
};
