/*
 * Turns the events of one transfer into the item's sizes and status and reports them to the
 * download manager. The response comes first and sets the expected total, data events then re-read
 * the file's length, and the end event compares the two. A transfer that fails or falls short
 * becomes a pause, a whole one is marked finished.
 */
#include "game/DownloadTool/DownloadDelegateHandler.h"

#include "game/DownloadTool/DownloadManager.h"
#include "game/DownloadTool/OneDownloadItem.h"
#include "platform/foundation/Log.h"
#include "shell/ToolClass.h"

namespace {
const char* const kRefusedMessage = "下载错误，请删除下载进程并重新下载";
}  // namespace

DownloadDelegateHandler::~DownloadDelegateHandler() { foundation::log("---DownloadDelegateHandler---dealloc"); }

http::Downloader::Events DownloadDelegateHandler::events() {
    // Weak: a dropped transfer's handler goes with the item's reference.
    std::weak_ptr<DownloadDelegateHandler> weak = shared_from_this();
    http::Downloader::Events ev;
    ev.response = [weak](const http::DownloadResponse& r) {
        if (auto self = weak.lock()) self->didReceiveResponse(r);
    };
    ev.progress = [weak] {
        if (auto self = weak.lock()) self->didReceiveData();
    };
    ev.end = [weak](const std::string& error) {
        if (auto self = weak.lock()) self->didCompleteWithError(error);
    };
    return ev;
}

void DownloadDelegateHandler::didReceiveResponse(const http::DownloadResponse& r) {
    auto item = myItem;
    // A negative length means the reply gave none; the end event then cannot check the size.
    replyGaveLength_ = r.contentLength >= 0;
    // On a resume the reply counts only the rest: 600 to come plus 400 on disk makes 1000.
    item->totalBytesWritten = (r.contentLength > 0 ? r.contentLength : 0) + r.fileLength;
    item->currentBytesWritten = r.fileLength;
    item->taskSpeed.reset();
    DownloadManager::manager()->updateModel(item, OneDownloadItem::kDownloading);
}

void DownloadDelegateHandler::didReceiveData() {
    auto item = myItem;
    item->currentBytesWritten = DownloadManager::getAlreadyDownloadLength(item->saveName);
    item->taskProgress = item->totalBytesWritten ? item->currentBytesWritten / item->totalBytesWritten : 0;
    // In edit mode a late data event must not turn a paused item back into a running one; the byte
    // counts are still updated.
    if (item->deleteState != 0 && item->downloadStatus != OneDownloadItem::kDownloading) return;
    DownloadManager::manager()->updateModel(item, OneDownloadItem::kDownloading);
}

void DownloadDelegateHandler::didCompleteWithError(const std::string& error) {
    auto item = myItem;
    auto self = shared_from_this();  // the item lets go of its handler below
    auto manager = DownloadManager::manager();
    item->currentBytesWritten = DownloadManager::getAlreadyDownloadLength(item->saveName);
    std::string why = error;
    // An end without an error can still be short: 900 of 1000 bytes becomes "length 900 of 1000"
    // and is handled as a failure.
    if (why.empty() && replyGaveLength_ && item->currentBytesWritten != item->totalBytesWritten) {
        why = "length " + std::to_string(item->currentBytesWritten) + " of " + std::to_string(item->totalBytesWritten);
    }
    // Dropped for both outcomes, before the manager hears of the new status.
    item->dropTask();
    if (!why.empty()) {
        // Kept as a pause: the bytes stay and a continue resumes from the file's length.
        foundation::logf("下载出错-----%s", why.c_str());
        manager->updateModel(item, OneDownloadItem::kPaused);
        manager->updateProcessList();
        // A package the server will not give (gone, moved) cannot be resumed: say so, at every try.
        if (http::isRefusedDownloadReply(error)) ToolClass::showMessage(kRefusedMessage);
        return;
    }
    foundation::log("下载完成-----没有错误");
    // The status is set first, so the completion callback already sees a finished item.
    manager->updateModel(item, OneDownloadItem::kFinished);
    manager->callbackDownloadComplete(item);
}
