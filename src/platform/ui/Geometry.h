/*
 * Provides plain value types for positions and extents, with the edge, hit and inset arithmetic on
 * rectangles. A Rect may hold a negative size: its min and max edges are still ordered, while
 * isEmpty() counts it as empty. The operations return new values and leave the original alone, and
 * == compares exactly.
 */
#pragma once
// Points, sizes, rectangles and insets, in points (1 point = 1 unit of the drawing at scale 1).
#include <algorithm>
#include <cmath>

namespace ui {

struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    double width = 0;
    double height = 0;
    bool operator==(const Size&) const = default;
};

struct EdgeInsets {
    double top = 0;
    double left = 0;
    double bottom = 0;
    double right = 0;
    bool operator==(const EdgeInsets&) const = default;
};

struct Rect {
    Point origin;
    Size size;

    Rect() = default;
    Rect(double x, double y, double w, double h) : origin{x, y}, size{w, h} {}
    Rect(Point o, Size s) : origin(o), size(s) {}

    double x() const { return origin.x; }
    double y() const { return origin.y; }
    double width() const { return size.width; }
    double height() const { return size.height; }
    // Ordered edges for a negative width: origin 10 and width -4 give minX 6 and maxX 10.
    double minX() const { return std::min(origin.x, origin.x + size.width); }
    double minY() const { return std::min(origin.y, origin.y + size.height); }
    double maxX() const { return std::max(origin.x, origin.x + size.width); }
    double maxY() const { return std::max(origin.y, origin.y + size.height); }
    double midX() const { return origin.x + size.width / 2; }
    double midY() const { return origin.y + size.height / 2; }
    Point center() const { return {midX(), midY()}; }
    bool isEmpty() const { return size.width <= 0 || size.height <= 0; }

    // Half-open, like the phone: the right and bottom edges are outside.
    bool contains(Point p) const { return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY(); }
    // Strict comparisons: rectangles that only share an edge do not meet, yet a zero-size one
    // strictly inside another does.
    bool intersects(const Rect& r) const {
        return minX() < r.maxX() && r.minX() < maxX() && minY() < r.maxY() && r.minY() < maxY();
    }
    Rect offsetBy(double dx, double dy) const { return {origin.x + dx, origin.y + dy, size.width, size.height}; }
    // Nothing is clamped: width 10 with dx 6 ends at -2. Negative amounts grow the rectangle.
    Rect insetBy(double dx, double dy) const {
        return {origin.x + dx, origin.y + dy, size.width - 2 * dx, size.height - 2 * dy};
    }
    Rect inset(const EdgeInsets& e) const {
        return {origin.x + e.left, origin.y + e.top, size.width - e.left - e.right, size.height - e.top - e.bottom};
    }
    bool operator==(const Rect&) const = default;
};

// The tolerance is absolute, not scaled to the values; a NaN gives false.
inline bool nearlyEqual(double a, double b, double eps = 1e-9) { return std::fabs(a - b) <= eps; }

}  // namespace ui
