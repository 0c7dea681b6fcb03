/*
 * Shows pictures as pages of a scroll view and turns them by a timer. reloadData builds the pages,
 * places them and restarts the timer; each turn scrolls one page on, and the scroll view's
 * callbacks update the page control and report the index. When looping, a copy stands at each end
 * of the strip, and settle moves from a copy to its real page once movement ends.
 */
#include "platform/ui/BannerCarousel.h"

#include <cmath>

namespace ui {

std::shared_ptr<BannerCarousel> BannerCarousel::create(Rect frame) {
    auto c = std::make_shared<BannerCarousel>(frame);
    c->ensureTree();
    return c;
}

void BannerCarousel::ensureTree() {
    // A delegate needs shared ownership, which does not exist yet in the constructor, so create or
    // the first move to a superview does this. The superview test keeps a second call from adding
    // the views again.
    if (scroll_->superview() || weak_from_this().expired()) return;
    addSubview(scroll_);
    addSubview(pageControl_);
    scroll_->setDelegate(std::weak_ptr<ScrollViewDelegate>(std::static_pointer_cast<BannerCarousel>(sharedView())));
}

void BannerCarousel::didMoveToSuperview() {
    View::didMoveToSuperview();
    ensureTree();
}

BannerCarousel::BannerCarousel(Rect frame) : View(frame) {
    setClipsToBounds(true);
    scroll_ = std::make_shared<ScrollView>(bounds());
    scroll_->setPagingEnabled(true);
    scroll_->setShowsHorizontalScrollIndicator(false);
    scroll_->setShowsVerticalScrollIndicator(false);
    scroll_->setScrollsToTop(false);
    scroll_->onTap([this] {
        if (onSelect && !urls_.empty()) onSelect(currentIndex());
    });
    pageControl_ = std::make_shared<PageControl>();
    pageControl_->setHidesForSinglePage(true);
    pageControl_->setUserInteractionEnabled(false);
}

BannerCarousel::~BannerCarousel() { stopTimer(); }

void BannerCarousel::setImageURLs(std::vector<std::string> urls) {
    urls_ = std::move(urls);
    reloadData();
}

void BannerCarousel::setAutoScrollInterval(double s) {
    interval_ = s;
    startTimer();
}

void BannerCarousel::setInfiniteLoop(bool loop) {
    loop_ = loop;
    reloadData();
}

void BannerCarousel::setShowsPageControl(bool s) { pageControl_->setHidden(!s); }

int BannerCarousel::pageCount() const {
    int n = int(urls_.size());
    // Three looping pictures make five pages.
    return loop_ && n > 1 ? n + 2 : n;
}

// Content mode and placeholder are read here only, so a change to them shows after the next
// rebuild.
void BannerCarousel::reloadData() {
    for (auto& p : pages_) p->removeFromSuperview();
    pages_.clear();
    int n = int(urls_.size());
    // For three looping pictures, pages 0 to 4 take pictures 2, 0, 1, 2, 0.
    for (int i = 0; i < pageCount(); ++i) {
        // With the loop, page 0 is a copy of the last picture and the last page a copy of the first.
        int index = loop_ && n > 1 ? (i + n - 1) % n : i;
        auto iv = std::make_shared<ImageView>();
        iv->setContentMode(mode_);
        iv->setClipsToBounds(true);
        iv->setImageURL(urls_[std::size_t(index)], placeholder_);
        scroll_->addSubview(iv);
        pages_.push_back(iv);
    }
    pageControl_->setNumberOfPages(n);
    pageControl_->setCurrentPage(0);
    scroll_->setScrollEnabled(n > 1);
    layoutPages();
    // Page 1 holds the first picture when looping.
    scroll_->setContentOffset({loop_ && n > 1 ? frame().width() : 0, 0});
    // No index equals -1, so the next scroll event reports its index even if it was reported
    // before the rebuild.
    lastReported_ = -1;
    startTimer();
}

void BannerCarousel::setFrame(const Rect& f) {
    View::setFrame(f);
    if (!scroll_) return;
    layoutPages();
}

void BannerCarousel::layoutPages() {
    double w = frame().width(), h = frame().height();
    scroll_->setFrame({0, 0, w, h});
    for (std::size_t i = 0; i < pages_.size(); ++i) pages_[i]->setFrame({double(i) * w, 0, w, h});
    scroll_->setContentSize({w * pageCount(), h});
    pageControl_->setFrame({0, h - 26, w, 26});
}

int BannerCarousel::currentIndex() const {
    int n = int(urls_.size());
    double w = frame().width();
    if (n == 0 || w <= 0) return 0;
    int page = int(std::lround(scroll_->contentOffset().x / w));
    // The remainder of a negative number is negative in C++, hence the added n: with three
    // pictures, page 0 gives 2 and page 4 gives 0.
    if (loop_ && n > 1) page = ((page - 1) % n + n) % n;
    return std::clamp(page, 0, n - 1);
}

void BannerCarousel::startTimer() {
    stopTimer();
    if (interval_ <= 0 || urls_.size() < 2) return;
    std::weak_ptr<Responder> weak = weak_from_this();
    timer_ = foundation::MainLoop::main().every(interval_, [this, weak] {
        // The weak pointer is tested before this is used, as the carousel may have gone.
        if (weak.lock()) turn();
    });
}

void BannerCarousel::stopTimer() {
    if (timer_) foundation::MainLoop::main().cancel(timer_);
    timer_ = 0;
}

void BannerCarousel::turn() {
    double w = frame().width();
    // A turn during a drag would pull the strip from under the finger.
    if (w <= 0 || scroll_->isDragging()) return;
    int page = int(std::lround(scroll_->contentOffset().x / w));
    int next = page + 1;
    // When looping, the turn from the last picture lands on the copy of the first, and settle then
    // returns to page 1, so this case is for a strip without copies.
    if (next >= pageCount()) next = 0;  // no loop: back to the first
    scroll_->setContentOffset({next * w, 0}, true);
}

void BannerCarousel::settle() {
    int n = int(urls_.size());
    double w = frame().width();
    if (!(loop_ && n > 1) || w <= 0) return;
    int page = int(std::lround(scroll_->contentOffset().x / w));
    // With three pictures 320 wide, page 0 jumps to x 960 and page 4 to 320. Both places show the
    // same picture, so the strip looks unmoved.
    if (page == 0) scroll_->setContentOffset({n * w, 0});
    else if (page == n + 1) scroll_->setContentOffset({w, 0});
}

void BannerCarousel::scrollViewDidScroll(ScrollView&) {
    int i = currentIndex();
    pageControl_->setCurrentPage(i);
    // Scroll events come many times per page. The jump in settle keeps the index, so it is not
    // reported twice.
    if (i != lastReported_) {
        lastReported_ = i;
        if (onScrollToIndex) onScrollToIndex(i);
    }
}

void BannerCarousel::scrollViewWillBeginDragging(ScrollView&) { stopTimer(); }

void BannerCarousel::scrollViewDidEndDragging(ScrollView&, bool decelerate) {
    // If the strip still glides, settling waits for the end of deceleration.
    if (!decelerate) settle();
    startTimer();
}

void BannerCarousel::scrollViewDidEndDecelerating(ScrollView&) { settle(); }

void BannerCarousel::scrollViewDidEndScrollingAnimation(ScrollView&) { settle(); }

}  // namespace ui
