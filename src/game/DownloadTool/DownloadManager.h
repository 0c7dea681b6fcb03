#pragma once
// The download engine: one shared list of package downloads, at most two transfers started by the
// queue, the list saved to Caches/allItemArray.data after every change, progress and completion
// told to the screen that asked last. Everything runs on the main loop.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/DownloadTool/OneDownloadItem.h"
#include "platform/foundation/Json.h"

namespace http { class LocalHttpServer; }

class DownloadManager : public std::enable_shared_from_this<DownloadManager> {
public:
    using ItemPtr = std::shared_ptr<OneDownloadItem>;
    using ProgressBlock = std::function<void(const std::vector<ItemPtr>&)>;
    using CompleteBlock = std::function<void(const ItemPtr&)>;

    // The shared instance, created by its first user.
    static std::shared_ptr<DownloadManager> manager();
    // Whether the shared instance exists yet (nothing creates it at start-up).
    static bool exists();
    // Tests: stops every transfer and the server and forgets the instance.
    static void resetShared();

    std::vector<ItemPtr> allItemArray;

    void addDownloadTaskWithUrl(const std::optional<std::string>& url, const std::optional<std::string>& plistUrl,
                                const std::optional<std::string>& gameName, const std::optional<std::string>& gameId,
                                const std::optional<std::string>& type, const std::optional<std::string>& headURL);
    void startDownload(const ItemPtr& item);
    void pauseDownload(const ItemPtr& item);
    void removeItem(const ItemPtr& item);
    void updateModel(const ItemPtr& item, std::uint64_t status);
    void updateProcessList();
    int nowDowningNum() const;
    void changeDownloadStatusToDelete();
    void changeDownloadStatusToDown();
    void callbackDownloadComplete(const ItemPtr& item);
    void progressBlock(ProgressBlock block) { progressBlock_ = std::move(block); }
    void completeBlock(CompleteBlock block) { completeBlock_ = std::move(block); }

    void saveArchiverAndUpdateUI();
    std::vector<ItemPtr> loadFromUnarchiver();
    static std::filesystem::path getAllItemArrayPath();
    static std::filesystem::path getFilePath(const std::string& name);
    static std::int64_t getAlreadyDownloadLength(const std::string& name);
    static void deleteFile(const std::string& name);
    ItemPtr itemForGameId(const std::string& gameId) const;

    // The local package server and the install step.
    std::shared_ptr<http::LocalHttpServer> httpServer();
    void restart();
    // When the item's manifest was asked for another port than the one served now, it is asked
    // again for the live port before the link is opened.
    void installIpaWithDownloadItem(const ItemPtr& item);

    // The archive: the list as JSON, and back. Items whose saved name is not "<digits>.ipa" are
    // dropped; nullopt when the text is not an archive at all.
    static std::string encodeArchive(const std::vector<ItemPtr>& items);
    static std::optional<std::vector<ItemPtr>> decodeArchive(const std::string& text);

    ~DownloadManager();

private:
    DownloadManager() = default;
    void startServer(int port);
    void openInstallLink(const ItemPtr& item);
    void refreshServable();

    ProgressBlock progressBlock_;
    CompleteBlock completeBlock_;
    std::shared_ptr<http::LocalHttpServer> server_;
    bool serverMade_ = false;
};
