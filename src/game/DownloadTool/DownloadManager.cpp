/*
 * Queues package downloads, keeps their list across launches and serves finished packages from a
 * local HTTP server. A new item is saved, marked waiting and picked up by updateProcessList, which
 * starts items while fewer than two are marked downloading. Items report status changes through
 * updateModel, whose save also renews the set of files the server may hand out and posts the list
 * to the progress block. Installing opens a manifest link, and the manifest has to name the port
 * the server is on now.
 */
#include "game/DownloadTool/DownloadManager.h"

#include <random>
#include <set>

#include "data/TempData.h"
#include "game/DownloadTool/LocalPortRule.h"
#include "net/ReplyCheck.h"
#include "net/ServerController.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainLoop.h"
#include "platform/foundation/Paths.h"
#include "platform/http/LocalHttpServer.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "shell/ToolClass.h"

namespace {

std::shared_ptr<DownloadManager>& sharedSlot() {
    static std::shared_ptr<DownloadManager> slot;
    return slot;
}

bool isWebURL(const std::string& url) {
    auto starts = [&](const char* p) {
        std::string prefix(p);
        if (url.size() <= prefix.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        }
        return true;
    };
    return starts("http://") || starts("https://");
}

}  // namespace

std::shared_ptr<DownloadManager> DownloadManager::manager() {
    auto& slot = sharedSlot();
    if (slot) return slot;
    // The slot is filled before anything else runs: startServer may call shared_from_this, which
    // needs an owning shared_ptr, and a nested manager() call must find this instance.
    slot.reset(new DownloadManager());
    slot->httpServer();
    slot->allItemArray = slot->loadFromUnarchiver();
    // Linux has no background grant to ask for: transfers run while the process does.
    for (auto& item : slot->allItemArray) {
        // A saved downloading or waiting status has no task behind it after a launch. Two items
        // left as downloading would fill both queue places with nothing running.
        if (item->downloadStatus != OneDownloadItem::kFinished) item->downloadStatus = OneDownloadItem::kPaused;
    }
    // The server was started before the list was loaded, so it knows of no finished packages yet.
    slot->refreshServable();
    return slot;
}

bool DownloadManager::exists() { return sharedSlot() != nullptr; }

void DownloadManager::resetShared() {
    auto& slot = sharedSlot();
    if (!slot) return;
    auto old = slot;
    // The local old keeps the manager alive until the end. Items are stopped with dropTask because
    // pauseModelDownload calls manager(), which would build a new instance now that the slot is
    // empty.
    slot.reset();
    for (auto& item : old->allItemArray) item->dropTask();
    old->progressBlock_ = nullptr;
    old->completeBlock_ = nullptr;
    if (old->server_) old->server_->stop();
}

DownloadManager::~DownloadManager() = default;

void DownloadManager::addDownloadTaskWithUrl(const std::optional<std::string>& url,
                                             const std::optional<std::string>& plistUrl,
                                             const std::optional<std::string>& gameName,
                                             const std::optional<std::string>& gameId,
                                             const std::optional<std::string>& type,
                                             const std::optional<std::string>& headURL) {
    // A name that is not "<digits>.ipa" or a package that is not on the web is refused as missing:
    // the name becomes a path in Caches and the URL goes to the transfer as it is.
    if (!url || !plistUrl || !gameName || !gameId || !type || !OneDownloadItem::validName(*gameId, *type) ||
        !isWebURL(*url)) {
        foundation::log("-----格式无效------");
        return;
    }
    for (auto& item : allItemArray) {
        if (item->urlString == *url) {
            foundation::log("任务重复");
            return;
        }
    }
    auto item = OneDownloadItem::initWithUrl(*url, *plistUrl, *gameName, *gameId, *type, headURL);
    item->localPort = TempData::getLocalPortNum();
    allItemArray.push_back(item);
    // Saved at once, so a waiting item is not lost with the process.
    saveArchiverAndUpdateUI();
    startDownload(item);
}

// initWithUrl leaves a new item marked downloading. It must become waiting before the queue is
// counted, or it would take up a place itself and not be considered for a start.
void DownloadManager::startDownload(const ItemPtr& item) {
    item->downloadStatus = OneDownloadItem::kWaiting;
    updateProcessList();
}

void DownloadManager::pauseDownload(const ItemPtr& item) {
    item->downloadStatus = OneDownloadItem::kPaused;
    item->pauseModelDownload();
    updateProcessList();
}

// The order matters: the transfer is cancelled before its file is deleted, and the closing save
// writes the shortened list and withdraws the name from the server.
void DownloadManager::removeItem(const ItemPtr& item) {
    pauseDownload(item);
    std::erase(allItemArray, item);
    deleteFile(item->saveName);
    saveArchiverAndUpdateUI();
}

void DownloadManager::updateModel(const ItemPtr& item, std::uint64_t status) {
    item->downloadStatus = status;
    saveArchiverAndUpdateUI();
}

// Pauses come first so that the places they free can go to waiting items in the second pass.
void DownloadManager::updateProcessList() {
    auto items = allItemArray;  // a start may save, and a callback may change the list
    for (auto& item : items) {
        if (item->downloadStatus == OneDownloadItem::kPaused) item->pauseModelDownload();
    }
    for (auto& item : items) {
        // The count is taken afresh for each item because a start changes it. With one item
        // downloading and three waiting, the first start raises it from 1 to 2 and the other two
        // stay waiting. An item found complete on disk turns finished instead and leaves the place
        // to the next.
        if (item->downloadStatus == OneDownloadItem::kWaiting && nowDowningNum() <= 1) item->startModelDownload();
    }
}

int DownloadManager::nowDowningNum() const {
    int n = 0;
    for (auto& item : allItemArray) n += item->downloadStatus == OneDownloadItem::kDownloading;
    return n;
}

void DownloadManager::changeDownloadStatusToDelete() {
    for (auto& item : allItemArray) item->deleteState = 1;
    updateProcessList();
}

void DownloadManager::changeDownloadStatusToDown() {
    for (auto& item : allItemArray) item->deleteState = 0;
    updateProcessList();
}

// The work is posted to the main loop, where the queue moves on before the screen is told. The
// weak pointer lets a reset manager go, while the item is held so the block gets it even after a
// removal.
void DownloadManager::callbackDownloadComplete(const ItemPtr& item) {
    std::weak_ptr<DownloadManager> weak = shared_from_this();
    foundation::MainLoop::main().post([weak, item] {
        auto self = weak.lock();
        if (!self) return;
        self->updateProcessList();
        if (self->completeBlock_) self->completeBlock_(item);
    });
}

DownloadManager::ItemPtr DownloadManager::itemForGameId(const std::string& gameId) const {
    for (auto& item : allItemArray) {
        if (item->gameId == gameId) return item;
    }
    return nullptr;
}

std::filesystem::path DownloadManager::getAllItemArrayPath() { return foundation::Paths::caches() / "allItemArray.data"; }

std::filesystem::path DownloadManager::getFilePath(const std::string& name) { return foundation::Paths::caches() / name; }

std::int64_t DownloadManager::getAlreadyDownloadLength(const std::string& name) {
    std::error_code ec;
    auto size = std::filesystem::file_size(getFilePath(name), ec);
    return ec ? 0 : static_cast<std::int64_t>(size);
}

void DownloadManager::deleteFile(const std::string& name) {
    auto path = getFilePath(name);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        foundation::log("no have file");
        return;
    }
    foundation::log(std::filesystem::remove(path, ec) && !ec ? "del success" : "del fail");
}

// A failed write is only logged, and the list in memory stays in force. The posted progress block
// reads the list when it runs, so it shows the newest state rather than the one at the call.
void DownloadManager::saveArchiverAndUpdateUI() {
    std::error_code ec;
    std::filesystem::create_directories(foundation::Paths::caches(), ec);
    if (!foundation::writeFileAtomically(getAllItemArrayPath(), encodeArchive(allItemArray))) {
        foundation::log("下载列表保存失败");
    }
    refreshServable();
    std::weak_ptr<DownloadManager> weak = shared_from_this();
    foundation::MainLoop::main().post([weak] {
        auto self = weak.lock();
        if (self && self->progressBlock_) self->progressBlock_(self->allItemArray);
    });
}

std::vector<DownloadManager::ItemPtr> DownloadManager::loadFromUnarchiver() {
    auto path = getAllItemArrayPath();
    auto text = foundation::readFile(path);
    if (!text) return {};
    auto items = decodeArchive(*text);
    if (items) return *items;
    // Kept aside for a look later; the list starts empty rather than never.
    auto aside = path;
    // Whole seconds end the name, for example allItemArray.data.damaged-1700000000. Left in place,
    // the damaged text would be overwritten by the next save.
    aside += ".damaged-" + std::to_string(static_cast<long long>(foundation::MainLoop::main().wallTime()));
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    foundation::logf("下载列表无法读取，已移到 %s", aside.filename().c_str());
    return {};
}

std::string DownloadManager::encodeArchive(const std::vector<ItemPtr>& items) {
    Json list = Json::array();
    for (auto& i : items) {
        Json o = Json::object();
        o["saveName"] = i->saveName;
        o["gameName"] = i->gameName;
        if (i->headURL) o["headURL"] = *i->headURL;
        o["type"] = i->type;
        o["gameId"] = i->gameId;
        o["urlString"] = i->urlString;
        o["plistUrl"] = i->plistUrl;
        o["taskProgress"] = i->taskProgress;
        if (i->taskSpeed) o["taskSpeed"] = *i->taskSpeed;
        o["taskSize"] = i->taskSize;
        o["isFinish"] = i->isFinish;
        o["currentBytesWritten"] = i->currentBytesWritten;
        o["totalBytesWritten"] = i->totalBytesWritten;
        if (i->taskDate) o["taskDate"] = *i->taskDate;
        o["downloadStatus"] = i->downloadStatus;
        o["deleteState"] = i->deleteState;
        if (i->localPort) o["localPort"] = i->localPort;
        list.push_back(std::move(o));
    }
    return list.dump();
}

std::optional<std::vector<DownloadManager::ItemPtr>> DownloadManager::decodeArchive(const std::string& text) {
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_array()) return std::nullopt;
    std::vector<ItemPtr> items;
    for (const auto& o : root) {
        if (!o.is_object()) continue;
        // Each key is tried plain and then with a leading underscore, so gameId wins over _gameId
        // when a record has both.
        auto field = [&o](const char* key) -> const Json* {
            if (auto it = o.find(key); it != o.end()) return &*it;
            if (auto it = o.find(std::string("_") + key); it != o.end()) return &*it;
            return nullptr;
        };
        // An absent field or one of the wrong type leaves the default in place instead of failing
        // the record. From here on text means this lambda and hides the archive string, already
        // parsed.
        auto text = [&](const char* key, std::string& out) {
            if (auto* v = field(key); v && v->is_string()) out = v->get<std::string>();
        };
        auto optText = [&](const char* key, std::optional<std::string>& out) {
            if (auto* v = field(key); v && v->is_string()) out = v->get<std::string>();
        };
        // A number is stored only when it fits. For the 16-bit localPort, 10001 is taken, while
        // 70000 exceeds 65535 and leaves the 0; a fraction such as 3.5 matches neither branch.
        auto integer = [&](const char* key, auto& out) {
            using T = std::remove_reference_t<decltype(out)>;
            auto* v = field(key);
            if (!v) return;
            // This test comes first because an unsigned number also passes is_number_integer.
            // Parsed text reaches the second branch with negative values, which unsigned fields
            // refuse.
            if (v->is_number_unsigned()) {
                auto u = v->get<std::uint64_t>();
                if (u <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())) out = static_cast<T>(u);
            } else if (v->is_number_integer()) {
                auto s = v->get<std::int64_t>();
                if (std::is_signed_v<T> ? (s >= static_cast<std::int64_t>(std::numeric_limits<T>::min()) &&
                                           s <= static_cast<std::int64_t>(std::numeric_limits<T>::max()))
                                        : s >= 0) {
                    out = static_cast<T>(s);
                }
            }
        };
        auto item = std::make_shared<OneDownloadItem>();
        text("saveName", item->saveName);
        text("gameName", item->gameName);
        optText("headURL", item->headURL);
        text("type", item->type);
        text("gameId", item->gameId);
        text("urlString", item->urlString);
        text("plistUrl", item->plistUrl);
        integer("taskProgress", item->taskProgress);
        optText("taskSpeed", item->taskSpeed);
        text("taskSize", item->taskSize);
        if (auto* v = field("isFinish"); v && v->is_boolean()) item->isFinish = v->get<bool>();
        integer("currentBytesWritten", item->currentBytesWritten);
        integer("totalBytesWritten", item->totalBytesWritten);
        if (auto* v = field("taskDate"); v && v->is_number()) item->taskDate = v->get<double>();
        integer("downloadStatus", item->downloadStatus);
        integer("deleteState", item->deleteState);
        integer("localPort", item->localPort);
        // Only a package name of our own making may come back: it becomes a path in Caches.
        if (!OneDownloadItem::validName(item->gameId, item->type) || item->saveName != item->gameId + ".ipa") continue;
        items.push_back(std::move(item));
    }
    return items;
}

void DownloadManager::refreshServable() {
    if (!server_) return;
    std::set<std::string> names;
    for (auto& item : allItemArray) {
        if (item->downloadStatus == OneDownloadItem::kFinished) names.insert(item->saveName);
    }
    server_->setServable(std::move(names));
}

// The flag is set before the attempt, so later calls do not repeat a failed start; restart() is
// the way to try again. The returned server may therefore not be running.
std::shared_ptr<http::LocalHttpServer> DownloadManager::httpServer() {
    if (!serverMade_) {
        serverMade_ = true;
        startServer(TempData::getLocalPortNum());
    }
    return server_;
}

void DownloadManager::startServer(int port) {
    if (server_) server_->stop();
    // The chosen port first; when another program holds it, the app finds another by itself and
    // keeps it, so the alert is left for a loopback that takes no port at all.
    for (int candidate : LocalPortRule::candidates(port)) {
        // The server is stored first because refreshServable works on server_; the file names are
        // thus in place before it starts.
        server_ = std::make_shared<http::LocalHttpServer>(foundation::Paths::caches(), candidate);
        refreshServable();
        if (!server_->start()) continue;
        // With 10003 chosen but taken, 10001 is tried next. If that starts, it differs from 10003
        // and is kept for later launches.
        if (server_->port() != port) {
            foundation::logf("local port %d taken, serving on %d", port, server_->port());
            LocalPortRule::keep(server_->port());
        }
        foundation::logf("start server success in port %d %s", server_->port(), "127.0.0.1");
        return;
    }
    foundation::log("启动失败");
    auto alert = ui::AlertController::create("", "下载服务启动失败", ui::AlertController::Style::Alert);
    alert->addAction("取消", ui::AlertAction::Style::Cancel);
    std::weak_ptr<DownloadManager> weak = shared_from_this();
    alert->addAction("重启", ui::AlertAction::Style::Default, [weak](const ui::AlertAction&) {
        if (auto self = weak.lock()) self->restart();
    });
    if (auto vc = ToolClass::getCurrentVC()) vc->present(alert, true);
}

void DownloadManager::restart() {
    int port = LocalPortRule::pick();
    LocalPortRule::keep(port);
    startServer(port);
}

void DownloadManager::installIpaWithDownloadItem(const ItemPtr& item) {
    // The manifest names the port it was asked for. When the server now serves on another (the old
    // one taken by another program at this launch, or a restart), the installer would fetch the
    // package from a port that is not ours: the game's manifest is asked again for the live port
    // first. Without an answer the kept one is opened, as before.
    const int live = server_ && server_->running() ? server_->port() : 0;
    // An item with port 0 has nothing to compare and a stopped server gives live 0, so both open
    // the kept link directly. The upper bound protects the cast to 16 bits.
    if (item->localPort != 0 && live > 0 && live != item->localPort && live <= 65535) {
        std::weak_ptr<DownloadManager> weak = shared_from_this();
        auto open = [weak, item](const std::optional<std::string>& manifest, int port) {
            auto self = weak.lock();
            if (!self) return;
            if (manifest && !manifest->empty()) {
                item->plistUrl = *manifest;
                // This is the port the request named. With 10001 kept and 10002 live, 10002 is
                // stored, and the next install on that port skips the request.
                item->localPort = static_cast<std::uint16_t>(port);
                self->saveArchiverAndUpdateUI();
            }
            self->openInstallLink(item);
        };
        foundation::logf("local port %d changed to %d: asking for the manifest again", item->localPort, live);
        ServerController::getGameInfo(
            item->gameId, "1", "1", "1", "1", "1", static_cast<std::uint16_t>(live), std::nullopt, std::nullopt,
            [open, live](const Json& reply) {
                std::optional<std::string> manifest;
                if (ReplyCheck::isOk(reply)) manifest = foundation::str(foundation::member(reply, "data"), "game_download_plist");
                open(manifest, live);
            },
            [open, live](const NetError&) { open(std::nullopt, live); });
        return;
    }
    openInstallLink(item);
}

void DownloadManager::openInstallLink(const ItemPtr& item) {
    // Linux has no enterprise install service: the link goes to the app's URL opener as it is.
    std::string link = "itms-services://?action=download-manifest&url=" + item->plistUrl;
    ui::Application::shared().openURL(link);
    foundation::logf("安装plistStr======%s", link.c_str());
}
