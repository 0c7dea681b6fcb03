#pragma once
// The splash ad: created once at launch, asks the server for the ad (`app_shanping`), has the
// launch-ad view wait at most 3 s for it, shows it for 3 s and hands a tap to the router.
#include <memory>
#include <string>

#include "platform/services/LaunchAd.h"
#include "shell/LaunchAdModel.h"

class LaunchAdManager : public services::LaunchAdDelegate, public std::enable_shared_from_this<LaunchAdManager> {
public:
    static std::shared_ptr<LaunchAdManager> shareManager();

    std::shared_ptr<LaunchAdModel> launchAdModel;  // the ad of the latest answer

    void launchAdClicked(const std::string& openModel) override;
    void launchAdImageWanted(const std::shared_ptr<ui::ImageView>& imageView, const std::string& url) override;
    void launchAdImageLoaded(const std::string& url) override;
    void launchAdShowFinish() override;

    // Tests: forget the shared manager so the next launch makes a new one.
    static void resetShared();

private:
    void setupImageAd();
    void show(const Json& data);
};
