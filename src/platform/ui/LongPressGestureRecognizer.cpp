/*
 * Recognises a press by racing a main-loop timer against the finger. If the timer fires while the
 * state is still Possible the press begins, and later moves and the release report Changed and
 * Ended; moving too far or lifting earlier cancels the timer and fails.
 */
#include "platform/ui/LongPressGestureRecognizer.h"

#include <cmath>

namespace ui {

LongPressGestureRecognizer::~LongPressGestureRecognizer() { foundation::MainLoop::main().cancel(timer_); }

void LongPressGestureRecognizer::touchBegan(const Touch& t) {
    GestureRecognizer::touchBegan(t);
    start_ = t.windowLocation;
    std::weak_ptr<GestureRecognizer> weak = shared_from_this();
    timer_ = foundation::MainLoop::main().after(minimumPressDuration, [this, weak] {
        // The recogniser may be gone when the timer fires, so this check comes before members are
        // touched.
        if (!weak.lock()) return;
        timer_ = 0;
        if (state() == State::Possible) setState(State::Began);
    });
}

void LongPressGestureRecognizer::touchMoved(const Touch& t) {
    GestureRecognizer::touchMoved(t);
    if (state() == State::Possible) {
        // Distance from the starting point, not the path travelled: with the default 10, an offset
        // of (6, 8) is exactly 10 and still passes.
        if (std::hypot(t.windowLocation.x - start_.x, t.windowLocation.y - start_.y) > allowedMovement) {
            foundation::MainLoop::main().cancel(timer_);
            fail();
        }
    } else if (isActive()) {
        setState(State::Changed);
    }
}

void LongPressGestureRecognizer::touchEnded(const Touch& t) {
    GestureRecognizer::touchEnded(t);
    foundation::MainLoop::main().cancel(timer_);
    if (isActive())
        setState(State::Ended);
    else
        fail();
}

void LongPressGestureRecognizer::touchCancelled(const Touch& t) {
    foundation::MainLoop::main().cancel(timer_);
    GestureRecognizer::touchCancelled(t);
}

void LongPressGestureRecognizer::reset() {
    foundation::MainLoop::main().cancel(timer_);
    timer_ = 0;
    GestureRecognizer::reset();
}

}  // namespace ui
