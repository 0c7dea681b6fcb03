#include "platform/render/ImageCodec.h"

#include <png.h>
#include <turbojpeg.h>

#include <algorithm>
#include <bit>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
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

// The size a picture of width x height is kept at within `fit`, and the factor; false when it fits.
bool fittedSize(long long width, long long height, FitBox fit, int& w, int& h, double& factor) {
    if (!fit.bounds() || (width <= fit.width && height <= fit.height)) return false;
    factor = std::min(double(fit.width) / double(width), double(fit.height) / double(height));
    w = static_cast<int>(std::clamp<long long>(std::llround(double(width) * factor), 1, fit.width));
    h = static_cast<int>(std::clamp<long long>(std::llround(double(height) * factor), 1, fit.height));
    return true;
}

// Scales a picture down as its rows come, top to bottom: each pixel kept is the mean of the source
// pixels it covers (premultiplied, so edges do not darken), and only one row of sums is held.
class RowShrinker {
public:
    RowShrinker(int width, int height, int w, int h, double scale)
        : height_(height), sums_(std::size_t(w) * 4), firstColumn_(std::size_t(w) + 1) {
        // Kept pixel i covers the source columns [firstColumn_[i], firstColumn_[i + 1]).
        for (int i = 0; i <= w; ++i)
            firstColumn_[std::size_t(i)] = static_cast<int>((static_cast<long long>(i) * width + w - 1) / w);
        out_ = ui::Image::make(w, h);
        out_->scale = scale;
    }
    // One row of premultiplied ARGB words.
    void add(const std::uint32_t* row) {
        for (int i = 0; i < out_->width; ++i) {
            std::uint64_t* s = &sums_[std::size_t(i) * 4];
            std::uint64_t a = 0, r = 0, g = 0, b = 0;
            for (int x = firstColumn_[std::size_t(i)], end = firstColumn_[std::size_t(i) + 1]; x < end; ++x) {
                const std::uint32_t p = row[x];
                a += p >> 24, r += (p >> 16) & 0xff, g += (p >> 8) & 0xff, b += p & 0xff;
            }
            s[0] += a, s[1] += r, s[2] += g, s[3] += b;
        }
        endRow();
    }
    // One row of straight-alpha BGRA bytes (libpng's output), premultiplied as it is summed.
    void addBgra(const unsigned char* bgra) {
        for (int i = 0; i < out_->width; ++i) {
            std::uint64_t* s = &sums_[std::size_t(i) * 4];
            std::uint64_t a = 0, r = 0, g = 0, b = 0;
            const unsigned char* p = bgra + std::size_t(firstColumn_[std::size_t(i)]) * 4;
            const unsigned char* end = bgra + std::size_t(firstColumn_[std::size_t(i) + 1]) * 4;
            for (; p < end; p += 4) {
                const std::uint32_t pa = p[3];
                a += pa;
                if (pa == 255) {
                    r += p[2], g += p[1], b += p[0];
                } else {
                    r += (p[2] * pa + 127) / 255, g += (p[1] * pa + 127) / 255, b += (p[0] * pa + 127) / 255;
                }
            }
            s[0] += a, s[1] += r, s[2] += g, s[3] += b;
        }
        endRow();
    }
    ui::ImagePtr take() { return std::move(out_); }

private:
    void endRow() {
        ++rowsInBand_;
        const long long h = out_->height;
        const int band = static_cast<int>(static_cast<long long>(y_) * h / height_);
        ++y_;
        if (y_ == height_ || static_cast<int>(static_cast<long long>(y_) * h / height_) != band) emit(band);
    }
    void emit(int band) {
        std::uint32_t* dst = &out_->pixels[std::size_t(band) * std::size_t(out_->width)];
        for (int i = 0; i < out_->width; ++i) {
            const std::uint64_t columns = std::uint64_t(firstColumn_[std::size_t(i) + 1] - firstColumn_[std::size_t(i)]);
            const std::uint64_t n = columns * rowsInBand_;
            std::uint64_t* s = &sums_[std::size_t(i) * 4];
            std::uint32_t c[4];
            for (int k = 0; k < 4; ++k) c[k] = n ? static_cast<std::uint32_t>((s[k] + n / 2) / n) : 0;
            dst[i] = (c[0] << 24) | (c[1] << 16) | (c[2] << 8) | c[3];
        }
        std::fill(sums_.begin(), sums_.end(), 0);
        rowsInBand_ = 0;
    }

    int height_;
    int y_ = 0;
    std::uint64_t rowsInBand_ = 0;
    std::vector<std::uint64_t> sums_;
    std::vector<int> firstColumn_;
    ui::ImagePtr out_;
};

struct PngSource {
    const unsigned char* data;
    std::size_t size;
    std::size_t at = 0;
};

void readPngBytes(png_structp png, png_bytep out, png_size_t length) {
    auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
    if (length > src->size - src->at) png_error(png, "truncated");
    std::memcpy(out, src->data + src->at, length);
    src->at += length;
}

void quietPngWarning(png_structp, png_const_charp) {}
void pngFailed(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// What the reading below keeps across libpng's long jumps: made before them, freed after.
struct FittedPngRead {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::optional<RowShrinker> shrinker;
    std::vector<unsigned char> row;
    ~FittedPngRead() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

// Reads the rows of a PNG larger than `fit` into `r->shrinker`; false when it fits, is interlaced (its
// rows come in passes) or does not suit. libpng's errors jump out of it (nothing here needs freeing).
bool readFittedRows(FittedPngRead* r, PngSource* source, double scale, long long maxPixels, FitBox fit) {
    png_set_read_fn(r->png, source, readPngBytes);
    png_read_info(r->png, r->info);
    const long long width = png_get_image_width(r->png, r->info), height = png_get_image_height(r->png, r->info);
    int w = 0, h = 0;
    double factor = 1;
    if (width <= 0 || height <= 0 || width * height > maxPixels || width > std::numeric_limits<int>::max() ||
        height > std::numeric_limits<int>::max() || !fittedSize(width, height, fit, w, h, factor) ||
        png_get_interlace_type(r->png, r->info) != PNG_INTERLACE_NONE) {
        return false;
    }
    const int colour = png_get_color_type(r->png, r->info);
    const bool alpha = (colour & PNG_COLOR_MASK_ALPHA) || png_get_valid(r->png, r->info, PNG_INFO_tRNS);
    png_set_expand(r->png);
    png_set_scale_16(r->png);
    if (!(colour & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(r->png);
    if (!alpha) png_set_filler(r->png, 0xff, PNG_FILLER_AFTER);
    png_set_bgr(r->png);
    png_read_update_info(r->png, r->info);
    if (png_get_rowbytes(r->png, r->info) != std::size_t(width) * 4) return false;
    r->row.resize(std::size_t(width) * 4);
    r->shrinker.emplace(static_cast<int>(width), static_cast<int>(height), w, h, (scale > 0 ? scale : 1) * factor);
    for (long long y = 0; y < height; ++y) {
        png_read_row(r->png, r->row.data(), nullptr);
        r->shrinker->addBgra(r->row.data());
    }
    return true;
}

// A PNG larger than `fit`, read a row at a time into its fitted size, so its whole size is never
// held; nullptr when it is not read this way.
ui::ImagePtr decodeFittedPng(std::string_view bytes, double scale, long long maxPixels, FitBox fit) {
    auto read = std::make_unique<FittedPngRead>();
    FittedPngRead* const r = read.get();
    r->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngFailed, quietPngWarning);
    if (!r->png) return nullptr;
    r->info = png_create_info_struct(r->png);
    if (!r->info) return nullptr;
    // The pixel bound is ours (maxPixels): a tall picture passes libpng's own of a million rows.
    png_set_user_limits(r->png, 0x7fffffff, 0x7fffffff);
    PngSource source{reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()};
    if (setjmp(png_jmpbuf(r->png))) return nullptr;
    if (!readFittedRows(r, &source, scale, maxPixels, fit)) return nullptr;
    return r->shrinker->take();
}

bool isJpeg(std::string_view bytes) { return bytes.size() > 3 && bytes.substr(0, 3) == "\xff\xd8\xff"; }

// A JPEG larger than `fit`, decoded by libjpeg-turbo at the smallest of its scales (down to 1/8,
// chosen in the decoding itself) that still covers the fitted size; nullptr when it is not read this
// way (it fits, or libjpeg-turbo refuses it). The caller fits what comes out.
ui::ImagePtr decodeScaledJpeg(std::string_view bytes, double scale, long long maxPixels, FitBox fit) {
    tjhandle tj = tjInitDecompress();
    if (!tj) return nullptr;
    auto data = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto size = static_cast<unsigned long>(bytes.size());
    int width = 0, height = 0, subsampling = 0, colourspace = 0;
    int w = 0, h = 0;
    double factor = 1;
    if (tjDecompressHeader3(tj, data, size, &width, &height, &subsampling, &colourspace) != 0 || width <= 0 ||
        height <= 0 || static_cast<long long>(width) * height > maxPixels || !fittedSize(width, height, fit, w, h, factor)) {
        tjDestroy(tj);
        return nullptr;
    }
    int count = 0;
    const tjscalingfactor* factors = tjGetScalingFactors(&count);
    int sw = width, sh = height;
    for (int i = 0; factors && i < count; ++i) {
        const tjscalingfactor f = factors[i];
        if (f.num > f.denom) continue;
        const int fw = TJSCALED(width, f), fh = TJSCALED(height, f);
        if (fw >= w && fh >= h && static_cast<long long>(fw) * fh < static_cast<long long>(sw) * sh) sw = fw, sh = fh;
    }
    auto img = ui::Image::make(sw, sh);
    img->scale = (scale > 0 ? scale : 1) * double(sw) / double(width);
    const int format = std::endian::native == std::endian::little ? TJPF_BGRA : TJPF_ARGB;
    const int rc = tjDecompress2(tj, data, size, reinterpret_cast<unsigned char*>(img->pixels.data()), sw, sw * 4, sh,
                                 format, 0);
    tjDestroy(tj);
    return rc == 0 ? img : nullptr;
}

}  // namespace

ui::ImagePtr fitImage(const ui::ImagePtr& image, FitBox fit) {
    int w = 0, h = 0;
    double factor = 1;
    if (!image || image->empty() || !fittedSize(image->width, image->height, fit, w, h, factor)) return image;
    RowShrinker shrinker(image->width, image->height, w, h, (image->scale > 0 ? image->scale : 1) * factor);
    for (int y = 0; y < image->height; ++y) shrinker.add(&image->pixels[std::size_t(y) * std::size_t(image->width)]);
    auto out = shrinker.take();
    out->name = image->name;
    return out;
}

ui::ImagePtr decodeImage(std::string_view bytes, double scale, long long maxPixels, FitBox fit) {
    maxPixels = std::min(maxPixels, maxDecodePixels);
    if (bytes.empty() || bytes.size() > std::size_t(std::numeric_limits<int>::max())) return nullptr;
    if (fit.bounds()) {
        if (isPng(bytes)) {
            if (auto img = decodeFittedPng(bytes, scale, maxPixels, fit)) return img;
        } else if (isJpeg(bytes)) {
            if (auto img = decodeScaledJpeg(bytes, scale, maxPixels, fit)) return fitImage(img, fit);
        }
        // Other formats, pictures that fit, and PNGs read whole: scaled as soon as they are decoded.
        return fitImage(decodeImage(bytes, scale, maxPixels), fit);
    }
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
