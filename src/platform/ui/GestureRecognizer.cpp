/*
 * Keeps the state of one recogniser through a touch sequence and decides when its actions run. The
 * touch handlers here only record the last touch, and cancellation also ends the gesture.
 * Recognition goes through setState(), which asks the delegate and then the arbiter given to
 * beginTracking(). Failed and Cancelled hold until reset().
 */
#include "platform/ui/GestureRecognizer.h"

#include "platform/ui/View.h"

namespace ui {

Point GestureRecognizer::locationIn(const View* v) const { return lastTouch_.locationIn(v); }

// One consent is enough, from either recogniser's flag or either delegate.
bool GestureRecognizer::canRecognizeWith(GestureRecognizer& other) {
    if (simultaneous_ || other.simultaneous_) return true;
    if (auto d = delegate()) if (d->shouldRecognizeSimultaneously(*this, other)) return true;
    if (auto d = other.delegate()) if (d->shouldRecognizeSimultaneously(other, *this)) return true;
    return false;
}

void GestureRecognizer::beginTracking(Arbiter arbiter) { arbiter_ = std::move(arbiter); }

void GestureRecognizer::touchBegan(const Touch& t) { lastTouch_ = t; }
void GestureRecognizer::touchMoved(const Touch& t) { lastTouch_ = t; }
void GestureRecognizer::touchEnded(const Touch& t) { lastTouch_ = t; }
void GestureRecognizer::touchCancelled(const Touch& t) {
    lastTouch_ = t;
    // An active gesture goes through setState() so its actions hear of the cancellation; one still
    // Possible fails silently.
    if (isActive())
        setState(State::Cancelled);
    else if (state_ == State::Possible)
        state_ = State::Failed;
}

void GestureRecognizer::reset() {
    // Written directly, since setState() refuses to leave Failed or Cancelled.
    state_ = State::Possible;
    arbiter_ = nullptr;
}

void GestureRecognizer::fail() {
    if (state_ == State::Possible) state_ = State::Failed;
}

void GestureRecognizer::setState(State s) {
    if (state_ == State::Failed || state_ == State::Cancelled) return;
    if (state_ == State::Possible && (s == State::Began || s == State::Ended)) {
        if (auto d = delegate(); d && !d->gestureRecognizerShouldBegin(*this)) {
            state_ = State::Failed;
            return;
        }
        // Asked last, so a gesture the delegate refused never reaches the arbiter.
        if (arbiter_ && !arbiter_(*this)) {
            state_ = State::Failed;
            return;
        }
    }
    state_ = s;
    if (s == State::Began || s == State::Changed || s == State::Ended || s == State::Cancelled) runActions();
}

void GestureRecognizer::runActions() {
    auto self = shared_from_this();  // an action may remove the recogniser from its view
    // Iterates over a copy, as an action may add or clear actions.
    auto acts = actions_;
    for (auto& a : acts)
        if (a) a(*this);
}

}  // namespace ui
