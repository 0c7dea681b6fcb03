/*
 * Holds the state of one download and drives its transfer, while the manager decides when it may
 * run. Starting compares the file on disk with the recorded byte total, then either finishes at
 * once, discards the file or hands its length to the downloader as the offset. The handler
 * receives the transfer's events and is kept exactly as long as the task.
 */
#include "game/DownloadTool/OneDownloadItem.h"

#include "game/DownloadTool/DownloadDelegateHandler.h"
#include "game/DownloadTool/DownloadManager.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainLoop.h"

OneDownloadItem::~OneDownloadItem() {
    if (task_) http::Downloader::shared().cancel(task_);
    foundation::log("---OneDownloadItem---dealloc");
}

std::shared_ptr<OneDownloadItem> OneDownloadItem::initWithUrl(const std::string& url, const std::string& plistUrl,
                                                              const std::string& gameName, const std::string& gameId,
                                                              const std::string& type,
                                                              const std::optional<std::string>& headURL) {
    auto item = std::make_shared<OneDownloadItem>();
    item->urlString = url;
    item->plistUrl = plistUrl;
    item->gameName = gameName;
    item->gameId = gameId;
    item->type = type;
    item->headURL = headURL;
    item->taskProgress = 0;
    item->isFinish = false;
    item->currentBytesWritten = 0;
    item->totalBytesWritten = 0;
    item->taskDate = foundation::MainLoop::main().wallTime();
    item->taskSpeed = "0kb/s";
    item->taskSize = "0M";
    item->saveName = gameId + "." + type;
    item->deleteState = 0;
    item->downloadStatus = kDownloading;
    return item;
}

bool OneDownloadItem::validName(const std::string& gameId, const std::string& type) {
    if (type != "ipa" || gameId.empty() || gameId.size() > 20) return false;
    for (char c : gameId) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

void OneDownloadItem::startModelDownload() {
    auto manager = DownloadManager::manager();
    auto self = shared_from_this();
    std::int64_t length = DownloadManager::getAlreadyDownloadLength(saveName);
    // With 500 bytes recorded, a file of 500 is finished, one of 300 is continued, and one of 800
    // cannot be a part of it and is removed. A new item has 0 recorded, so a leftover file is
    // removed too.
    if (length != 0 && length == totalBytesWritten) {
        foundation::log("finish");
        manager->updateModel(self, kFinished);
        return;
    }
    if (totalBytesWritten < length && !task_) {
        std::error_code ec;
        std::filesystem::remove(DownloadManager::getFilePath(saveName), ec);
        if (ec) {
            foundation::log("创建任务失败请重新开始");
            // The status is left untouched, so a waiting item stays waiting and takes no queue
            // place.
            return;
        }
    }
    manager->updateModel(self, kDownloading);
    if (!task_) initTask();
}

// The length is measured again because startModelDownload may just have removed the file, in which
// case the transfer begins at 0.
void OneDownloadItem::initTask() {
    std::int64_t length = DownloadManager::getAlreadyDownloadLength(saveName);
    handler_ = std::make_shared<DownloadDelegateHandler>(shared_from_this());
    task_ = http::Downloader::shared().start(urlString, DownloadManager::getFilePath(saveName), length,
                                             handler_->events());
}

void OneDownloadItem::dropTask() {
    if (task_) http::Downloader::shared().cancel(task_);
    task_ = 0;
    // The handler holds the item: let the cycle go.
    handler_.reset();
}

void OneDownloadItem::pauseModelDownload() {
    dropTask();
    DownloadManager::manager()->updateModel(shared_from_this(), kPaused);
}
