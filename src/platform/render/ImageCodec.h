#pragma once
// Decoding of downloaded and packaged pictures, PNG output, and the bridge between ui::Image and Cairo.
#include <cairo.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/ui/Image.h"

namespace render {

// The most pixels each way a picture is kept at (0 x 0: no bound).
struct FitBox {
    int width = 0;
    int height = 0;
    bool bounds() const { return width > 0 && height > 0; }
};

// PNG, JPEG or GIF (first frame) to premultiplied ARGB32; nullptr for anything else, for a broken
// file, and for pictures of more than `maxPixels` (read from the header before anything is decoded:
// a few KiB can declare a picture of gigabytes). A picture larger than `fit` either way is scaled
// down to fit it, keeping its aspect and its size in points (its scale grows): a PNG a few rows at a
// time as it is read, so its whole size is never held, others right after decoding. A picture that
// fits is decoded as it is.
constexpr long long maxDecodePixels = 8192LL * 8192LL;
ui::ImagePtr decodeImage(std::string_view bytes, double scale = 1, long long maxPixels = maxDecodePixels,
                         FitBox fit = {});
// The picture scaled down to fit `fit` (the mean of the pixels each new pixel covers), or itself when
// it fits.
ui::ImagePtr fitImage(const ui::ImagePtr& image, FitBox fit);

// A Cairo surface over the image's own pixels (no copy): valid while the image lives and is not resized.
cairo_surface_t* surfaceFor(const ui::Image& image);
// A copy of an ARGB32 image surface.
ui::ImagePtr imageFromSurface(cairo_surface_t* surface, double scale = 1);

std::string encodePng(cairo_surface_t* surface);
// Rows of premultiplied native-endian ARGB32 (or RGB24, `alpha` false): `count` rows from `data`.
struct PngRows {
    const unsigned char* data = nullptr;
    int stride = 0;
    int count = 0;
    bool alpha = true;
};
// A picture of `width` x `height` whose rows are asked for in order, a band at a time: `rowsFrom(y)`
// gives rows from y on, valid until the next call. Empty when a band is missing or libpng fails.
std::string encodePng(int width, int height, const std::function<PngRows(int y)>& rowsFrom);
std::string encodePng(const ui::Image& image);
bool writePng(cairo_surface_t* surface, const std::filesystem::path& path);
bool writePng(const ui::Image& image, const std::filesystem::path& path);

}  // namespace render
