// The start-up benchmark's baseline: a bare Cairo/Pango program that draws one phone frame
// (1125 x 2436, the notched phone at scale 3: bars, rows of Chinese and Latin text) and writes it
// as PNG with Cairo's own writer. Usage: bare_frame OUT.png
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bare_frame OUT.png\n");
        return 2;
    }
    const double scale = 3;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1125, 2436);
    cairo_t* cr = cairo_create(s);
    cairo_scale(cr, scale, scale);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 1.0, 0x98 / 255.0, 0x2C / 255.0);
    cairo_rectangle(cr, 0, 0, 375, 88);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.97, 0.97, 0.97);
    cairo_rectangle(cr, 0, 812 - 83, 375, 83);
    cairo_fill(cr);

    PangoLayout* layout = pango_cairo_create_layout(cr);
    auto text = [&](const std::string& t, const char* font, double x, double y, double grey) {
        PangoFontDescription* d = pango_font_description_from_string(font);
        pango_layout_set_font_description(layout, d);
        pango_font_description_free(d);
        pango_layout_set_text(layout, t.c_str(), -1);
        cairo_set_source_rgb(cr, grey, grey, grey);
        cairo_move_to(cr, x, y);
        pango_cairo_show_layout(cr, layout);
    };
    text("游戏列表", "Noto Sans CJK SC Bold 18px", 150, 54, 1);
    for (int i = 0; i < 8; ++i) {
        double y = 100 + i * 80;
        cairo_set_source_rgb(cr, 0.9, 0.9, 0.9);
        cairo_rectangle(cr, 15, y + 10, 60, 60);
        cairo_fill(cr);
        text("示例游戏 " + std::to_string(i + 1) + "：星海传说", "Noto Sans CJK SC Bold 16px", 88, y + 14, 0.2);
        text("BT · 角色扮演 · " + std::to_string(1000 + i * 37) + "人在玩", "Noto Sans CJK SC 13px", 88, y + 42, 0.6);
    }
    const char* tabs[] = {"首页", "交易", "", "赚金", "我的"};
    for (int i = 0; i < 5; ++i) text(tabs[i], "Noto Sans CJK SC 10px", i * 75 + 27, 812 - 53, 0.4);
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_status_t st = cairo_surface_write_to_png(s, argv[1]);
    cairo_surface_destroy(s);
    return st == CAIRO_STATUS_SUCCESS ? 0 : 1;
}
