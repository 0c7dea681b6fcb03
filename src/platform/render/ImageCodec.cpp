#include "platform/render/ImageCodec.h"

#include <cstring>
#include <limits>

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

ui::ImagePtr decodeImage(std::string_view bytes, double scale) {
    if (bytes.empty() || bytes.size() > std::size_t(std::numeric_limits<int>::max())) return nullptr;
    auto data = reinterpret_cast<const stbi_uc*>(bytes.data());
    int len = static_cast<int>(bytes.size());
    int w = 0, h = 0, comp = 0;
    if (!stbi_info_from_memory(data, len, &w, &h, &comp)) return nullptr;
    if (w <= 0 || h <= 0 || static_cast<long long>(w) * h > maxDecodePixels) return nullptr;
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
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}
}  // namespace

std::string encodePng(cairo_surface_t* surface) {
    std::string out;
    if (cairo_surface_write_to_png_stream(surface, appendBytes, &out) != CAIRO_STATUS_SUCCESS) return {};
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
