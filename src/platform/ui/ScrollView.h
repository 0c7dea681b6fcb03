#pragma once
// A view whose content is larger than itself: the content offset is the bounds origin, so subviews
// are placed in content coordinates and drawn shifted. A pan moves the content with the physics of
// ScrollPhysics on the loop's clock; the delegate hears every step.
#include <memory>
#include <vector>

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/ScrollPhysics.h"
#include "platform/ui/View.h"

namespace ui {

class ScrollView;
class RefreshHeader;
class LoadMoreFooter;

// Every callback names the scroll view that fired it. Optional: the bodies do nothing.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView& sv) { (void)sv; }
    virtual void scrollViewWillBeginDragging(ScrollView& sv) { (void)sv; }
    // velocity in points per second of the offset; the target offset may be changed.
    virtual void scrollViewWillEndDragging(ScrollView& sv, Point velocity, Point& targetContentOffset) {
        (void)sv; (void)velocity; (void)targetContentOffset;
    }
    virtual void scrollViewDidEndDragging(ScrollView& sv, bool willDecelerate) { (void)sv; (void)willDecelerate; }
    virtual void scrollViewDidEndDecelerating(ScrollView& sv) { (void)sv; }
    virtual void scrollViewDidEndScrollingAnimation(ScrollView& sv) { (void)sv; }
    virtual bool scrollViewShouldScrollToTop(ScrollView& sv) { (void)sv; return true; }
    virtual void scrollViewDidScrollToTop(ScrollView& sv) { (void)sv; }
};

class ScrollView : public View, public GestureRecognizerDelegate {
public:
    enum class KeyboardDismissMode { None, OnDrag };

    explicit ScrollView(Rect frame = {});
    ~ScrollView() override;

    void setDelegate(std::weak_ptr<ScrollViewDelegate> d) { delegate_ = std::move(d); }
    std::shared_ptr<ScrollViewDelegate> delegate() const { return delegate_.lock(); }

    Size contentSize() const { return contentSize_; }
    void setContentSize(Size s);
    Point contentOffset() const { return bounds().origin; }
    // Not clamped: an offset outside the valid range stays there. Animated: every step is reported,
    // then scrollViewDidEndScrollingAnimation.
    void setContentOffset(Point p, bool animated = false);
    const EdgeInsets& contentInset() const { return inset_; }
    void setContentInset(const EdgeInsets& e);
    // The offsets at rest: from (-left, -top) to the end of the content plus the bottom/right inset.
    Point minContentOffset() const;
    Point maxContentOffset() const;
    // Moves to the offset with an animation that the delegate does not hear end (controls settling).
    void settleContentOffset(Point p);
    // Scrolls the least so the rectangle (content coordinates) is visible.
    void scrollRectToVisible(const Rect& r, bool animated);
    // Offset (x, -top): what a status-bar tap or upToTop does.
    void scrollToTop(bool animated);

    bool isPagingEnabled() const { return physics_.pagingEnabled; }
    void setPagingEnabled(bool p) { physics_.pagingEnabled = p; }
    bool bounces() const { return physics_.bounces; }
    void setBounces(bool b) { physics_.bounces = b; }
    bool alwaysBounceVertical() const { return physics_.alwaysBounceVertical; }
    void setAlwaysBounceVertical(bool b) { physics_.alwaysBounceVertical = b; }
    bool alwaysBounceHorizontal() const { return physics_.alwaysBounceHorizontal; }
    void setAlwaysBounceHorizontal(bool b) { physics_.alwaysBounceHorizontal = b; }
    bool isScrollEnabled() const { return physics_.scrollEnabled; }
    void setScrollEnabled(bool e) { physics_.scrollEnabled = e; }
    bool isDirectionalLockEnabled() const { return physics_.directionalLock; }
    void setDirectionalLockEnabled(bool e) { physics_.directionalLock = e; }
    // Fraction of the speed kept per second while decelerating (normal 0.135, fast 0.0025).
    void setDecelerationRate(double perSecond) { physics_.decelerationPerSecond = perSecond; }
    bool showsVerticalScrollIndicator() const { return showsVertical_; }
    void setShowsVerticalScrollIndicator(bool s) { showsVertical_ = s; }
    bool showsHorizontalScrollIndicator() const { return showsHorizontal_; }
    void setShowsHorizontalScrollIndicator(bool s) { showsHorizontal_ = s; }
    bool scrollsToTop() const { return scrollsToTop_; }
    void setScrollsToTop(bool s) { scrollsToTop_ = s; }
    KeyboardDismissMode keyboardDismissMode() const { return dismissMode_; }
    void setKeyboardDismissMode(KeyboardDismissMode m) { dismissMode_ = m; }

    bool isTracking() const { return physics_.isTracking(); }
    bool isDragging() const { return physics_.isDragging(); }
    bool isDecelerating() const { return physics_.isDecelerating(); }
    // Moving by itself: decelerating or in an animated offset change.
    bool isScrollAnimating() const { return physics_.phase() != ScrollPhysics::Phase::Idle && !isDragging(); }
    bool canScrollHorizontally() const { return physics_.canScrollHorizontally(); }
    bool canScrollVertically() const { return physics_.canScrollVertically(); }

    // The drag recogniser. The scroll view is its delegate: a subclass that overrides
    // shouldRecognizeSimultaneously() to answer true lets nested scroll views share one drag.
    const std::shared_ptr<PanGestureRecognizer>& panGestureRecognizer() const { return pan_; }
    bool gestureRecognizerShouldBegin(GestureRecognizer& g) override;

    // Pull-to-refresh header and load-more footer; setting one replaces (or with null removes) the old.
    void setRefreshHeader(std::shared_ptr<RefreshHeader> h);
    const std::shared_ptr<RefreshHeader>& refreshHeader() const { return header_; }
    void setLoadMoreFooter(std::shared_ptr<LoadMoreFooter> f);
    const std::shared_ptr<LoadMoreFooter>& loadMoreFooter() const { return footer_; }

    // The frames (in content coordinates) of the indicators to draw now; empty when none shows.
    Rect verticalIndicatorFrame() const;
    Rect horizontalIndicatorFrame() const;

    // The window's status bar was tapped: the one scroll view with scrollsToTop on screen under
    // `root` scrolls to its top. False when there is none or more than one (or its delegate says no).
    static bool handleStatusBarTap(View& root);

    // The drag as the pan reports it (also usable by automation without touches).
    void dragBegan();
    void dragMoved(Point translation);
    void dragEnded(Point fingerVelocity);

    void setFrame(const Rect& frame) override;
    void didMoveToSuperview() override;

protected:
    // Adds the recognisers (once, when the view first joins a tree: a view cannot hand itself out
    // while it is being constructed). Subclasses add theirs and call this.
    virtual void installGestures();
    // After every change of the offset, before the delegate hears it (tables lay out rows here).
    virtual void contentOffsetDidChange() {}
    // After the content size or insets changed.
    virtual void contentGeometryDidChange() {}
    ScrollPhysics& physics() { return physics_; }
    // Lets the refresh controls catch up (after a reload: a footer hidden meanwhile gives back its inset).
    void notifyControls();

private:
    void syncPhysics();
    void onPhysicsScroll();
    void onPan(GestureRecognizer& g);

    ScrollPhysics physics_;
    std::weak_ptr<ScrollViewDelegate> delegate_;
    Size contentSize_;
    EdgeInsets inset_;
    bool showsVertical_ = true;
    bool showsHorizontal_ = true;
    bool scrollsToTop_ = true;
    KeyboardDismissMode dismissMode_ = KeyboardDismissMode::None;
    std::shared_ptr<PanGestureRecognizer> pan_;
    std::shared_ptr<RefreshHeader> header_;
    std::shared_ptr<LoadMoreFooter> footer_;
    double lastActivity_ = -1;
    bool gesturesInstalled_ = false;  // loop time of the last movement, for the indicators
};

}  // namespace ui
