#pragma once
// Lays out text with Pango in the app's fixed font setup (72 dpi, so 1 pt = 1 unit; no hinting;
// only the packaged font folders), so that measuring and drawing agree on every machine.
// The drawing layer draws pangoLayout() with pango_cairo_show_layout() at drawOrigin().
#include "platform/ui/AttributedString.h"
#include "platform/ui/Geometry.h"

typedef struct _PangoLayout PangoLayout;
typedef struct _PangoContext PangoContext;

namespace ui {

class TextLayout {
public:
    struct Options {
        double width = -1;       // wrap / truncation width in points; < 0 means unlimited
        double maxHeight = -1;   // lines below this height are left out; < 0 means unlimited
        int numberOfLines = 0;   // 0 means any number
        LineBreakMode lineBreakMode = LineBreakMode::WordWrap;
        TextAlignment alignment = TextAlignment::Left;
    };

    // Attributes not set by a run come from `font` and `color`; the paragraph style of the text
    // overrides the options' alignment and line-break mode when it sets them.
    TextLayout(const AttributedString& text, const Font& font, const Color& color, Options options);
    TextLayout(const std::string& text, const Font& font, Options options);
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    // The size the visible lines need: the widest line and the bottom of the last line.
    Size size() const { return size_; }
    int lineCount() const { return lines_; }
    bool isTruncated() const { return truncated_; }
    PangoLayout* pangoLayout() const { return layout_; }

    // Where to draw the layout in `box`: horizontally by the alignment, vertically centred when
    // asked (labels) or at the top.
    Point drawOrigin(const Rect& box, bool centreVertically) const;

    // Size of a text for a maximum size (width <= 0 means unlimited), multi-line, font leading counted.
    static Size measure(const AttributedString& text, const Font& font, Size maxSize,
                        LineBreakMode mode = LineBreakMode::WordWrap);
    static Size measure(const std::string& text, const Font& font, Size maxSize,
                        LineBreakMode mode = LineBreakMode::WordWrap);
    static double lineHeight(const Font& font);

    // The shared context of the fixed setup (loop thread only).
    static PangoContext* context();

private:
    void build(const AttributedString& text, const Font& font, const Color& color);
    void computeSize();

    Options options_;
    PangoLayout* layout_ = nullptr;
    Size size_;
    int lines_ = 0;
    bool truncated_ = false;
    bool widthSet_ = false;
};

}  // namespace ui
