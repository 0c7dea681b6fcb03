#pragma once
// A long press: the finger stays down (moving at most 10 points) for minimumPressDuration; the
// actions run when it begins (after the duration, on the loop's clock), on moves, and on release.
#include "platform/foundation/MainLoop.h"
#include "platform/ui/GestureRecognizer.h"

namespace ui {

class LongPressGestureRecognizer : public GestureRecognizer {
public:
    ~LongPressGestureRecognizer() override;
    double minimumPressDuration = 1.0;
    double allowedMovement = 10;

    void touchBegan(const Touch& t) override;
    void touchMoved(const Touch& t) override;
    void touchEnded(const Touch& t) override;
    void touchCancelled(const Touch& t) override;
    void reset() override;

private:
    Point start_;
    foundation::MainLoop::TimerId timer_ = 0;
};

}  // namespace ui
