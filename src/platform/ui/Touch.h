#pragma once
// One finger's touch as the window delivers it.
#include <memory>

#include "platform/ui/Geometry.h"

namespace ui {

class View;

struct Touch {
    enum class Phase { Began, Moved, Ended, Cancelled };
    Phase phase = Phase::Began;
    Point windowLocation;     // in the window's coordinates
    Point previousWindowLocation;
    double timestamp = 0;     // seconds on the loop's clock
    std::weak_ptr<View> view; // the view the touch began in
    std::weak_ptr<View> window;

    Point locationIn(const View* v) const;
    Point previousLocationIn(const View* v) const;
};

}  // namespace ui
