/*
 * Turns finger drags and code-driven offset changes into a moving bounds origin. The pan reports
 * to onPan, which feeds dragBegan, dragMoved and dragEnded; these drive physics_, whose listener
 * closures come back into the view. An offset reported by the physics then passes through
 * onPhysicsScroll to the subclass hook, the delegate and the refresh controls, in that order. The
 * physics works on its own copy of the viewport, content size and insets, so syncPhysics has to
 * run after one of them changes and before its range is read. Delegates may drop the view during a
 * callback, hence the local strong references called keep.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/foundation/MainLoop.h"
#include "platform/ui/Automation.h"
#include "platform/ui/LoadMoreFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Responder.h"

namespace ui {

namespace {

// The pan of a scroll view: a touch on moving content stops it, like a finger on a spinning list.
class ScrollPan : public PanGestureRecognizer {
public:
    std::function<void()> onTouchDown;
    // The callback runs before the base class sees the touch, so a glide has already stopped when
    // pan tracking starts.
    void touchBegan(const Touch& t) override {
        if (onTouchDown) onTouchDown();
        PanGestureRecognizer::touchBegan(t);
    }
};

}  // namespace

// The closures capture a plain this, because no shared pointer to the view exists during
// construction. For the same reason the pan is only created here and gets attached later, in
// installGestures.
ScrollView::ScrollView(Rect frame) : View(frame) {
    setClipsToBounds(true);
    physics_.setViewport(frame.width(), frame.height());
    auto pan = std::make_shared<ScrollPan>();
    pan->onTouchDown = [this] {
        // Only a glide is stopped by a touch; an animated offset change set from code is not
        // decelerating and runs on.
        if (physics_.isDecelerating()) physics_.stop();
    };
    pan_ = pan;
    pan_->setCancelsTouchesInView(true);
    pan_->addAction([this](GestureRecognizer& g) { onPan(g); });
    physics_.listener.didScroll = [this] { onPhysicsScroll(); };
    // Point and Vec are separate types, so the target is copied out for the delegate and written
    // back, which lets the delegate choose where the glide lands.
    physics_.listener.willEndDragging = [this](ScrollPhysics::Vec v, ScrollPhysics::Vec& target) {
        if (auto d = delegate()) {
            Point t{target.x, target.y};
            d->scrollViewWillEndDragging(*this, {v.x, v.y}, t);
            target = {t.x, t.y};
        }
    };
    physics_.listener.didEndDragging = [this](bool decelerate) {
        auto keep = weak_from_this().lock();
        if (auto d = delegate()) d->scrollViewDidEndDragging(*this, decelerate);
        notifyControls();
    };
    physics_.listener.didEndDecelerating = [this] {
        auto keep = weak_from_this().lock();
        if (auto d = delegate()) d->scrollViewDidEndDecelerating(*this);
        // The content shrank while it glided: back to the far end.
        auto o = physics_.offset(), hi = physics_.maxOffset();
        // The delegate has just run and may have started another scroll, so the phase is checked
        // again. Overshoot up to half a point is left alone. Only the far end is handled: std::min
        // cannot raise an offset that lies before the start.
        if (physics_.phase() == ScrollPhysics::Phase::Idle && (o.x > hi.x + 0.5 || o.y > hi.y + 0.5)) {
            physics_.setOffset({std::min(o.x, hi.x), std::min(o.y, hi.y)}, true, true);
        }
    };
    physics_.listener.didEndScrollingAnimation = [this] {
        auto keep = weak_from_this().lock();
        if (auto d = delegate()) d->scrollViewDidEndScrollingAnimation(*this);
    };
}

// The listener closures point at this view, and physics_ is destroyed only after this body, so
// they are cleared first.
ScrollView::~ScrollView() { physics_.listener = {}; }

void ScrollView::didMoveToSuperview() {
    View::didMoveToSuperview();
    // The flag keeps a view that moves between parents from adding its recognisers twice. The
    // superview check skips the call made without a parent.
    if (!gesturesInstalled_ && superview()) {
        gesturesInstalled_ = true;
        installGestures();
    }
}

void ScrollView::installGestures() {
    addGestureRecognizer(pan_);
    // A delegate set on the pan beforehand is kept. sharedView() needs the view to be owned by a
    // shared pointer by now.
    if (!pan_->delegate()) pan_->setDelegate(std::static_pointer_cast<ScrollView>(sharedView()));
}

void ScrollView::setFrame(const Rect& frame) {
    View::setFrame(frame);
    syncPhysics();
    contentGeometryDidChange();
    notifyControls();
}

void ScrollView::syncPhysics() {
    physics_.setViewport(frame().width(), frame().height());
    physics_.setContentSize(contentSize_.width, contentSize_.height);
    physics_.setInsets(inset_.top, inset_.left, inset_.bottom, inset_.right);
}

// The physics is synced before maxOffset is read, so the limit belongs to the new size. With a 600
// point viewport and no insets, shrinking the height from 2000 to 1000 lowers the limit from 1400
// to 400, and a view resting at 1400 moves to 400. An axis that did not shrink keeps its offset,
// even one out of range.
void ScrollView::setContentSize(Size s) {
    if (s == contentSize_) return;
    const Size old = contentSize_;
    contentSize_ = s;
    syncPhysics();
    contentGeometryDidChange();
    // A list reloaded shorter while scrolled far down shows its last screen, not blank space: a
    // resting offset past the new far end moves to it now (one still moving, when it comes to rest).
    if (physics_.phase() == ScrollPhysics::Phase::Idle && (s.width < old.width || s.height < old.height)) {
        auto o = physics_.offset(), hi = physics_.maxOffset();
        ScrollPhysics::Vec in{s.width < old.width ? std::min(o.x, hi.x) : o.x,
                              s.height < old.height ? std::min(o.y, hi.y) : o.y};
        if (!(in == o)) physics_.setOffset(in);
    }
    notifyControls();
}

// Neither moves the offset nor calls notifyControls itself, unlike setContentSize; a caller that
// needs either must do it.
void ScrollView::setContentInset(const EdgeInsets& e) {
    if (e == inset_) return;
    inset_ = e;
    syncPhysics();
    contentGeometryDidChange();
}

Point ScrollView::minContentOffset() const {
    auto v = physics_.minOffset();
    return {v.x, v.y};
}

Point ScrollView::maxContentOffset() const {
    auto v = physics_.maxOffset();
    return {v.x, v.y};
}

void ScrollView::setContentOffset(Point p, bool animated) {
    // A view not yet sized still keeps the offset it is given.
    physics_.setOffset({p.x, p.y}, animated);
}

void ScrollView::settleContentOffset(Point p) { physics_.setOffset({p.x, p.y}, true, true); }

void ScrollView::scrollToTop(bool animated) { setContentOffset({contentOffset().x, -inset_.top}, animated); }

void ScrollView::scrollRectToVisible(const Rect& r, bool animated) {
    Point o = contentOffset();
    Size s = frame().size;
    // Works on one axis: off and len give the visible span, lo and hi the wanted one. With 100 to
    // 500 visible, a rectangle from 450 to 600 gives min(450, 200) = 200, just enough to show its
    // end. One from 450 to 1000 is too long to fit and gives min(450, 600) = 450, so its start
    // wins.
    auto axis = [](double off, double len, double lo, double hi) {
        if (lo < off) return lo;
        if (hi > off + len) return std::min(lo, hi - len);
        return off;
    };
    Point t{axis(o.x, s.width, r.minX(), r.maxX()), axis(o.y, s.height, r.minY(), r.maxY())};
    Point lo = minContentOffset(), hi = maxContentOffset();
    t = {std::clamp(t.x, lo.x, hi.x), std::clamp(t.y, lo.y, hi.y)};
    if (!(t == o)) setContentOffset(t, animated);
}

void ScrollView::onPhysicsScroll() {
    auto keep = weak_from_this().lock();
    auto o = physics_.offset();
    // contentOffset() reads the bounds origin, so it is updated before the hook, the delegate and
    // the controls run.
    setBoundsOrigin({o.x, o.y});
    // The indicators show while the content moves by itself or under a finger, not for a jump from code.
    if (physics_.phase() != ScrollPhysics::Phase::Idle) lastActivity_ = foundation::MainLoop::main().now();
    contentOffsetDidChange();
    if (auto d = delegate()) d->scrollViewDidScroll(*this);
    notifyControls();
}

void ScrollView::notifyControls() {
    // The header's callback may release the view; without this reference, reading footer_ next
    // could touch a destroyed object.
    auto keep = weak_from_this().lock();
    if (header_) header_->scrollViewDidChange(*this);
    if (footer_) footer_->scrollViewDidChange(*this);
}

// Judges only the scroll view's own pan; other recognisers pass. A vertical-only list refuses a
// translation of (12, 5) but accepts (5, 12), and an exact diagonal is accepted.
bool ScrollView::gestureRecognizerShouldBegin(GestureRecognizer& g) {
    if (&g != pan_.get()) return true;
    if (!physics_.scrollEnabled) return false;
    Point t = pan_->translationIn(this);
    bool h = canScrollHorizontally(), v = canScrollVertically();
    if (!h && !v) return false;
    // A list that only moves one way leaves a drag along the other axis to its ancestors (a
    // vertical list inside a horizontal pager).
    if (!h && std::fabs(t.x) > std::fabs(t.y)) return false;
    if (!v && std::fabs(t.y) > std::fabs(t.x)) return false;
    return true;
}

void ScrollView::onPan(GestureRecognizer& g) {
    switch (g.state()) {
        case GestureRecognizer::State::Began:
            dragBegan();
            // The finger has already travelled by the time the pan begins, so that distance is
            // applied at once instead of waiting for the next change.
            dragMoved(pan_->translationIn(this));
            break;
        case GestureRecognizer::State::Changed:
            dragMoved(pan_->translationIn(this));
            break;
        case GestureRecognizer::State::Ended:
            // The last translation goes in before the release, so the glide starts from where the
            // finger left.
            dragMoved(pan_->translationIn(this));
            dragEnded(pan_->velocityIn(this));
            break;
        case GestureRecognizer::State::Cancelled:
            // A cancelled drag must still be ended, or the physics would stay in it; zero velocity
            // adds no throw.
            dragEnded({0, 0});
            break;
        default:
            break;
    }
}

void ScrollView::dragBegan() {
    auto keep = weak_from_this().lock();
    if (dismissMode_ == KeyboardDismissMode::OnDrag)
        if (auto r = Responder::firstResponder()) r->resignFirstResponder();
    physics_.beginDrag();
    if (auto d = delegate()) d->scrollViewWillBeginDragging(*this);
    notifyControls();
}

void ScrollView::dragMoved(Point t) { physics_.dragTo({t.x, t.y}); }

void ScrollView::dragEnded(Point v) {
    // Covers the whole endDrag call: the willEndDragging closure takes no reference of its own,
    // and the physics is a member that must outlive the callbacks it makes.
    auto keep = weak_from_this().lock();
    physics_.endDrag({v.x, v.y});
}

void ScrollView::setRefreshHeader(std::shared_ptr<RefreshHeader> h) {
    // The old header detaches while it is still the installed one, and the new one is stored
    // before attach, so refreshHeader() already returns it there. The footer below follows the
    // same order.
    if (header_) header_->detach(*this);
    header_ = std::move(h);
    if (header_) header_->attach(*this);
}

void ScrollView::setLoadMoreFooter(std::shared_ptr<LoadMoreFooter> f) {
    if (footer_) footer_->detach(*this);
    footer_ = std::move(f);
    if (footer_) footer_->attach(*this);
}

Rect ScrollView::verticalIndicatorFrame() const {
    if (!showsVertical_ || lastActivity_ < 0) return {};
    double now = foundation::MainLoop::main().now();
    // Half a second after the last movement the bar goes away, but a finger resting in a drag
    // keeps it up.
    if (!isDragging() && !isDecelerating() && now - lastActivity_ > 0.5) return {};
    double viewH = frame().height();
    double total = contentSize_.height + inset_.top + inset_.bottom;
    if (total <= viewH || viewH <= 0) return {};
    // The length is the visible share of the content. For a 600 point view over 2400 points it is
    // 150; over 24000 it would be 15, so the minimum of 36 applies.
    double len = std::max(36.0, viewH * viewH / total);
    double span = maxContentOffset().y - minContentOffset().y;
    double frac = span > 0 ? std::clamp((contentOffset().y - minContentOffset().y) / span, 0.0, 1.0) : 0;
    // Adding the offset keeps the bar still on screen, as the frame is in content coordinates. In
    // the 2400 point case, offset 900 of 1800 gives 900 + 3 + 0.5 * 444 = 1125. The clamped
    // fraction pins the bar to its end during overscroll.
    double y = contentOffset().y + 3 + frac * (viewH - 6 - len);
    return {contentOffset().x + frame().width() - 5.5, y, 2.5, len};
}

Rect ScrollView::horizontalIndicatorFrame() const {
    if (!showsHorizontal_ || lastActivity_ < 0) return {};
    double now = foundation::MainLoop::main().now();
    if (!isDragging() && !isDecelerating() && now - lastActivity_ > 0.5) return {};
    double viewW = frame().width();
    double total = contentSize_.width + inset_.left + inset_.right;
    if (total <= viewW || viewW <= 0) return {};
    double len = std::max(36.0, viewW * viewW / total);
    double span = maxContentOffset().x - minContentOffset().x;
    double frac = span > 0 ? std::clamp((contentOffset().x - minContentOffset().x) / span, 0.0, 1.0) : 0;
    // A 300 point view over 900 points has a bar of 100; at offset 300 of 600 it starts at 300 + 3
    // + 0.5 * 194 = 400.
    double x = contentOffset().x + 3 + frac * (viewW - 6 - len);
    return {x, contentOffset().y + frame().height() - 5.5, len, 2.5};
}

bool ScrollView::handleStatusBarTap(View& root) {
    std::vector<ScrollView*> found;
    std::function<void(View&)> walk = [&](View& v) {
        // Returning here skips the whole subtree, so a scroll view inside a hidden or nearly
        // transparent parent is not counted.
        if (v.isHidden() || v.alpha() <= 0.01) return;
        // Only what is on screen counts: the pages of a pager lying off to the side do not.
        if (auto* sv = dynamic_cast<ScrollView*>(&v); sv && sv->scrollsToTop() && Automation::isVisible(*sv))
            found.push_back(sv);
        for (auto& s : v.subviews()) walk(*s);
    };
    walk(root);
    // Nested scroll views count separately, so an outer and an inner one that both accept the tap
    // cancel each other out.
    if (found.size() != 1) return false;
    ScrollView& sv = *found.front();
    auto d = sv.delegate();
    if (d && !d->scrollViewShouldScrollToTop(sv)) return false;
    sv.scrollToTop(true);
    if (d) d->scrollViewDidScrollToTop(sv);
    return true;
}

}  // namespace ui
