#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

namespace ui {

namespace {

// Only these folders are searched, so fonts a user installed never change a measurement. The
// caches fc-cache keeps for them make start-up quick.
// Pango asks for the family "emoji" for a run of emoji; it is the colour emoji font, which is opened
// only when such a run is laid out. That font has bitmaps of one size only (109 pixels): the two
// matches scale its glyphs to the size asked for, as the system's configuration would, or an emoji
// would be laid out 136 points wide. Thai (Loma) and the rarer Chinese characters of CJK extension B
// and after (Hanazono Mincho, found in nicknames) are fallbacks in the same way: Noto CJK lacks them, and
// their files are opened only when a text has such a character. Of the Thai folder only Loma is taken.
constexpr const char* kFontConfig = R"xml(<?xml version="1.0"?>
<fontconfig>
  <dir>/usr/share/fonts/opentype/noto</dir>
  <dir>/usr/share/fonts/opentype/urw-base35</dir>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
  <dir>/usr/share/fonts/truetype/noto</dir>
  <dir>/usr/share/fonts/truetype/tlwg</dir>
  <dir>/usr/share/fonts/truetype/hanazono</dir>
  <selectfont>
    <rejectfont>
      <glob>/usr/share/fonts/truetype/tlwg/*</glob>
    </rejectfont>
    <acceptfont><glob>/usr/share/fonts/truetype/tlwg/Loma*</glob></acceptfont>
  </selectfont>
  <cachedir>/var/cache/fontconfig</cachedir>
  <cachedir prefix="xdg">fontconfig</cachedir>
  <alias binding="same"><family>emoji</family><prefer><family>Noto Color Emoji</family></prefer></alias>
  <match target="font">
    <test name="outline" compare="eq"><bool>false</bool></test>
    <edit name="pixelsizefixupfactor" mode="assign">
      <divide><name target="pattern">pixelsize</name><name target="font">pixelsize</name></divide>
    </edit>
  </match>
  <match target="font">
    <test name="outline" compare="eq"><bool>false</bool></test>
    <test name="pixelsizefixupfactor" compare="not_eq"><double>1.0</double></test>
    <edit name="matrix" mode="assign">
      <times><name>matrix</name>
        <matrix><name>pixelsizefixupfactor</name><double>0</double>
                <double>0</double><name>pixelsizefixupfactor</name></matrix>
      </times>
    </edit>
    <edit name="size" mode="assign"><divide><name>size</name><name>pixelsizefixupfactor</name></divide></edit>
  </match>
</fontconfig>
)xml";

PangoContext* makeContext() {
    FcConfig* config = FcConfigCreate();
    FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kFontConfig), FcTrue);
    FcConfigBuildFonts(config);
    // Made the process's configuration too, so nothing loads (and measures with) the system one.
    FcConfigSetCurrent(config);  // the font map below reads the current configuration
    PangoFontMap* map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    FcConfigDestroy(config);
    pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(map), 72.0);
    PangoContext* ctx = pango_font_map_create_context(map);
    g_object_unref(map);  // the context keeps it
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

guint16 channel(double v) { return guint16(std::lround(std::clamp(v, 0.0, 1.0) * 65535)); }

void insertAttr(PangoAttrList* list, PangoAttribute* a, std::size_t start, std::size_t end) {
    a->start_index = guint(start);
    a->end_index = guint(end);
    pango_attr_list_insert(list, a);
}

// One object replacement character with a kern and a font: an inline box of that size.
bool isBox(const AttributedString& text, const AttributedString::Run& run) {
    if (run.length != 1 || !run.attributes.font) return false;
    std::size_t b = text.byteOffset(run.location);
    return text.text().compare(b, 3, "\xEF\xBF\xBC") == 0;
}

// The font of the text an inline box stands in: the nearest character after it that is not a box,
// else the nearest before it, else the layout's own.
Font neighbourFont(const AttributedString& text, std::size_t location, const Font& base) {
    auto isMark = [&](std::size_t i) { return text.text().compare(text.byteOffset(i), 3, "\xEF\xBF\xBC") == 0; };
    const std::size_t n = text.length();
    for (std::size_t i = location + 1; i < n; ++i)
        if (!isMark(i)) return text.attributesAt(i).font.value_or(base);
    for (std::size_t i = location; i-- > 0;)
        if (!isMark(i)) return text.attributesAt(i).font.value_or(base);
    return base;
}

// Where an inline box of that size (a picture in the text) lies on a line of `lineFont`, from the
// baseline, in Pango units: within the line's text, as a picture sits in its line, so it never makes the line taller.
// A box taller than the text is scaled down, keeping its shape; its middle is the text's.
PangoRectangle inlineBox(Size box, const Font& lineFont) {
    // The line's text, from its ascent above the baseline to its descent below, for Chinese and for
    // Latin letters (they may come from different faces): the box fits both, as the line of a text
    // alone holds it (the font's metrics) and as its letters' run stands beside a box (the face's
    // extents, a little lower).
    double top = -1e9, bottom = 1e9;
    for (const char* sample : {"中", "Ag"}) {
        PangoLayout* layout = pango_layout_new(TextLayout::context());
        const std::string text = std::string("\xEF\xBF\xBC") + sample;
        pango_layout_set_text(layout, text.c_str(), -1);
        PangoFontDescription* desc = lineFont.newPangoDescription();
        pango_layout_set_font_description(layout, desc);
        pango_font_description_free(desc);
        PangoLayoutIter* it = pango_layout_get_iter(layout);
        PangoRectangle extents;
        pango_layout_iter_get_line_extents(it, nullptr, &extents);  // the mark alone is no box yet
        int baseline = pango_layout_iter_get_baseline(it);
        top = std::max(top, double(extents.y - baseline) / PANGO_SCALE);
        bottom = std::min(bottom, double(extents.y + extents.height - baseline) / PANGO_SCALE);
        pango_layout_iter_free(it);
        // Beside a point-sized box.
        PangoAttrList* attrs = pango_attr_list_new();
        PangoRectangle dot{0, -1, 1, 1};
        insertAttr(attrs, pango_attr_shape_new(&dot, &dot), 0, 3);
        pango_layout_set_attributes(layout, attrs);
        pango_attr_list_unref(attrs);
        it = pango_layout_get_iter(layout);
        baseline = pango_layout_iter_get_baseline(it);
        pango_layout_iter_next_run(it);
        pango_layout_iter_get_run_extents(it, nullptr, &extents);
        top = std::max(top, double(extents.y - baseline) / PANGO_SCALE);
        bottom = std::min(bottom, double(extents.y + extents.height - baseline) / PANGO_SCALE);
        pango_layout_iter_free(it);
        g_object_unref(layout);
    }
    const double height = std::max(0.0, bottom - top);
    const double scale = box.height > height && box.height > 0 ? height / box.height : 1;
    const double w = box.width * scale, h = box.height * scale;
    // In Pango units, never past the text's top or bottom by a unit.
    const int topUnits = int(std::lround(top * PANGO_SCALE)), bottomUnits = int(std::lround(bottom * PANGO_SCALE));
    const int y = std::max(topUnits, int(std::lround((top + (height - h) / 2) * PANGO_SCALE)));
    const int hUnits = std::min(int(std::lround(h * PANGO_SCALE)), std::max(0, bottomUnits - y));
    return {0, y, int(std::lround(w * PANGO_SCALE)), hUnits};
}

void addColor(PangoAttrList* list, const Color& c, std::size_t start, std::size_t end) {
    insertAttr(list, pango_attr_foreground_new(channel(c.r), channel(c.g), channel(c.b)), start, end);
    insertAttr(list, pango_attr_foreground_alpha_new(std::max<guint16>(1, channel(c.a))), start, end);
}

}  // namespace

// Pango and fontconfig keep font patterns and caches for the life of the process, and drop the
// last pointers to some of them; the leak checker of sanitizer builds is told to look away from
// those libraries' own allocations (ours are still checked).
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libpangoft2-1.0.so\n";
}

PangoContext* TextLayout::context() {
    // Lives as long as the process, like the font caches behind it.
    static PangoContext* ctx = makeContext();
    return ctx;
}

TextLayout::TextLayout(const AttributedString& text, const Font& font, const Color& color, Options options)
    : options_(options) {
    build(text, font, color);
}

TextLayout::TextLayout(const std::string& text, const Font& font, Options options) : options_(options) {
    build(AttributedString(text), font, Color::black());
}

TextLayout::~TextLayout() {
    if (layout_) g_object_unref(layout_);
}

void TextLayout::build(const AttributedString& text, const Font& font, const Color& color) {
    const ParagraphStyle& para = text.paragraph();
    if (para.alignment) options_.alignment = *para.alignment;
    if (para.lineBreakMode) options_.lineBreakMode = *para.lineBreakMode;

    layout_ = pango_layout_new(context());
    pango_layout_set_text(layout_, text.text().c_str(), int(text.text().size()));

    PangoFontDescription* desc = font.newPangoDescription();
    pango_layout_set_font_description(layout_, desc);
    pango_font_description_free(desc);

    PangoAttrList* attrs = pango_attr_list_new();
    addColor(attrs, color, 0, text.text().size());
    for (const auto& run : text.runs()) {
        std::size_t s = text.byteOffset(run.location), e = text.byteOffset(run.location + run.length);
        const TextAttributes& a = run.attributes;
        const bool box = a.kern && isBox(text, run);
        if (a.font && !box) {
            PangoFontDescription* d = a.font->newPangoDescription();
            insertAttr(attrs, pango_attr_font_desc_new(d), s, e);
            pango_font_description_free(d);
        }
        if (a.color) addColor(attrs, *a.color, s, e);
        if (a.backgroundColor) {
            const Color& b = *a.backgroundColor;
            insertAttr(attrs, pango_attr_background_new(channel(b.r), channel(b.g), channel(b.b)), s, e);
        }
        if (a.underline) insertAttr(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), s, e);
        if (a.strikethrough) insertAttr(attrs, pango_attr_strikethrough_new(TRUE), s, e);
        if (box) {
            // An inline box (a picture the owner draws), as wide as the kern and as high as the run's
            // font size, laid within the line of the text beside it; Pango leaves it blank.
            PangoRectangle r = inlineBox({std::max(0.0, *a.kern), std::max(0.0, a.font->size())},
                                         neighbourFont(text, run.location, font));
            insertAttr(attrs, pango_attr_shape_new(&r, &r), s, e);
        } else if (a.kern) {
            insertAttr(attrs, pango_attr_letter_spacing_new(int(std::lround(*a.kern * PANGO_SCALE))), s, e);
        }
    }
    pango_layout_set_attributes(layout_, attrs);
    pango_attr_list_unref(attrs);

    pango_layout_set_spacing(layout_, int(std::lround(para.lineSpacing * PANGO_SCALE)));

    const LineBreakMode mode = options_.lineBreakMode;
    const bool truncating = mode == LineBreakMode::TruncateHead || mode == LineBreakMode::TruncateTail ||
                            mode == LineBreakMode::TruncateMiddle;
    const bool singleLine = options_.numberOfLines == 1;
    // Both wrapping modes break where the Unicode line-breaking rules allow (between ideographs,
    // never before closing or after opening punctuation), and inside a word only when it is wider
    // than the line. Breaking at any character would start lines with "，" or "。".
    pango_layout_set_wrap(layout_, PANGO_WRAP_WORD_CHAR);
    // One line that is not truncated is not wrapped either: it runs on and is clipped.
    widthSet_ = options_.width >= 0 && !(singleLine && !truncating);
    if (widthSet_) pango_layout_set_width(layout_, int(std::lround(options_.width * PANGO_SCALE)));
    if (singleLine && !truncating) pango_layout_set_single_paragraph_mode(layout_, TRUE);
    // Truncation needs a line or height limit; without one the text simply wraps.
    if (truncating && widthSet_ && (options_.numberOfLines > 0 || options_.maxHeight >= 0)) {
        pango_layout_set_ellipsize(layout_, mode == LineBreakMode::TruncateHead     ? PANGO_ELLIPSIZE_START
                                            : mode == LineBreakMode::TruncateMiddle ? PANGO_ELLIPSIZE_MIDDLE
                                                                                    : PANGO_ELLIPSIZE_END);
        if (options_.numberOfLines > 0)
            pango_layout_set_height(layout_, -options_.numberOfLines);
        else if (options_.maxHeight >= 0)
            pango_layout_set_height(layout_, int(std::lround(options_.maxHeight * PANGO_SCALE)));
    }
    PangoAlignment al = PANGO_ALIGN_LEFT;
    if (options_.alignment == TextAlignment::Center) al = PANGO_ALIGN_CENTER;
    if (options_.alignment == TextAlignment::Right) al = PANGO_ALIGN_RIGHT;
    pango_layout_set_alignment(layout_, al);
    pango_layout_set_justify(layout_, options_.alignment == TextAlignment::Justified);
    computeSize();
}

void TextLayout::computeSize() {
    truncated_ = pango_layout_is_ellipsized(layout_);
    PangoLayoutIter* it = pango_layout_get_iter(layout_);
    double width = 0, bottom = 0;
    int n = 0;
    do {
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(it, nullptr, &logical);
        double lineBottom = double(logical.y + logical.height) / PANGO_SCALE;
        bool overLines = options_.numberOfLines > 0 && n >= options_.numberOfLines;
        bool overHeight = options_.maxHeight >= 0 && n > 0 && lineBottom > options_.maxHeight + 1e-6;
        if (overLines || overHeight) {
            truncated_ = true;
            break;
        }
        PangoRectangle lineLogical;
        pango_layout_line_get_extents(pango_layout_iter_get_line_readonly(it), nullptr, &lineLogical);
        width = std::max(width, double(lineLogical.width) / PANGO_SCALE);
        bottom = lineBottom;
        ++n;
    } while (pango_layout_iter_next_line(it));
    pango_layout_iter_free(it);
    lines_ = n;
    size_ = {width, bottom};
}

Point TextLayout::drawOrigin(const Rect& box, bool centreVertically) const {
    double x = box.x(), y = box.y();
    if (!widthSet_) {
        double slack = box.width() - size_.width;
        if (options_.alignment == TextAlignment::Center) x += slack / 2;
        if (options_.alignment == TextAlignment::Right) x += slack;
    } else if (options_.width != box.width()) {
        double slack = box.width() - options_.width;
        if (options_.alignment == TextAlignment::Center) x += slack / 2;
        if (options_.alignment == TextAlignment::Right) x += slack;
    }
    if (centreVertically) y += (box.height() - size_.height) / 2;
    return {x, y};
}

Size TextLayout::measure(const AttributedString& text, const Font& font, Size maxSize, LineBreakMode mode) {
    if (text.empty()) return {0, 0};
    Options o;
    o.width = maxSize.width > 0 ? maxSize.width : -1;
    o.maxHeight = maxSize.height > 0 ? maxSize.height : -1;
    o.lineBreakMode = mode;
    TextLayout layout(text, font, Color::black(), o);
    return layout.size();
}

Size TextLayout::measure(const std::string& text, const Font& font, Size maxSize, LineBreakMode mode) {
    return measure(AttributedString(text), font, maxSize, mode);
}

double TextLayout::lineHeight(const Font& font) {
    TextLayout layout("Ag", font, Options{});
    return layout.size().height;
}

}  // namespace ui
