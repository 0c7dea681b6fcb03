#pragma once
// The launch-ad view: covers the app with the launch screen while it waits a set time for the ad's
// data, then shows a picture full screen for a set time with a skip button counting down
// ("%ld 跳过"), fades out, and reports taps, the picture to load and the end of the display to
// its delegate. It lives in its own window above the app's, which it never makes key.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/MainLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Window.h"

namespace services {

struct LaunchImageAdConfiguration {
    double duration = 5;                 // seconds on screen
    ui::Rect frame;
    std::string imageNameOrURLString;    // the picture; empty shows nothing
    ui::ContentMode contentMode = ui::ContentMode::ScaleToFill;
    std::string openModel;               // the tap target; empty: taps are not reported
    double showFinishAnimateTime = 0.3;  // the fade at the end
    std::string skipButtonFormat = "%ld 跳过";
    bool showEnterForeground = false;
    std::vector<std::shared_ptr<ui::View>> subViews;  // extra views over the picture
};

class LaunchAdDelegate {
public:
    virtual ~LaunchAdDelegate() = default;
    virtual void launchAdClicked(const std::string& openModel) { (void)openModel; }
    // The app loads the picture into this image view itself.
    virtual void launchAdImageWanted(const std::shared_ptr<ui::ImageView>& imageView, const std::string& url) {
        (void)imageView, (void)url;
    }
    virtual void launchAdImageLoaded(const std::string& url) { (void)url; }
    virtual void launchAdShowFinish() {}
};

class LaunchAd {
public:
    // From now on the launch screen covers the app; with no configuration within `seconds` it goes,
    // and a configuration arriving later shows nothing. The delegate hears of that end as well.
    static void setWaitDataDuration(double seconds, std::weak_ptr<LaunchAdDelegate> delegate = {});
    static void imageWithConfiguration(const LaunchImageAdConfiguration& config, std::weak_ptr<LaunchAdDelegate> delegate);
    // Whether the picture is already in the cache (the app's image loader fills it).
    static bool checkImageInCache(const std::string& url);

    // For tests and the tree: the cover window while it is up, and what the skip button reads.
    static std::shared_ptr<ui::Window> window();
    static bool isShowingAd();
    static std::string skipTitle();
    // Back to nothing shown (tests).
    static void reset();
};

}  // namespace services
