/*
 * Packed hex and component values are converted both ways here, and colours are blended.
 */
#include "platform/ui/Color.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ui {

Color Color::fromHex(std::uint32_t rgb, double alpha) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}

// t is not clamped: 0 gives this colour, 1 gives `to`, and values beyond extrapolate.
Color Color::lerp(const Color& to, double t) const {
    return {r + (to.r - r) * t, g + (to.g - g) * t, b + (to.b - b) * t, a + (to.a - a) * t};
}

std::string Color::hexString() const {
    auto byte = [](double v) { return int(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    char buf[16];
    // The test is on the rounded byte, so an alpha of 0.999 (254.7, rounded to 255) also prints
    // without its alpha pair.
    if (byte(a) == 255)
        std::snprintf(buf, sizeof buf, "#%02X%02X%02X", byte(r), byte(g), byte(b));
    else
        std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", byte(r), byte(g), byte(b), byte(a));
    return buf;
}

}  // namespace ui
