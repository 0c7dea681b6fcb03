// The start-up benchmark's baseline: a bare program that does what the app's cold start must do at
// least, and nothing else. It sets up the app's fonts (the same folders and options, a line in each
// face the home tab shows laid out and drawn), decodes the app's own screenshot of the home tab,
// paints it into a frame of that size and writes the frame as the app writes its screenshots
// (libpng, zlib level 1, rows unfiltered, the opaque BGRA rows handed over as they lie): the same
// pixels encoded the same way. Usage: bare_frame SHOT.png OUT.png
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <png.h>

#include <cstdio>
#include <string>

namespace {

constexpr const char* kFontConfig = R"xml(<?xml version="1.0"?>
<fontconfig>
  <dir>/usr/share/fonts/opentype/noto</dir>
  <dir>/usr/share/fonts/opentype/urw-base35</dir>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
  <cachedir>/var/cache/fontconfig</cachedir>
  <cachedir prefix="xdg">fontconfig</cachedir>
</fontconfig>
)xml";

PangoContext* fonts() {
    FcConfig* config = FcConfigCreate();
    FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kFontConfig), FcTrue);
    FcConfigBuildFonts(config);
    FcConfigSetCurrent(config);
    PangoFontMap* map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    FcConfigDestroy(config);
    pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(map), 72.0);
    PangoContext* ctx = pango_font_map_create_context(map);
    g_object_unref(map);
    cairo_font_options_t* opts = cairo_font_options_create();
    cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(opts, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(ctx, opts);
    cairo_font_options_destroy(opts);
    pango_context_set_round_glyph_positions(ctx, FALSE);
    pango_context_set_language(ctx, pango_language_from_string("zh-cn"));
    return ctx;
}

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}
void flushNothing(png_structp) {}

bool writePng(cairo_surface_t* s, const char* path) {
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, appendBytes, flushNothing);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    png_set_bgr(png);  // an opaque ARGB32 row on a little-endian machine is BGRA
    for (int y = 0; y < h; ++y) png_write_row(png, data + std::size_t(y) * stride);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bare_frame SHOT.png OUT.png\n");
        return 2;
    }
    cairo_surface_t* shot = cairo_image_surface_create_from_png(argv[1]);
    if (cairo_surface_status(shot) != CAIRO_STATUS_SUCCESS) return 1;
    const int w = cairo_image_surface_get_width(shot), h = cairo_image_surface_get_height(shot);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    // The fonts, each face used once, under where the picture goes.
    PangoContext* ctx = fonts();
    PangoLayout* layout = pango_layout_new(ctx);
    const char* faces[] = {"Noto Sans CJK SC 14px", "Noto Sans CJK SC Bold 16px"};
    for (const char* face : faces) {
        PangoFontDescription* d = pango_font_description_from_string(face);
        pango_layout_set_font_description(layout, d);
        pango_font_description_free(d);
        pango_layout_set_text(layout, "首页 交易 赚金 我的 人气热门 BT 0123", -1);
        pango_cairo_show_layout(cr, layout);
    }
    g_object_unref(layout);
    g_object_unref(ctx);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, shot, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(shot);
    const bool ok = writePng(s, argv[2]);
    cairo_surface_destroy(s);
    return ok ? 0 : 1;
}
