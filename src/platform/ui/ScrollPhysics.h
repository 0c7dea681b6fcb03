#pragma once
// The motion of a scroll view without the view: a drag that follows the finger (rubber band past the
// edges when bouncing), a release that decelerates to a target the delegate may move, paging snaps,
// direction lock and animated offset changes. Every step runs on the main loop's clock (60 a second),
// so on the virtual clock advance() plays the motion deterministically.
#include <functional>

#include "platform/foundation/MainLoop.h"

namespace ui {

class ScrollPhysics {
public:
    enum class Phase { Idle, Dragging, Decelerating, Animating };

    struct Vec {
        double x = 0;
        double y = 0;
        bool operator==(const Vec&) const = default;
    };

    // What the owner hears; every callback may change the physics (e.g. set the offset).
    struct Listener {
        std::function<void()> didScroll;
        // Scroll velocity in points per second (positive: the offset grows); the target may be changed.
        std::function<void(Vec velocity, Vec& target)> willEndDragging;
        std::function<void(bool willDecelerate)> didEndDragging;
        std::function<void()> didEndDecelerating;
        std::function<void()> didEndScrollingAnimation;
    };

    ScrollPhysics() = default;
    ~ScrollPhysics();
    ScrollPhysics(const ScrollPhysics&) = delete;
    ScrollPhysics& operator=(const ScrollPhysics&) = delete;

    Listener listener;

    // Geometry. The valid offsets run from -inset.top to contentHeight + inset.bottom - viewport height.
    void setViewport(double width, double height) { viewport_ = {width, height}; }
    void setContentSize(double width, double height) { content_ = {width, height}; }
    void setInsets(double top, double left, double bottom, double right) { insetTL_ = {left, top}; insetBR_ = {right, bottom}; }
    Vec viewport() const { return viewport_; }
    Vec contentSize() const { return content_; }
    Vec minOffset() const { return {-insetTL_.x, -insetTL_.y}; }
    Vec maxOffset() const;

    // Options.
    bool bounces = true;
    bool alwaysBounceVertical = false;
    bool alwaysBounceHorizontal = false;
    bool pagingEnabled = false;
    bool directionalLock = false;
    bool scrollEnabled = true;
    // Fraction of the speed kept per second during deceleration (the phone's normal rate).
    double decelerationPerSecond = 0.135;

    // Whether the content can move along an axis at all (scrollable or forced bounce).
    bool canScrollHorizontally() const;
    bool canScrollVertically() const;

    Vec offset() const { return offset_; }
    // Not clamped: an offset outside the valid range stays where it was put. An animated change
    // reports its end through didEndScrollingAnimation unless `quiet` (a control settling the list).
    void setOffset(Vec offset, bool animated = false, bool quiet = false);
    Phase phase() const { return phase_; }
    bool isDragging() const { return phase_ == Phase::Dragging; }
    bool isTracking() const { return phase_ == Phase::Dragging; }
    bool isDecelerating() const { return phase_ == Phase::Decelerating; }

    // The finger: translation is the finger's movement since it touched, velocity its speed (points/s).
    void beginDrag();
    void dragTo(Vec translation);
    void endDrag(Vec fingerVelocity);
    // Stops any motion where it is (a touch on a moving list).
    void stop();

    // Where the content would come to rest from here with this scroll velocity (paging and clamping applied).
    Vec restingTarget(Vec velocity) const;
    // The page size used for paging (the viewport).
    Vec pageSize() const { return viewport_; }

private:
    struct AxisMotion {
        bool active = false;
        double from = 0;
        double to = 0;
        double k = 0;          // decay rate (1/s) for deceleration; 0 for an eased move
        double duration = 0;   // eased move length (s)
    };
    void startMotion(Phase phase, Vec target, Vec velocity, double easeDuration, bool quiet = false);
    void tick();
    double axisPosition(const AxisMotion& m, double t, bool& done) const;
    void finishMotion();
    void cancelTimer();
    void emitScroll();

    Vec viewport_;
    Vec content_;
    Vec insetTL_;
    Vec insetBR_;
    Vec offset_;
    Phase phase_ = Phase::Idle;

    Vec raw_;               // the drag position before the rubber band
    Vec lastTranslation_;
    int lock_ = 0;  // 0 none yet, 1 horizontal, 2 vertical, 3 both
    AxisMotion mx_, my_;
    double motionStart_ = 0;
    bool quiet_ = false;
    // A fling that runs past an edge goes a little beyond it, then comes back here.
    bool returnPending_ = false;
    Vec returnTo_;
    foundation::MainLoop::TimerId timer_ = 0;
    unsigned generation_ = 0;  // bumped by every outside change, so a callback can end a step
};

}  // namespace ui
