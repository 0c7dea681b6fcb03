#pragma once
// A drag that starts at the left edge of the screen (the swipe back of navigation).
#include "platform/ui/PanGestureRecognizer.h"

namespace ui {

class EdgePanGestureRecognizer : public PanGestureRecognizer {
public:
    double edgeWidth = 20;

protected:
    bool acceptsStart(Point windowPoint) const override { return windowPoint.x <= edgeWidth; }
};

}  // namespace ui
