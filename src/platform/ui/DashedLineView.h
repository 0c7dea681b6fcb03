#pragma once
// A dashed line through the middle of the view along its longer side.
#include <vector>

#include "platform/ui/View.h"

namespace ui {

class DashedLineView : public View {
public:
    explicit DashedLineView(Rect frame = {}) : View(frame) { setUserInteractionEnabled(false); }
    Color lineColor = Color::fromHex(0xEEEEEE);
    double lineWidth = 1;
    std::vector<double> dash{3, 3};  // on, off, ... in points
    bool isVertical() const { return bounds().height() > bounds().width(); }
};

}  // namespace ui
