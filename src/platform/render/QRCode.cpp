/*
 * Encodes text into a module matrix with libqrencode and paints it with Cairo into a ui::Image,
 * with an optional logo on top. makeLogoQRImage needs the matrix only for its size; makeQRImage
 * encodes the text again to paint it. Logo drawing and resizeImage share drawScaled.
 */
#include "platform/render/QRCode.h"

#include <qrencode.h>

#include <algorithm>
#include <cmath>

#include "platform/render/ImageCodec.h"

namespace render {

QRMatrix encodeQR(const std::string& text) {
    QRMatrix m;
    // Version 0 lets the library pick the smallest symbol that fits; the length is passed, so zero
    // bytes in the text are encoded too.
    QRcode* code = QRcode_encodeData(int(text.size()), reinterpret_cast<const unsigned char*>(text.data()), 0, QR_ECLEVEL_H);
    if (!code) return m;
    m.size = code->width;
    m.dark.resize(std::size_t(m.size) * m.size);
    // Only the lowest bit of a module's byte is its colour; the others mark its role in the
    // symbol.
    for (std::size_t i = 0; i < m.dark.size(); ++i) m.dark[i] = code->data[i] & 1;
    QRcode_free(code);
    return m;
}

ui::ImagePtr makeQRImage(const std::string& text, double pointSize, double scale) {
    QRMatrix m = encodeQR(text);
    if (m.size == 0 || pointSize <= 0 || scale <= 0) return nullptr;
    int px = std::clamp(int(std::lround(pointSize * scale)), 1, 4096);
    auto img = ui::Image::make(px, px, 0xffffffffu);
    img->scale = scale;
    img->name = "qrcode";
    int modules = m.size + 4;
    double cell = double(px) / modules;
    cairo_surface_t* s = surfaceFor(*img);
    cairo_t* cr = cairo_create(s);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (int y = 0; y < m.size; ++y)
        for (int x = 0; x < m.size; ++x)
            if (m.at(x, y)) {
                // Both edges are floored from the same grid, so neighbours meet without gap or
                // overlap: 21 modules in 110 px make a cell 4.4, and the first two columns span 8
                // to 13 and 13 to 17.
                double x0 = std::floor((x + 2) * cell), y0 = std::floor((y + 2) * cell);
                double x1 = std::floor((x + 3) * cell), y1 = std::floor((y + 3) * cell);
                cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
            }
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    cairo_surface_destroy(s);
    return img;
}

namespace {
void drawScaled(cairo_t* cr, const ui::Image& image, double x, double y, double w, double h) {
    cairo_surface_t* src = surfaceFor(image);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // Divides by the picture's size, so callers rule out an empty one first.
    cairo_scale(cr, w / image.width, h / image.height);
    cairo_set_source_surface(cr, src, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(src);
}
}  // namespace

ui::ImagePtr makeLogoQRImage(const std::string& text, int moduleScale, const ui::ImagePtr& logo, double logoSide) {
    if (text.empty() || moduleScale <= 0) return nullptr;
    QRMatrix m = encodeQR(text);
    if (m.size == 0) return nullptr;
    // Makes each cell exactly moduleScale pixels, up to the 4096 clamp: 21 modules at 8 give 25 *
    // 8 = 200 px.
    auto img = makeQRImage(text, double(m.size + 4) * moduleScale, 1);
    if (!img) return nullptr;
    if (logo && !logo->empty() && logoSide > 0) {
        cairo_surface_t* s = surfaceFor(*img);
        cairo_t* cr = cairo_create(s);
        drawScaled(cr, *logo, (img->width - logoSide) / 2, (img->height - logoSide) / 2, logoSide, logoSide);
        cairo_destroy(cr);
        cairo_surface_flush(s);
        cairo_surface_destroy(s);
    }
    return img;
}

ui::ImagePtr resizeImage(const ui::Image& image, int width, int height) {
    if (image.empty() || width <= 0 || height <= 0) return nullptr;
    auto out = ui::Image::make(width, height, 0);
    out->scale = 1;
    cairo_surface_t* s = surfaceFor(*out);
    cairo_t* cr = cairo_create(s);
    drawScaled(cr, image, 0, 0, width, height);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    cairo_surface_destroy(s);
    return out;
}

}  // namespace render
