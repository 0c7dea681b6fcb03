#include "devserver/DemoImages.h"

#include <cairo.h>

#include <map>
#include <mutex>

namespace devserver {

namespace {

struct Kind {
    int width;
    int height;
};

const std::map<std::string, Kind>& kinds() {
    static const std::map<std::string, Kind> k = {
        {"icon", {120, 120}},       {"avatar", {100, 100}}, {"banner", {750, 300}},
        {"pic", {400, 300}},        {"screenshot", {360, 640}}, {"splash", {375, 812}},
    };
    return k;
}

cairo_status_t appendPng(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// Segments a..g of the digits 0-9 as bits 0..6.
void drawDigit(cairo_t* cr, int digit, double x, double y, double w, double h, double t) {
    static const int segments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    int s = segments[digit % 10];
    double half = h / 2;
    struct R { double x, y, w, h; } rects[7] = {
        {x, y, w, t},                        // a: top
        {x + w - t, y, t, half},             // b: upper right
        {x + w - t, y + half, t, half},      // c: lower right
        {x, y + h - t, w, t},                // d: bottom
        {x, y + half, t, half},              // e: lower left
        {x, y, t, half},                     // f: upper left
        {x, y + half - t / 2, w, t},         // g: middle
    };
    for (int i = 0; i < 7; ++i) {
        if (s & (1 << i)) cairo_rectangle(cr, rects[i].x, rects[i].y, rects[i].w, rects[i].h);
    }
    cairo_fill(cr);
}

std::string draw(const std::string& name, Kind k, int n) {
    // A few pleasant colours; the picture's number picks one, so neighbours differ.
    static const double palette[][3] = {{1.00, 0.60, 0.17}, {0.25, 0.55, 0.95}, {0.30, 0.75, 0.45},
                                        {0.85, 0.30, 0.35}, {0.55, 0.40, 0.85}, {0.15, 0.70, 0.75}};
    const auto& c = palette[static_cast<unsigned>(n) % 6];
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, k.width, k.height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, c[0], c[1], c[2]);
    cairo_paint(cr);
    // A lighter band and a circle, so scaling and clipping are visible.
    cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
    cairo_rectangle(cr, 0, k.height * 0.62, k.width, k.height * 0.38);
    cairo_fill(cr);
    double r = std::min(k.width, k.height) * 0.22;
    cairo_arc(cr, k.width * 0.5, k.height * 0.38, r, 0, 6.283185307179586);
    cairo_fill(cr);
    // The number in seven-segment digits: drawn with plain shapes, so no font is needed.
    std::string digits = std::to_string(n);
    double h = k.height * 0.22, w = h * 0.55, t = std::max(2.0, h * 0.12), gap = w * 0.45;
    double total = digits.size() * w + (digits.size() - 1) * gap;
    double x = (k.width - total) / 2, y = k.height * 0.70;
    cairo_set_source_rgb(cr, 1, 1, 1);
    for (char d : digits) {
        drawDigit(cr, d - '0', x, y, w, h, t);
        x += w + gap;
    }
    (void)name;
    cairo_destroy(cr);
    std::string out;
    cairo_surface_write_to_png_stream(surface, appendPng, &out);
    cairo_surface_destroy(surface);
    return out;
}

}  // namespace

std::string DemoImages::png(const std::string& kind, int n) {
    auto it = kinds().find(kind);
    if (it == kinds().end() || n < 0) return "";
    static std::mutex mutex;
    static std::map<std::pair<std::string, int>, std::string> cache;
    {
        std::lock_guard lock(mutex);
        if (auto c = cache.find({kind, n}); c != cache.end()) return c->second;
    }
    std::string png = draw(kind, it->second, n);
    std::lock_guard lock(mutex);
    if (cache.size() > 500) cache.clear();
    cache[{kind, n}] = png;
    return png;
}

}  // namespace devserver
