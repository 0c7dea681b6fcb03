/*
 * Computes a scroll view's offset from finger movements and from timed motion. A drag goes through
 * beginDrag(), dragTo() and endDrag(); endDrag() picks a resting target and hands it to
 * startMotion(), which animated setOffset() calls also use. From there a timer calls tick() until
 * finishMotion() reports the end or starts the way back from an overshoot. Listeners may call back
 * in at nearly any step, so generation_ is compared after some callbacks to see whether the motion
 * under way still counts.
 */
#include "platform/ui/ScrollPhysics.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

constexpr double kStep = 1.0 / 60;
constexpr double kBand = 0.55;       // rubber-band stiffness
constexpr double kPagingFlick = 300; // points/s that turn a release into a page change
constexpr double kEaseDuration = 0.3;

// How far the content shows when pulled `d` past an edge of a view `dim` long.
double band(double d, double dim) {
    if (dim <= 0) return 0;
    // The further the pull, the less each point adds, and the result stays below dim. With dim
    // 600, a pull of 100 shows about 50.
    return (1 - 1 / (d * kBand / dim + 1)) * dim;
}
double unband(double shown, double dim) {
    if (dim <= 0) return shown;
    // The inverse of band(): 50.4 shown of 600 gives back about 100. The cap keeps the division
    // finite when the content shows a full view length or more past the edge.
    double r = std::min(shown / dim, 0.999);
    return (1 / (1 - r) - 1) * dim / kBand;
}

}  // namespace

// The timer's callback holds a bare this, so it must not outlive the object.
ScrollPhysics::~ScrollPhysics() { cancelTimer(); }

ScrollPhysics::Vec ScrollPhysics::maxOffset() const {
    Vec lo = minOffset();
    // Content shorter than the viewport would give a maximum below the minimum: 300 in a viewport
    // of 600 gives -300 without insets. Raising it to the minimum leaves one valid offset and
    // keeps later clamps well defined.
    return {std::max(lo.x, content_.x + insetBR_.x - viewport_.x), std::max(lo.y, content_.y + insetBR_.y - viewport_.y)};
}

bool ScrollPhysics::canScrollHorizontally() const {
    return scrollEnabled && (maxOffset().x > minOffset().x + 1e-9 || (bounces && alwaysBounceHorizontal));
}

bool ScrollPhysics::canScrollVertically() const {
    return scrollEnabled && (maxOffset().y > minOffset().y + 1e-9 || (bounces && alwaysBounceVertical));
}

void ScrollPhysics::emitScroll() {
    if (listener.didScroll) listener.didScroll();
}

void ScrollPhysics::cancelTimer() {
    if (timer_) foundation::MainLoop::main().cancel(timer_);
    timer_ = 0;
}

void ScrollPhysics::stop() {
    ++generation_;
    cancelTimer();
    // A drag stays a drag, since the finger is still down.
    if (phase_ != Phase::Dragging) phase_ = Phase::Idle;
}

void ScrollPhysics::setOffset(Vec offset, bool animated, bool quiet) {
    if (!animated) {
        ++generation_;
        if (phase_ == Phase::Dragging) {
            raw_ = offset;  // a pinned list keeps its drag going from where it was put
        } else {
            cancelTimer();
            phase_ = Phase::Idle;
        }
        // The return comes after the motion was ended, so setting the current offset still halts a
        // moving list, just without a didScroll.
        if (offset == offset_) return;
        offset_ = offset;
        emitScroll();
        return;
    }
    // An animated change takes the list from the finger: dragTo() and endDrag() ignore calls
    // outside the Dragging phase.
    if (phase_ == Phase::Dragging) phase_ = Phase::Idle;
    // Settling a list that is already decelerating keeps it decelerating (one end report).
    Phase phase = quiet && phase_ == Phase::Decelerating ? Phase::Decelerating : Phase::Animating;
    startMotion(phase, offset, {}, kEaseDuration, quiet && phase == Phase::Animating);
}

void ScrollPhysics::beginDrag() {
    ++generation_;
    cancelTimer();
    phase_ = Phase::Dragging;
    lastTranslation_ = {};
    lock_ = 0;
    // Continue from what is shown, undoing the rubber band so the content does not jump.
    Vec lo = minOffset(), hi = maxOffset();
    auto rawOf = [](double v, double lo, double hi, double dim) {
        if (v < lo) return lo - unband(lo - v, dim);
        if (v > hi) return hi + unband(v - hi, dim);
        return v;
    };
    raw_ = {rawOf(offset_.x, lo.x, hi.x, viewport_.x), rawOf(offset_.y, lo.y, hi.y, viewport_.y)};
}

void ScrollPhysics::dragTo(Vec t) {
    if (phase_ != Phase::Dragging || !scrollEnabled) return;
    // The direction is chosen once per drag, after more than 3 points: (10, 4) locks to
    // horizontal, (10, 6) leaves both free. Until then a locked list stays put, and those first
    // points are dropped rather than made up later.
    if (directionalLock && lock_ == 0 && std::hypot(t.x, t.y) > 3) {
        double ax = std::fabs(t.x), ay = std::fabs(t.y);
        lock_ = ax >= 2 * ay ? 1 : ay >= 2 * ax ? 2 : 3;
    }
    Vec d{t.x - lastTranslation_.x, t.y - lastTranslation_.y};
    lastTranslation_ = t;
    bool moveX = canScrollHorizontally() && (!directionalLock || lock_ == 1 || lock_ == 3);
    bool moveY = canScrollVertically() && (!directionalLock || lock_ == 2 || lock_ == 3);
    Vec lo = minOffset(), hi = maxOffset();
    auto shown = [&](double raw, double lo, double hi, double dim) {
        if (raw < lo) return bounces ? lo - band(lo - raw, dim) : lo;
        if (raw > hi) return bounces ? hi + band(raw - hi, dim) : hi;
        return raw;
    };
    Vec next = offset_;
    if (moveX) {
        raw_.x -= d.x;
        // Without bouncing, the raw position must not run past the edge, or a finger turning back
        // would first have to use up that hidden distance.
        if (!bounces) raw_.x = std::clamp(raw_.x, lo.x, hi.x);
        next.x = shown(raw_.x, lo.x, hi.x, viewport_.x);
    }
    if (moveY) {
        raw_.y -= d.y;
        if (!bounces) raw_.y = std::clamp(raw_.y, lo.y, hi.y);
        next.y = shown(raw_.y, lo.y, hi.y, viewport_.y);
    }
    if (next == offset_) return;
    offset_ = next;
    emitScroll();
}

ScrollPhysics::Vec ScrollPhysics::restingTarget(Vec v) const {
    Vec lo = minOffset(), hi = maxOffset();
    // Speed decays as exp(-k t), so the list coasts v / k further. The default 0.135 gives k of
    // about 2, so 1000 points/s carries it about 500 points.
    double k = -std::log(std::clamp(decelerationPerSecond, 1e-6, 0.999999));
    auto axis = [&](double off, double vel, double lo, double hi, double page) {
        if (off < lo || off > hi) return std::clamp(off, lo, hi);  // pulled past an edge: back to it
        double target;
        if (pagingEnabled && page > 0) {
            double p = off / page;
            // With pages of 375 and an offset of 400, a fast forward flick goes to page 2 (750),
            // while a slow release or a fast backward flick goes to page 1 (375). The 1e-9 keeps
            // rounding noise from putting an offset on a page boundary in the wrong page.
            double n = vel > kPagingFlick ? std::floor(p + 1e-9) + 1 : vel < -kPagingFlick ? std::ceil(p - 1e-9) - 1 : std::round(p);
            target = n * page;
        } else {
            target = off + vel / k;
        }
        return std::clamp(target, lo, hi);
    };
    return {axis(offset_.x, v.x, lo.x, hi.x, viewport_.x), axis(offset_.y, v.y, lo.y, hi.y, viewport_.y)};
}

void ScrollPhysics::endDrag(Vec finger) {
    if (phase_ != Phase::Dragging) return;
    bool moveX = canScrollHorizontally() && (!directionalLock || lock_ != 2);
    bool moveY = canScrollVertically() && (!directionalLock || lock_ != 1);
    // The content follows the finger, so the offset's velocity has the opposite sign.
    Vec v{moveX ? -finger.x : 0, moveY ? -finger.y : 0};
    Vec target = restingTarget(v);
    unsigned gen = ++generation_;
    if (listener.willEndDragging) {
        listener.willEndDragging(v, target);
        if (gen != generation_) return;
    }
    // The same 0.25 threshold as in startMotion(); anything smaller starts no motion and is
    // reported as not decelerating.
    bool moves = std::fabs(target.x - offset_.x) >= 0.25 || std::fabs(target.y - offset_.y) >= 0.25;
    phase_ = Phase::Idle;
    // A fling stopped by an edge overshoots it a little (bouncing lists), then returns.
    Vec run = target;
    bool overshoots = false;
    if (moves && bounces && !pagingEnabled) {
        double k = -std::log(std::clamp(decelerationPerSecond, 1e-6, 0.999999));
        Vec lo = minOffset(), hi = maxOffset();
        auto over = [&](double off, double vel, double tgt, double lo, double hi, double dim, double& out) {
            double natural = off + vel / k;
            if (off < lo || off > hi) return false;
            double extra = natural > hi && tgt >= hi ? natural - hi : natural < lo && tgt <= lo ? natural - lo : 0;
            if (extra == 0) return false;
            double limit = std::max(10.0, dim * 0.12);
            // From 900 with an edge at 1000 and 2000 points/s, the natural stop is about 1899. The
            // excess of 899 gives 135, which a view of 600 limits to 72, so the list runs to 1072
            // and then returns to 1000.
            out = tgt + std::clamp(extra * 0.15, -limit, limit);
            return true;
        };
        overshoots |= over(offset_.x, v.x, target.x, lo.x, hi.x, viewport_.x, run.x);
        overshoots |= over(offset_.y, v.y, target.y, lo.y, hi.y, viewport_.y, run.y);
    }
    if (moves) {
        startMotion(Phase::Decelerating, run, v, pagingEnabled ? kEaseDuration : 0);
        if (overshoots) {
            // Set after startMotion(), which clears this flag.
            returnPending_ = true;
            returnTo_ = target;
        }
    }
    // Reported once the motion is running, so an offset set by the listener replaces that motion.
    if (listener.didEndDragging) listener.didEndDragging(moves);
}

void ScrollPhysics::startMotion(Phase phase, Vec target, Vec v, double ease, bool quiet) {
    ++generation_;
    cancelTimer();
    auto axis = [&](double from, double to, double vel) {
        AxisMotion m;
        m.from = from;
        m.to = to;
        double d = to - from;
        m.active = std::fabs(d) >= 0.25;
        if (!m.active) return m;
        if (ease <= 0 && vel * d > 0) {
            // Choosing k as speed over distance makes the motion start at the release speed; the
            // limits keep it from crawling or jumping. A release with no speed, or with speed away
            // from the target, takes the eased branch instead.
            m.k = std::clamp(std::fabs(vel / d), 1.5, 12.0);  // a natural decay that ends at the target
        } else {
            m.duration = ease > 0 ? ease : 0.35;
        }
        return m;
    };
    quiet_ = quiet;
    returnPending_ = false;
    mx_ = axis(offset_.x, target.x, v.x);
    my_ = axis(offset_.y, target.y, v.y);
    if (!mx_.active && !my_.active) {
        // Nothing to move: settle exactly on the target and report the end at once.
        phase_ = phase;
        if (!(offset_ == target)) {
            offset_ = target;
            emitScroll();
        }
        finishMotion();
        return;
    }
    phase_ = phase;
    motionStart_ = foundation::MainLoop::main().now();
    timer_ = foundation::MainLoop::main().every(kStep, [this] { tick(); });
}

double ScrollPhysics::axisPosition(const AxisMotion& m, double t, bool& done) const {
    if (!m.active) {
        done = true;
        return m.to;
    }
    // The remaining distance shrinks exponentially and never quite reaches zero, so the last half
    // point is snapped.
    if (m.k > 0) {
        double rest = (m.to - m.from) * std::exp(-m.k * t);
        done = std::fabs(rest) < 0.5;
        return done ? m.to : m.to - rest;
    }
    double s = std::min(1.0, t / m.duration);
    done = s >= 1;
    // Cubic ease-out: halfway through the time, 87.5% of the distance is done.
    double e = 1 - std::pow(1 - s, 3);
    return done ? m.to : m.from + (m.to - m.from) * e;
}

void ScrollPhysics::tick() {
    // Position comes from the time elapsed, not from a count of ticks, so a late tick does not
    // stretch the motion.
    double t = foundation::MainLoop::main().now() - motionStart_;
    bool dx = true, dy = true;
    Vec next = offset_;
    if (mx_.active) next.x = axisPosition(mx_, t, dx);
    if (my_.active) next.y = axisPosition(my_, t, dy);
    unsigned gen = generation_;
    if (!(next == offset_)) {
        offset_ = next;
        emitScroll();
        if (gen != generation_) return;  // the listener moved or stopped us
    }
    if (dx && dy) finishMotion();
}

void ScrollPhysics::finishMotion() {
    if (returnPending_ && phase_ == Phase::Decelerating) {
        Vec back = returnTo_;
        // The way back stays in the Decelerating phase, and startMotion() clears returnPending_,
        // so the next finish passes this branch and the whole fling reports a single end.
        startMotion(Phase::Decelerating, back, {}, 0.35);
        return;
    }
    cancelTimer();
    Phase was = phase_;
    // Idle is set before the callbacks, so a listener sees a list at rest and may start a new
    // motion.
    phase_ = Phase::Idle;
    ++generation_;
    if (was == Phase::Decelerating && listener.didEndDecelerating) listener.didEndDecelerating();
    if (was == Phase::Animating && !quiet_ && listener.didEndScrollingAnimation) listener.didEndScrollingAnimation();
    quiet_ = false;
}

}  // namespace ui
