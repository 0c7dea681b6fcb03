/*
 * Fetches the launch advertisement and hands it to services::LaunchAd. The first shareManager()
 * call creates the manager and starts the request; the reply goes to show(), which stores the
 * model and builds the configuration. The service gets this object as its delegate, and a tap is
 * passed to the router with the page type and param of the stored model. The request holds the
 * manager only weakly, so the shared slot is what keeps it alive meanwhile.
 */
#include "shell/LaunchAdManager.h"

#include "net/ServerController.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "shell/JumpToAppointVC.h"
#include "shell/StandIns.h"

namespace {
std::shared_ptr<LaunchAdManager>& sharedSlot() {
    // The slot is allocated once and not freed, so a manager still in it is not destroyed among
    // the static objects at exit.
    static auto* slot = new std::shared_ptr<LaunchAdManager>();
    return *slot;
}
}  // namespace

std::shared_ptr<LaunchAdManager> LaunchAdManager::shareManager() {
    auto& slot = sharedSlot();
    if (!slot) {
        slot = std::make_shared<LaunchAdManager>();
        // Called after make_shared and not from the constructor, because shared_from_this() works
        // only once a shared pointer owns the object.
        slot->setupImageAd();
    }
    return slot;
}

// If nothing else holds the manager, a reply still on its way finds it gone and is ignored. The
// next shareManager() call starts over with a new request.
void LaunchAdManager::resetShared() { sharedSlot().reset(); }

void LaunchAdManager::setupImageAd() {
    std::weak_ptr<LaunchAdManager> weak = shared_from_this();
    services::LaunchAd::setWaitDataDuration(3, weak);
    ServerController::getAdvertisment(
        [weak](const Json& reply) {
            // The ad shows whatever the state, as long as data is a dictionary.
            const Json& data = foundation::member(reply, "data");
            if (!data.is_object()) return;
            if (auto self = weak.lock()) self->show(data);
        },
        [](const NetError& error) { foundation::log("error " + error.message); });
}

void LaunchAdManager::show(const Json& data) {
    // Kept as a member because the tap comes long after this call has returned.
    launchAdModel = LaunchAdModel::modelWithDict(data);
    services::LaunchImageAdConfiguration config;
    config.duration = 3;
    config.frame = ui::Screen::bounds();
    config.imageNameOrURLString = launchAdModel->pic;
    config.contentMode = ui::ContentMode::ScaleToFill;
    config.openModel = launchAdModel->pic;
    config.showFinishAnimateTime = 0.3;
    config.skipButtonFormat = "%ld 跳过";
    config.showEnterForeground = false;
    // The label appears only for a picture already in the cache, and an empty address is not
    // looked up. On a screen 375 wide it spans x 235 to 295.
    if (!launchAdModel->pic.empty() && services::LaunchAd::checkImageInCache(launchAdModel->pic)) {
        auto label = std::make_shared<ui::Label>(ui::Rect{ui::Screen::width() - 140, 30, 60, 30});
        label->setText("已预载");
        label->setFont(ui::Font::system(12));
        label->setTextColor(ui::Color::white());
        label->setTextAlignment(ui::TextAlignment::Center);
        label->setBackgroundColor(ui::Color::black(0.5));
        label->setCornerRadius(5);
        label->setClipsToBounds(true);
        config.subViews.push_back(label);
    }
    services::LaunchAd::imageWithConfiguration(config, shared_from_this());
}

void LaunchAdManager::launchAdClicked(const std::string&) {
    // Without a stored model there is no target, so the tap is ignored.
    if (!launchAdModel) return;
    JumpToAppointVC::jumpToAppointVC(launchAdModel->page_type, launchAdModel->param);
}

void LaunchAdManager::launchAdImageWanted(const std::shared_ptr<ui::ImageView>& imageView, const std::string& url) {
    if (imageView) imageView->setImageURL(url);
}

void LaunchAdManager::launchAdImageLoaded(const std::string&) { foundation::log("图片下载完成/或本地图片读取完成回调"); }

void LaunchAdManager::launchAdShowFinish() { foundation::log("广告显示完成"); }
