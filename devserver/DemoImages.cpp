#include "devserver/DemoImages.h"

#include <cairo.h>
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <mutex>
#include <regex>
#include <set>
#include <vector>

#include "platform/foundation/Paths.h"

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

void appendPng(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}
void flushNothing(png_structp) {}

// The pictures are flat colours and a few shapes: the lowest zlib level without filters writes them
// several times faster than libpng's defaults (the demo server runs inside the app it serves, so
// its time counts in the app's start-up), for files still only a few KB. (Run-length zlib is slow
// here: a pixel's three bytes repeat at a distance of 3, which it cannot see.)
std::string encode(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    std::string out;
    std::vector<unsigned char> row(static_cast<std::size_t>(w) * 3);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return {};
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return {};
    }
    png_set_write_fn(png, &out, appendPng, flushNothing);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y) {
        // RGB24: one native-endian 32-bit word per pixel, 0x00RRGGBB.
        const auto* px = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            row[static_cast<std::size_t>(x) * 3] = static_cast<unsigned char>(px[x] >> 16);
            row[static_cast<std::size_t>(x) * 3 + 1] = static_cast<unsigned char>(px[x] >> 8);
            row[static_cast<std::size_t>(x) * 3 + 2] = static_cast<unsigned char>(px[x]);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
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
    // Every picture is drawn into one kept buffer (the caller holds the lock): a fresh surface is
    // fresh pages, and faulting them in cost more than drawing on them (the app's start waits on it).
    static std::vector<unsigned char> scratch;
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, k.width);
    scratch.resize(std::max(scratch.size(), static_cast<std::size_t>(stride) * static_cast<std::size_t>(k.height)));
    cairo_surface_t* surface = cairo_image_surface_create_for_data(scratch.data(), CAIRO_FORMAT_RGB24, k.width, k.height, stride);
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
    std::string out = encode(surface);
    cairo_surface_destroy(surface);
    return out;
}

}  // namespace

std::string DemoImages::drawn(const std::string& kind, int n) {
    auto it = kinds().find(kind);
    if (it == kinds().end() || n < 0) return "";
    static std::mutex drawing;  // draw() paints into one kept buffer
    std::lock_guard lock(drawing);
    return draw(kind, it->second, n);
}

namespace {

std::mutex prebuiltMutex;
// $QUENZO_DEMO_PICTURES, else the build's folder.
std::filesystem::path prebuiltDir = [] {
    if (const char* dir = std::getenv("QUENZO_DEMO_PICTURES")) return std::filesystem::path(dir);
#ifdef QUENZO_DEMO_PICTURES_DIR
    return std::filesystem::path(QUENZO_DEMO_PICTURES_DIR);
#else
    return std::filesystem::path();
#endif
}();

std::string fileName(const std::string& kind, int n) { return kind + "-" + std::to_string(n) + ".png"; }

}  // namespace

void DemoImages::setPrebuilt(const std::filesystem::path& dir) {
    std::lock_guard lock(prebuiltMutex);
    prebuiltDir = dir;
}

std::filesystem::path DemoImages::prebuilt() {
    std::lock_guard lock(prebuiltMutex);
    return prebuiltDir;
}

std::string DemoImages::png(const std::string& kind, int n) {
    if (kinds().find(kind) == kinds().end() || n < 0) return "";
    static std::mutex mutex;
    static std::map<std::pair<std::string, int>, std::string> cache;
    {
        std::lock_guard lock(mutex);
        if (auto c = cache.find({kind, n}); c != cache.end()) return c->second;
    }
    // The pictures the demo data names were drawn when the server was built: a server serves files,
    // and drawing and encoding them here cost the app's start a fifth of its processor time.
    const std::filesystem::path dir = prebuilt();
    std::string png;
    if (!dir.empty()) png = foundation::readFile(dir / fileName(kind, n)).value_or("");
    if (png.empty()) png = drawn(kind, n);
    std::lock_guard lock(mutex);
    if (cache.size() > 500) cache.clear();
    cache[{kind, n}] = png;
    return png;
}

bool DemoImages::prebuild(const std::filesystem::path& demoDir, const std::filesystem::path& out) {
    static const std::regex named("demo-img/([a-z]+)-([0-9]{1,6})\\.png");
    std::set<std::pair<std::string, int>> wanted;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(demoDir, ec)) {
        if (e.path().extension() != ".json") continue;
        auto text = foundation::readFile(e.path());
        if (!text) return false;
        for (auto m = std::sregex_iterator(text->begin(), text->end(), named); m != std::sregex_iterator(); ++m) {
            if (kinds().count((*m)[1].str())) wanted.insert({(*m)[1].str(), std::stoi((*m)[2].str())});
        }
    }
    if (ec || wanted.empty()) return false;
    std::filesystem::create_directories(out, ec);
    if (ec) return false;
    std::string index;
    for (const auto& [kind, n] : wanted) {
        std::string png = drawn(kind, n);
        if (png.empty() || !foundation::writeFileAtomically(out / fileName(kind, n), png)) return false;
        index += fileName(kind, n) + "\n";
    }
    return foundation::writeFileAtomically(out / "index.txt", index);
}

}  // namespace devserver
