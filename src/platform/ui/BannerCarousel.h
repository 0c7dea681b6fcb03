#pragma once
// A paged strip of pictures loaded from URLs (with a placeholder, aspect fill), turning by itself
// every few seconds and, when looping, going from the last picture on to the first. A tap reports
// the picture's index. Dragging holds the turning until the finger lets go.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/MainLoop.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"

namespace ui {

class BannerCarousel : public View, public ScrollViewDelegate {
public:
    static std::shared_ptr<BannerCarousel> create(Rect frame);
    explicit BannerCarousel(Rect frame);
    ~BannerCarousel() override;

    void setImageURLs(std::vector<std::string> urls);
    const std::vector<std::string>& imageURLs() const { return urls_; }
    void setPlaceholder(const std::string& assetName) { placeholder_ = assetName; }
    void setImageContentMode(ContentMode m) { mode_ = m; }
    // Seconds between turns; 0 stops turning.
    void setAutoScrollInterval(double seconds);
    double autoScrollInterval() const { return interval_; }
    void setInfiniteLoop(bool loop);
    bool infiniteLoop() const { return loop_; }
    void setShowsPageControl(bool s);

    std::function<void(int index)> onSelect;
    std::function<void(int index)> onScrollToIndex;

    // Rebuilds the pictures from the URLs (the data may have changed).
    void reloadData();
    int currentIndex() const;
    const std::shared_ptr<ScrollView>& scrollView() const { return scroll_; }
    const std::shared_ptr<PageControl>& pageControl() const { return pageControl_; }

    void setFrame(const Rect& frame) override;
    void didMoveToSuperview() override;
    void scrollViewDidScroll(ScrollView& sv) override;
    void scrollViewWillBeginDragging(ScrollView& sv) override;
    void scrollViewDidEndDragging(ScrollView& sv, bool decelerate) override;
    void scrollViewDidEndDecelerating(ScrollView& sv) override;
    void scrollViewDidEndScrollingAnimation(ScrollView& sv) override;

private:
    void ensureTree();
    void layoutPages();
    void settle();  // after a turn: from a copy at either end back to the real page
    void startTimer();
    void stopTimer();
    void turn();
    int pageCount() const;  // pages in the strip, the loop's two copies included

    std::vector<std::string> urls_;
    std::string placeholder_;
    ContentMode mode_ = ContentMode::AspectFill;
    double interval_ = 3;
    bool loop_ = true;
    std::shared_ptr<ScrollView> scroll_;
    std::shared_ptr<PageControl> pageControl_;
    std::vector<std::shared_ptr<ImageView>> pages_;
    foundation::MainLoop::TimerId timer_ = 0;
    int lastReported_ = -1;
};

}  // namespace ui
