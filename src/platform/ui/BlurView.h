#pragma once
// A light frosted blur of what lies behind it (the drawing blurs the content under its frame).
#include "platform/ui/View.h"

namespace ui {

class BlurView : public View {
public:
    enum class Style { ExtraLight, Light, Dark };
    explicit BlurView(Rect frame = {}, Style style = Style::Light) : View(frame), style(style) {}
    Style style;
    double radius = 10;  // points
};

}  // namespace ui
