#pragma once
// Decoding of downloaded and packaged pictures, PNG output, and the bridge between ui::Image and Cairo.
#include <cairo.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/ui/Image.h"

namespace render {

// PNG, JPEG or GIF (first frame) to premultiplied ARGB32; nullptr for anything else, for a broken
// file, and for pictures larger than maxDecodePixels (a hostile header must not exhaust memory).
ui::ImagePtr decodeImage(std::string_view bytes, double scale = 1);
constexpr long long maxDecodePixels = 8192LL * 8192LL;

// A Cairo surface over the image's own pixels (no copy): valid while the image lives and is not resized.
cairo_surface_t* surfaceFor(const ui::Image& image);
// A copy of an ARGB32 image surface.
ui::ImagePtr imageFromSurface(cairo_surface_t* surface, double scale = 1);

std::string encodePng(cairo_surface_t* surface);
std::string encodePng(const ui::Image& image);
bool writePng(cairo_surface_t* surface, const std::filesystem::path& path);
bool writePng(const ui::Image& image, const std::filesystem::path& path);

}  // namespace render
