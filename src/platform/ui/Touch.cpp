/*
 * Converts a touch's stored window points into a view's own coordinates; with a null view the
 * window point comes back unchanged.
 */
#include "platform/ui/Touch.h"

#include "platform/ui/View.h"

namespace ui {

Point Touch::locationIn(const View* v) const { return v ? v->convertPointFrom(windowLocation, nullptr) : windowLocation; }
Point Touch::previousLocationIn(const View* v) const {
    return v ? v->convertPointFrom(previousWindowLocation, nullptr) : previousWindowLocation;
}

}  // namespace ui
