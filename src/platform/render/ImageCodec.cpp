#include "platform/render/ImageCodec.h"

#include <png.h>

#include <algorithm>
#include <bit>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/foundation/Paths.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_GIF
#define STBI_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace render {

namespace {

// PNG through libpng: zlib's inflate is several times faster than stb_image's own, and the pictures
// of a list are decoded on the main loop. nullptr when libpng refuses the bytes (stb_image, more
// forgiving of damaged files, gets them then).
ui::ImagePtr decodePngWithLibpng(std::string_view bytes, double scale, long long maxPixels) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return nullptr;
    const long long w = image.width, h = image.height;
    if (w <= 0 || h <= 0 || w > std::numeric_limits<int>::max() || h > std::numeric_limits<int>::max() ||
        w * h > maxPixels) {
        png_image_free(&image);
        return nullptr;
    }
    image.format = PNG_FORMAT_BGRA;  // the bytes of a little-endian 0xAARRGGBB word
    auto img = ui::Image::make(static_cast<int>(w), static_cast<int>(h));
    img->scale = scale > 0 ? scale : 1;
    if (!png_image_finish_read(&image, nullptr, img->pixels.data(), static_cast<png_int_32>(w * 4), nullptr)) {
        png_image_free(&image);
        return nullptr;
    }
    for (auto& px : img->pixels) {
        std::uint32_t a = px >> 24;
        if (a == 255) continue;
        std::uint32_t r = (px >> 16) & 0xff, g = (px >> 8) & 0xff, b = px & 0xff;
        r = (r * a + 127) / 255, g = (g * a + 127) / 255, b = (b * a + 127) / 255;
        px = (a << 24) | (r << 16) | (g << 8) | b;
    }
    return img;
}

bool isPng(std::string_view bytes) { return bytes.size() > 8 && bytes.substr(0, 8) == "\x89PNG\r\n\x1a\n"; }

}  // namespace

ui::ImagePtr decodeImage(std::string_view bytes, double scale, long long maxPixels) {
    maxPixels = std::min(maxPixels, maxDecodePixels);
    if (bytes.empty() || bytes.size() > std::size_t(std::numeric_limits<int>::max())) return nullptr;
    if (std::endian::native == std::endian::little && isPng(bytes)) {
        if (auto img = decodePngWithLibpng(bytes, scale, maxPixels)) return img;
    }
    auto data = reinterpret_cast<const stbi_uc*>(bytes.data());
    int len = static_cast<int>(bytes.size());
    int w = 0, h = 0, comp = 0;
    if (!stbi_info_from_memory(data, len, &w, &h, &comp)) return nullptr;
    if (w <= 0 || h <= 0 || static_cast<long long>(w) * h > maxPixels) return nullptr;
    stbi_uc* rgba = stbi_load_from_memory(data, len, &w, &h, &comp, 4);
    if (!rgba) return nullptr;
    auto img = ui::Image::make(w, h);
    img->scale = scale > 0 ? scale : 1;
    const stbi_uc* p = rgba;
    for (std::size_t i = 0, n = std::size_t(w) * h; i < n; ++i, p += 4) {
        std::uint32_t a = p[3];
        std::uint32_t r = (p[0] * a + 127) / 255, g = (p[1] * a + 127) / 255, b = (p[2] * a + 127) / 255;
        img->pixels[i] = (a << 24) | (r << 16) | (g << 8) | b;
    }
    stbi_image_free(rgba);
    return img;
}

cairo_surface_t* surfaceFor(const ui::Image& image) {
    if (image.empty()) return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    int stride = image.width * 4;  // ARGB32 rows need no padding
    auto* bytes = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(image.pixels.data()));
    return cairo_image_surface_create_for_data(bytes, CAIRO_FORMAT_ARGB32, image.width, image.height, stride);
}

ui::ImagePtr imageFromSurface(cairo_surface_t* surface, double scale) {
    if (!surface || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) return nullptr;
    cairo_surface_flush(surface);
    int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    auto fmt = cairo_image_surface_get_format(surface);
    if (fmt != CAIRO_FORMAT_ARGB32 && fmt != CAIRO_FORMAT_RGB24) return nullptr;
    auto img = ui::Image::make(w, h);
    img->scale = scale;
    const unsigned char* src = cairo_image_surface_get_data(surface);
    for (int y = 0; y < h; ++y) {
        std::memcpy(&img->pixels[std::size_t(y) * w], src + std::size_t(y) * stride, std::size_t(w) * 4);
        if (fmt == CAIRO_FORMAT_RGB24)
            for (int x = 0; x < w; ++x) img->pixels[std::size_t(y) * w + x] |= 0xff000000u;
    }
    return img;
}

namespace {
void appendPngBytes(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}
void flushNothing(png_structp) {}

// One row of premultiplied native-endian ARGB32 (or RGB24) as straight RGBA, or BGRA when `bgr`.
void toRgba(const unsigned char* src, int w, bool hasAlpha, unsigned char* out, bool bgr) {
    const int ri = bgr ? 2 : 0, bi = bgr ? 0 : 2;
    for (int x = 0; x < w; ++x) {
        std::uint32_t p;
        std::memcpy(&p, src + std::size_t(x) * 4, 4);
        unsigned a = hasAlpha ? p >> 24 : 255;
        unsigned r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
        if (a != 255 && a != 0) {
            r = (r * 255 + a / 2) / a;
            g = (g * 255 + a / 2) / a;
            b = (b * 255 + a / 2) / a;
        } else if (a == 0) {
            r = g = b = 0;
        }
        out[x * 4 + ri] = static_cast<unsigned char>(r);
        out[x * 4 + 1] = static_cast<unsigned char>(g);
        out[x * 4 + bi] = static_cast<unsigned char>(b);
        out[x * 4 + 3] = static_cast<unsigned char>(a);
    }
}

bool opaque(const unsigned char* src, int w) {
    std::uint32_t all = 0xff000000u;
    for (int x = 0; x < w; ++x) {
        std::uint32_t p;
        std::memcpy(&p, src + std::size_t(x) * 4, 4);
        all &= p;
    }
    return (all >> 24) == 0xff;
}
}  // namespace

// Screenshots are artefacts of runs and tests, written far more often than read: the lowest zlib
// level makes a full-size frame several times faster to write than the default setting. Unfiltered
// rows are faster still and, for a screen of flat colours and text, no larger than "sub" ones.
std::string encodePng(cairo_surface_t* surface) {
    if (!surface || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) return {};
    cairo_surface_flush(surface);
    cairo_format_t fmt = cairo_image_surface_get_format(surface);
    if (fmt != CAIRO_FORMAT_ARGB32 && fmt != CAIRO_FORMAT_RGB24) return {};
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    PngRows all{cairo_image_surface_get_data(surface), cairo_image_surface_get_stride(surface), h,
                fmt == CAIRO_FORMAT_ARGB32};
    if (!all.data) return {};
    return encodePng(w, h, [&](int y) {
        PngRows r = all;
        r.data += std::size_t(y) * r.stride;
        r.count -= y;
        return r;
    });
}

std::string encodePng(int width, int height, const std::function<PngRows(int y)>& rowsFrom) {
    if (width <= 0 || height <= 0) return {};
    std::string out;
    std::vector<unsigned char> row(std::size_t(width) * 4);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return {};
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return {};
    }
    png_set_write_fn(png, &out, appendPngBytes, flushNothing);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    // On a little-endian machine an ARGB32 pixel is the bytes B, G, R, A: an opaque row (every row
    // of a screen) is already straight BGRA and goes to libpng as it is.
    const bool bgra = std::endian::native == std::endian::little;
    if (bgra) png_set_bgr(png);
    for (int y = 0; y < height;) {
        const PngRows band = rowsFrom(y);
        if (!band.data || band.count <= 0) {
            png_destroy_write_struct(&png, &info);
            return {};
        }
        for (int i = 0; i < band.count && y < height; ++i, ++y) {
            const unsigned char* src = band.data + std::size_t(i) * band.stride;
            if (bgra && band.alpha && opaque(src, width)) {
                png_write_row(png, const_cast<unsigned char*>(src));  // libpng copies the row first
                continue;
            }
            toRgba(src, width, band.alpha, row.data(), bgra);
            png_write_row(png, row.data());
        }
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::string encodePng(const ui::Image& image) {
    cairo_surface_t* s = surfaceFor(image);
    std::string out = encodePng(s);
    cairo_surface_destroy(s);
    return out;
}

bool writePng(cairo_surface_t* surface, const std::filesystem::path& path) {
    std::string bytes = encodePng(surface);
    return !bytes.empty() && foundation::writeFileAtomically(path, bytes);
}

bool writePng(const ui::Image& image, const std::filesystem::path& path) {
    std::string bytes = encodePng(image);
    return !bytes.empty() && foundation::writeFileAtomically(path, bytes);
}

}  // namespace render
