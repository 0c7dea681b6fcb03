#pragma once
// Renders a tree to pixels and reads them back by point, for the drawing tests.
#include <algorithm>
#include <cstdint>
#include <functional>

#include "platform/render/ImageCodec.h"
#include "platform/render/Renderer.h"
#include "platform/ui/View.h"

namespace pixeltest {

struct Px {
    int a, r, g, b;
};

// Plain colours, with room for antialiased edges.
inline bool red(const Px& p) { return p.a > 200 && p.r > 200 && p.g < 90 && p.b < 90; }
inline bool blue(const Px& p) { return p.a > 200 && p.b > 200 && p.r < 90 && p.g < 90; }
inline bool white(const Px& p) { return p.a > 250 && p.r > 250 && p.g > 250 && p.b > 250; }

struct Shot {
    ui::ImagePtr img;
    double scale;
    Shot(ui::View& root, double s = 2, bool opaque = false) : scale(s) {
        render::Renderer::Options o;
        o.scale = s;
        o.statusBar = false;
        o.opaqueBackground = opaque;
        img = render::Renderer::renderImage(root, o);
    }
    // What the phone's screen shows: every window, the keyboard and the status bar.
    static Shot screen(double s = 2) {
        cairo_surface_t* surface = render::Renderer::renderScreen(s);
        Shot shot(render::imageFromSurface(surface, s), s);
        cairo_surface_destroy(surface);
        return shot;
    }
    Shot(ui::ImagePtr image, double s) : img(std::move(image)), scale(s) {}
    Px at(double x, double y) const { return pixel(int(x * scale), int(y * scale)); }
    Px pixel(int px, int py) const {
        std::uint32_t v = img->pixels[std::size_t(py) * img->width + px];
        int a = v >> 24;
        auto un = [&](int c) { return a ? std::min(255, c * 255 / a) : 0; };
        return {a, un((v >> 16) & 0xff), un((v >> 8) & 0xff), un(v & 0xff)};
    }
    // Pixels within a rectangle of points that pass `match`.
    int count(const ui::Rect& r, const std::function<bool(const Px&)>& match) const {
        int n = 0;
        int x0 = std::max(0, int(r.minX() * scale)), y0 = std::max(0, int(r.minY() * scale));
        int x1 = std::min(img->width, int(r.maxX() * scale)), y1 = std::min(img->height, int(r.maxY() * scale));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += match(pixel(x, y));
        return n;
    }
};

}  // namespace pixeltest
