/*
 * Measures movement from the touch's starting point and ends the gesture on release if it is still
 * possible.
 */
#include "platform/ui/TapGestureRecognizer.h"

#include <cmath>

namespace ui {

void TapGestureRecognizer::touchBegan(const Touch& t) {
    GestureRecognizer::touchBegan(t);
    start_ = t.windowLocation;
}

void TapGestureRecognizer::touchMoved(const Touch& t) {
    GestureRecognizer::touchMoved(t);
    // Straight-line distance: 6 across and 8 down makes exactly 10, which still passes.
    if (std::hypot(t.windowLocation.x - start_.x, t.windowLocation.y - start_.y) > allowedMovement) fail();
}

void TapGestureRecognizer::touchEnded(const Touch& t) {
    GestureRecognizer::touchEnded(t);
    if (state() == State::Possible) setState(State::Ended);
}

}  // namespace ui
