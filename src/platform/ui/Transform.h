/*
 * Holds a 2-D affine map as six numbers and builds, joins, inverts and applies it by value, so
 * these calls leave their operands unchanged. A default-constructed value is the identity, which
 * makes it a neutral start for a chain of concat calls.
 */
#pragma once
// A 2-D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
#include <cmath>

#include "platform/ui/Geometry.h"

namespace ui {

struct Transform {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Transform identity() { return {}; }
    static Transform translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Transform scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Transform rotation(double radians) {
        double s = std::sin(radians), co = std::cos(radians);
        return {co, s, -s, co, 0, 0};
    }

    bool isIdentity() const { return *this == Transform{}; }
    // This transform applied first, then `then`.
    Transform concat(const Transform& then) const {
        // Order matters: scale(2, 2).concat(translation(10, 0)) takes x = 3 to 16, while the
        // reverse order gives 26.
        return {a * then.a + b * then.c, a * then.b + b * then.d,
                c * then.a + d * then.c, c * then.b + d * then.d,
                tx * then.a + ty * then.c + then.tx, tx * then.b + ty * then.d + then.ty};
    }
    Transform inverted() const {
        double det = a * d - b * c;
        // A zero determinant, as from a scale of 0, has no inverse; the transform itself comes
        // back and no division by zero happens.
        if (det == 0) return *this;
        return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
    }
    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Bounding box of the transformed rectangle.
    Rect apply(const Rect& r) const {
        // Rotation can make any corner the extreme one, so all four are mapped: a 10 by 20
        // rectangle at the origin turned 90 degrees spans about x -20 to 0 and y 0 to 10.
        Point p[4] = {apply(r.origin), apply(Point{r.maxX(), r.minY()}), apply(Point{r.minX(), r.maxY()}),
                      apply(Point{r.maxX(), r.maxY()})};
        double x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
        for (auto& q : p) {
            x0 = std::min(x0, q.x); x1 = std::max(x1, q.x);
            y0 = std::min(y0, q.y); y1 = std::max(y1, q.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
    bool operator==(const Transform&) const = default;
};

}  // namespace ui
