#pragma once
// A drag: begins once the finger has moved 10 points, then reports the translation from where the
// finger went down and the velocity (points per second, from the last moves) until release.
// Scroll views and the edge-swipe back build on it.
#include <deque>

#include "platform/ui/GestureRecognizer.h"

namespace ui {

class PanGestureRecognizer : public GestureRecognizer {
public:
    static constexpr double hysteresis = 10;

    // In a view's coordinates (null: the window's).
    Point translationIn(const View* v) const;
    void setTranslation(Point t, const View* v);
    Point velocityIn(const View* v) const;

    void touchBegan(const Touch& t) override;
    void touchMoved(const Touch& t) override;
    void touchEnded(const Touch& t) override;
    void reset() override;

protected:
    // Whether a drag that began at `windowPoint` may become this gesture (edge swipes narrow it).
    virtual bool acceptsStart(Point windowPoint) const { (void)windowPoint; return true; }
    Point start_;

private:
    struct Sample { Point p; double time; };
    std::deque<Sample> samples_;
    Point origin_;  // window point that translation is measured from
    Point velocity_;
};

}  // namespace ui
