/*
 * Takes a game from the first tap to its install and mirrors the state of its download on the way.
 * In mode 1 the download manager owns the items, and oneItem is this view's link to the one with
 * the same game id, refreshed at build, on appearing and by the progress callback. A tap passes
 * the checks in downGame, then either acts on oneItem or goes through networkCheck to setDown.
 * Mode 2 has no item or progress bar: setDown opens the online-install overlay and returns.
 */
#include "game/DownloadButton.h"

#include <cstdio>

#include "data/TempData.h"
#include "game/DownView.h"
#include "game/DownloadTool/DownloadManager.h"
#include "game/ManagerDownloadVC.h"
#include "game/NetworkView.h"
#include "game/ZYProGressView.h"
#include "kit/Kit.h"
#include "kit/OverlayView.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/services/Reachability.h"
#include "shell/ToolClass.h"

namespace {

// Turns an empty field into "no value", so the manager can tell a missing detail from a given one.
std::optional<std::string> given(const std::string& s) {
    if (s.empty()) return std::nullopt;
    return s;
}

// Only links the system's installer or a browser would take.
bool installableLink(const std::string& url) {
    auto scheme = url.substr(0, url.find(':'));
    for (auto& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return url.find(':') != std::string::npos && (scheme == "http" || scheme == "https" || scheme == "itms-services");
}

}  // namespace

std::shared_ptr<DownloadButton> DownloadButton::create(ui::Rect frame, std::shared_ptr<GameModel> game, Host host) {
    auto v = std::make_shared<DownloadButton>(frame);
    v->gameModel = game ? std::move(game) : std::make_shared<GameModel>();
    v->host_ = std::move(host);
    // Comes last: it reads the model and the host, and it needs shared_from_this, which works only
    // once make_shared has returned.
    v->addDownView();
    return v;
}

std::string DownloadButton::progressValue(const OneDownloadItem& item) {
    float total = static_cast<float>(item.totalBytesWritten);
    // Guards the division while the total is zero; 50 of 200 bytes gives "0.25".
    float value = total > 0 ? static_cast<float>(item.currentBytesWritten) / total : 0.0f;
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

std::shared_ptr<OneDownloadItem> DownloadButton::findItem() const {
    // Outside mode 1 the manager is asked for only if it already exists, so a mere lookup does not
    // call for one.
    if (!DownloadManager::exists() && TempData::getDownTypeNum() != 1) return nullptr;
    return DownloadManager::manager()->itemForGameId(gameModel->gameid);
}

void DownloadButton::addDownView() {
    const ui::Rect bounds{0, 0, frame().width(), frame().height()};
    setCornerRadius(22);
    setClipsToBounds(true);
    bool modeOne = TempData::getDownTypeNum() == 1;
    if (modeOne) {
        progress = ZYProGressView::create(bounds);
        progress->setProgressValue("0");
        progress->setCornerRadius(22);
        progress->setBottomColor(ui::Color::fromHex(0xEBEBEB));
        progress->setProgressColor(ui::Color::fromHex(0xFF982C));
        addSubview(progress);
        progressLab = Kit::label(bounds, 15, 0xFFFFFF);
        progressLab->setTextAlignment(ui::TextAlignment::Center);
        progress->addSubview(progressLab);
    }
    downBtn = Kit::button(bounds, gameModel->is_ios_lost != 0 ? "修复中..." : "立即下载", 18, 0xFFFFFF, 0xFF982C, 22);
    downBtn->setIdentifier("download-button");
    downBtn->addTarget(std::static_pointer_cast<DownloadButton>(shared_from_this()), &DownloadButton::downGame,
                       ui::TouchUpInside);
    // Added after the progress bar and so lies over it; setDownBtn makes the button clear to let
    // the bar and its label show through, while it still takes the taps.
    addSubview(downBtn);
    if (!modeOne) return;
    takeProgress();
    // The callback reports only later changes, so an item that already exists is drawn at once.
    if (auto item = findItem()) {
        oneItem = item;
        setDownBtn(item);
        auto status = item->downloadStatus;
        if (status == OneDownloadItem::kFinished || status > OneDownloadItem::kFinished) {
            downBtn->setBackgroundColor(ui::Color::fromHex(0xFF982C));
        }
        // Compares by order, so the red dot depends on where kPaused stands among the status
        // values.
        if (status <= OneDownloadItem::kPaused && host_.redDot) host_.redDot(true);
    }
}

// Finished and failed items get an opaque button with its own title. Paused, waiting and running
// ones put their text on progressLab and clear the button above it. The bar and its label are
// checked because they exist only in mode 1.
void DownloadButton::setDownBtn(const std::shared_ptr<OneDownloadItem>& item) {
    if (progress) progress->setProgressValue(progressValue(*item));
    auto clearButton = [this] {
        downBtn->setBackgroundColor(ui::Color::clear());
        downBtn->setTitle("");
    };
    switch (item->downloadStatus) {
        case OneDownloadItem::kFinished:
            downBtn->setBackgroundColor(ui::Color::fromHex(0xFF982C));
            downBtn->setTitle("安装");
            break;
        case OneDownloadItem::kPaused:
            if (progressLab) progressLab->setText("暂停中...");
            clearButton();
            break;
        case OneDownloadItem::kWaiting:
            if (progressLab) progressLab->setText("等待中...");
            clearButton();
            break;
        case OneDownloadItem::kDownloading: {
            float total = static_cast<float>(item->totalBytesWritten);
            // 30 of 120 bytes gives a share of 0.25 and the text "已下载25.00%"; an unknown total
            // reads as 0.00%.
            float share = total > 0 ? static_cast<float>(item->currentBytesWritten) / total : 0.0f;
            char text[48];
            std::snprintf(text, sizeof text, "已下载%.2f%%", static_cast<double>(share * 100));
            if (progressLab) progressLab->setText(text);
            clearButton();
            break;
        }
        default:
            downBtn->setBackgroundColor(ui::Color::fromHex(0xFF982C));
            downBtn->setTitle("下载错误");
            break;
    }
}

void DownloadButton::viewWillAppear() {
    if (TempData::getDownTypeNum() != 1) return;
    auto manager = DownloadManager::manager();
    if (auto item = manager->itemForGameId(gameModel->gameid)) {
        oneItem = item;
        setDownBtn(item);
    } else {
        // The item can be gone since the last visit. Clearing oneItem sends the next tap through
        // networkCheck and setDown instead of to a removed download.
        oneItem = nullptr;
        if (progressLab) progressLab->setText("");
        if (progress) progress->setProgressValue("0");
        downBtn->setBackgroundColor(ui::Color::fromHex(0xFF982C));
        downBtn->setTitle("下载游戏");
        if (host_.redDot) host_.redDot(false);
    }
    takeProgress();
}

// The screen registered its callback when it first appeared, before the bar was built: the bar
// takes it at its build for the same effect.
void DownloadButton::takeProgress() {
    // Weak, because the callback is handed to the manager and must not keep this view alive after
    // its screen has gone.
    std::weak_ptr<DownloadButton> weak = std::static_pointer_cast<DownloadButton>(shared_from_this());
    DownloadManager::manager()->progressBlock([weak](const std::vector<std::shared_ptr<OneDownloadItem>>& list) {
        auto self = weak.lock();
        if (!self) return;
        for (auto& item : list) {
            // The list can hold other games' downloads, so the item is picked by game id. oneItem
            // is replaced as well, in case the manager now has a new object for this game.
            if (item->gameId == self->gameModel->gameid) {
                self->oneItem = item;
                self->setDownBtn(item);
                return;
            }
        }
    });
}

// The checks run in a fixed order: a game under repair only shows a hint, even to a signed-out
// user, and sign-in comes before any download or install step.
void DownloadButton::downGame() {
    if (gameModel->is_ios_lost != 0) {
        ToolClass::showMessage("打开【APP修复工具】查看进度！");
        return;
    }
    if (!TempData::getuserdata()) {
        if (host_.to_login) host_.to_login();
        return;
    }
    // Mode 2 has no item to steer, and mode 1 without an item has nothing started yet; both begin
    // with the network check.
    if (TempData::getDownTypeNum() == 2 || !oneItem) {
        networkCheck();
        return;
    }
    // With a known item the tap works as a toggle, without a network check: a running download
    // pauses, a waiting or paused one starts, and a finished one is installed.
    switch (oneItem->downloadStatus) {
        case OneDownloadItem::kFinished: DownloadManager::manager()->installIpaWithDownloadItem(oneItem); break;
        case OneDownloadItem::kDownloading: oneItem->pauseModelDownload(); break;
        case OneDownloadItem::kWaiting:
        case OneDownloadItem::kPaused: oneItem->startModelDownload(); break;
        default: ToolClass::showMessage("下载错误，请删除下载进程并重新下载"); break;
    }
}

void DownloadButton::networkCheck() {
    // The answers may arrive after the view is gone, so both callbacks hold it weakly and give up
    // if it cannot be locked.
    std::weak_ptr<DownloadButton> weak = std::static_pointer_cast<DownloadButton>(shared_from_this());
    ToolClass::reachability([weak](int status) {
        auto self = weak.lock();
        if (!self) return;
        if (status == services::Reachability::ViaWiFi) {
            self->wifiOrOtner = "wifi";
            self->setDown();
            return;
        }
        self->wifiOrOtner = "other";
        auto screen = self->host_.screen.lock();
        // Without a screen there is nowhere to ask about the other network, so the download does
        // not start.
        if (!screen) return;
        NetworkView::show(OverlayView::hostFor(*screen), self->gameModel, [weak](const std::shared_ptr<GameModel>&) {
            auto s = weak.lock();
            if (!s) return;
            // Records the user's consent; setDown treats "continue" like "wifi". Mode 2 returns
            // before that value is read.
            if (TempData::getDownTypeNum() != 2) s->wifiOrOtner = "continue";
            s->setDown();
        });
    });
}

void DownloadButton::setDown() {
    auto screen = host_.screen.lock();
    if (TempData::getDownTypeNum() == 2) {
        if (host_.collectGame) host_.collectGame(1);
        if (screen) DownView::show(OverlayView::hostFor(*screen), gameModel);
        // The system installs from the online link; nothing but its own kinds of link is loaded.
        if (screen && installableLink(gameModel->game_download)) {
            // Zero-sized, so the page loads unseen. It sits in the screen's view and not in the
            // overlay, so closing DownView does not take it away.
            installWeb_ = web::WebView::create({0, 0, 0, 0});
            screen->view()->addSubview(installWeb_);
            installWeb_->loadURL(gameModel->game_download);
        }
        foundation::logf("url %s", gameModel->game_download.c_str());
        return;
    }
    auto manager = DownloadManager::manager();
    // Looked up again, since the item may have appeared or changed while the network question was
    // open.
    if (auto item = manager->itemForGameId(gameModel->gameid)) {
        oneItem = item;
        switch (item->downloadStatus) {
            case OneDownloadItem::kFinished: manager->installIpaWithDownloadItem(item); break;
            case OneDownloadItem::kWaiting:
            case OneDownloadItem::kPaused: manager->startDownload(item); break;
            case OneDownloadItem::kDownloading:
                // "wifi" or "continue" lets a running download go on; any other value pauses it.
                // The notice is posted before the start call.
                if (wifiOrOtner == "continue" || wifiOrOtner == "wifi") {
                    foundation::NotificationCenter::defaultCenter().post("netChange", nullptr,
                                                                         Json{{"gameid", gameModel->gameid}});
                    manager->startDownload(item);
                } else {
                    manager->pauseDownload(item);
                }
                break;
            default: ToolClass::showMessage("下载错误，请删除下载进程并重新下载"); break;
        }
        return;
    }
    if (host_.logsPackageUrl) foundation::logf("url %s", gameModel->game_download_ipa.c_str());
    if (host_.collectGame) host_.collectGame(1);
    // Reached only if the manager has no item for this game, so a repeated tap does not add a
    // second task.
    manager->addDownloadTaskWithUrl(given(gameModel->game_download_ipa), given(gameModel->game_download_plist),
                                    given(gameModel->gamename), given(gameModel->gameid), "ipa",
                                    given(gameModel->gameicon));
    // Read back by id and checked, as the manager may hold no item after the call.
    oneItem = manager->itemForGameId(gameModel->gameid);
    if (oneItem) setDownBtn(oneItem);
    if (host_.redDot) host_.redDot(true);
    if (screen && screen->navigationController()) screen->navigationController()->push(ManagerDownloadVC::create(), true);
}
