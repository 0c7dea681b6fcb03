#pragma once
// Plain records of how a view is drawn beyond its background: corners, border, shadow, gradient
// layers, content modes. The drawing layer reads them from View.
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

namespace ui {

enum Corner : unsigned {
    CornerTopLeft = 1, CornerTopRight = 2, CornerBottomLeft = 4, CornerBottomRight = 8, AllCorners = 15
};
enum Side : unsigned { SideTop = 1, SideLeft = 2, SideBottom = 4, SideRight = 8, AllSides = 15 };

struct CornerStyle {
    double radius = 0;
    unsigned corners = AllCorners;  // which corners are rounded
    bool operator==(const CornerStyle&) const = default;
};

struct Border {
    double width = 0;
    Color color = Color::black();
    unsigned sides = AllSides;      // a border on chosen sides is drawn as lines along them
    std::vector<double> dash{};       // on/off lengths in points; empty means solid
    bool operator==(const Border&) const = default;
};

struct Shadow {
    Color color = Color::black();
    Size offset{0, -3};
    double opacity = 0;  // 0 means no shadow
    double radius = 3;
    bool operator==(const Shadow&) const = default;
};

// A linear gradient filling `frame` (in the view's coordinates); start and end are unit points of it.
struct Gradient {
    Rect frame;
    std::vector<Color> colors;
    std::vector<double> locations;  // empty means evenly spread
    Point start{0.5, 0};
    Point end{0.5, 1};
    double cornerRadius = 0;
    bool operator==(const Gradient&) const = default;
};

enum class ContentMode { ScaleToFill, AspectFit, AspectFill, Center, Top, Bottom, Left, Right };

}  // namespace ui
