#pragma once
// An RGBA colour, components 0...1 (values outside are clamped when drawn).
#include <cstdint>
#include <optional>
#include <string>

namespace ui {

struct Color {
    double r = 0, g = 0, b = 0, a = 0;

    // 0xRRGGBB; higher bits are ignored.
    static Color fromHex(std::uint32_t rgb, double alpha = 1.0);
    static Color rgba(double r, double g, double b, double a = 1.0) { return {r, g, b, a}; }
    static Color white(double alpha = 1.0) { return {1, 1, 1, alpha}; }
    static Color black(double alpha = 1.0) { return {0, 0, 0, alpha}; }
    static Color gray(double level, double alpha = 1.0) { return {level, level, level, alpha}; }
    static Color clear() { return {0, 0, 0, 0}; }
    static Color red() { return {1, 0, 0, 1}; }

    Color withAlpha(double alpha) const { return {r, g, b, alpha}; }
    bool isClear() const { return a <= 0; }
    // Straight interpolation of each component, for animations.
    Color lerp(const Color& to, double t) const;
    // "#RRGGBB" or "#RRGGBBAA" when not opaque; for the tree dump.
    std::string hexString() const;
    bool operator==(const Color&) const = default;
};

}  // namespace ui
