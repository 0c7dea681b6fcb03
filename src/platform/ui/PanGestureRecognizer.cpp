/*
 * Turns a finger's moves into a drag with translation and velocity. Everything is stored in window
 * coordinates and converted only when asked for, so one gesture can be read in several views.
 */
#include "platform/ui/PanGestureRecognizer.h"

#include <cmath>

#include "platform/ui/View.h"

namespace ui {

namespace {
// Window vector to a view's coordinates (rotation and scale only).
Point vectorIn(const View* v, Point d) {
    if (!v) return d;
    // Converting both ends and subtracting cancels the view's position, which must not count in a
    // distance.
    Point a = v->convertPointFrom({0, 0}, nullptr), b = v->convertPointFrom(d, nullptr);
    return {b.x - a.x, b.y - a.y};
}
Point vectorFrom(const View* v, Point d) {
    if (!v) return d;
    Point a = v->convertPointTo({0, 0}, nullptr), b = v->convertPointTo(d, nullptr);
    return {b.x - a.x, b.y - a.y};
}
}  // namespace

Point PanGestureRecognizer::translationIn(const View* v) const {
    return vectorIn(v, {lastTouch_.windowLocation.x - origin_.x, lastTouch_.windowLocation.y - origin_.y});
}

// Shifts the origin so that translationIn() returns `t` now; passing zero makes later readings
// count from the current touch. The start threshold uses start_ and is unaffected.
void PanGestureRecognizer::setTranslation(Point t, const View* v) {
    Point w = vectorFrom(v, t);
    origin_ = {lastTouch_.windowLocation.x - w.x, lastTouch_.windowLocation.y - w.y};
}

Point PanGestureRecognizer::velocityIn(const View* v) const { return vectorIn(v, velocity_); }

void PanGestureRecognizer::touchBegan(const Touch& t) {
    GestureRecognizer::touchBegan(t);
    start_ = origin_ = t.windowLocation;
    samples_ = {{t.windowLocation, t.timestamp}};
    velocity_ = {};
    if (!acceptsStart(t.windowLocation)) fail();
}

void PanGestureRecognizer::touchMoved(const Touch& t) {
    GestureRecognizer::touchMoved(t);
    samples_.push_back({t.windowLocation, t.timestamp});
    while (samples_.size() > 2 && t.timestamp - samples_.front().time > 0.1) samples_.pop_front();
    // Samples older than 0.1 s are gone, but two always remain. Moves at 0, 0.05 and 0.12 s leave
    // the last two, so speed is measured over 0.07 s.
    const Sample& first = samples_.front();
    double dt = t.timestamp - first.time;
    // Events with equal timestamps keep the previous velocity instead of dividing by zero.
    if (dt > 0) velocity_ = {(t.windowLocation.x - first.p.x) / dt, (t.windowLocation.y - first.p.y) / dt};
    if (state() == State::Possible) {
        if (std::hypot(t.windowLocation.x - start_.x, t.windowLocation.y - start_.y) >= hysteresis)
            setState(State::Began);
    } else if (isActive()) {
        setState(State::Changed);
    }
}

void PanGestureRecognizer::touchEnded(const Touch& t) {
    GestureRecognizer::touchEnded(t);
    if (isActive())
        setState(State::Ended);
    else
        fail();
}

void PanGestureRecognizer::reset() {
    GestureRecognizer::reset();
    samples_.clear();
}

}  // namespace ui
