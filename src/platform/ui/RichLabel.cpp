/*
 * Shows marked-up text with inline pictures. setMarkup() parses the markup, loads the pictures and
 * reserves a box for each on its placeholder character; pictureFrames() later reads back from the
 * Pango layout where those boxes landed. images_ and markup_.pictures run in parallel, so an index
 * into one fits the other.
 */
#include "platform/ui/RichLabel.h"

#include <pango/pango.h>

#include <cstring>
#include <map>

#include "platform/ui/ImageSource.h"

namespace ui {

RichLabel::RichLabel(Rect frame) : LinkLabel(frame) {
    setNumberOfLines(0);
    setLineBreakMode(LineBreakMode::WordWrap);
    setUserInteractionEnabled(false);
}

std::shared_ptr<RichLabel> RichLabel::create(Rect frame, bool tappable) {
    auto label = std::make_shared<RichLabel>(frame);
    if (tappable) {
        label->installTap();
        label->setUserInteractionEnabled(true);
    }
    return label;
}

void RichLabel::setMarkup(const std::string& markup) {
    markup_ = Markup::read(markup);
    images_.clear();
    AttributedString text(markup_.text);
    for (const auto& r : markup_.sizes) text.setFont(font().withSize(r.points), r.location, r.length);
    // Each picture's mark is a box of the picture's size (see TextLayout: a kern and a font on one
    // object replacement character), which the layout lays within its line.
    for (const auto& p : markup_.pictures) {
        ImagePtr img = ImageSource::named(p.name);
        // An empty image is treated as a missing one; the null stays in the list to keep the
        // indexes in step, and its box is 0 by 0.
        if (img && img->empty()) img = nullptr;
        images_.push_back(img);
        TextAttributes box;
        box.font = font().withSize(img ? img->pointHeight() : 0);
        box.kern = img ? img->pointWidth() : 0;
        text.addAttributes(p.location, 1, box);
    }
    setAttributedText(text);
}

std::vector<Rect> RichLabel::pictureFrames() const {
    // One rectangle per picture from the start, so each early return or skipped picture leaves an
    // empty one in its place.
    std::vector<Rect> out(images_.size());
    // The markup's locations hold only for the markup's own text, so a label given other text
    // since then reports no frames.
    if (images_.empty() || bounds().isEmpty() || !attributedText() || attributedText()->text() != markup_.text) return out;
    auto layout = this->layout();
    const Point o = drawOrigin(*layout);
    PangoLayout* pl = layout->pangoLayout();
    const char* raw = pango_layout_get_text(pl);
    const std::size_t length = raw ? std::strlen(raw) : 0;
    const AttributedString& text = *attributedText();
    // Each picture's box as the layout placed it on its line (TextLayout::inlineBox), by byte.
    std::map<std::size_t, PangoRectangle> boxes;
    // Pango hands out a list of copied attributes, which this function must free; the rectangles
    // are copied into the map first.
    GSList* attrs = pango_attr_list_get_attributes(pango_layout_get_attributes(pl));
    for (GSList* l = attrs; l; l = l->next) {
        const auto* a = static_cast<const PangoAttribute*>(l->data);
        if (a->klass->type == PANGO_ATTR_SHAPE) boxes[a->start_index] = reinterpret_cast<const PangoAttrShape*>(a)->logical_rect;
    }
    g_slist_free_full(attrs, reinterpret_cast<GDestroyNotify>(pango_attribute_destroy));
    for (std::size_t i = 0; i < images_.size(); ++i) {
        if (!images_[i]) continue;
        const std::size_t byte = text.byteOffset(markup_.pictures[i].location);
        const auto box = boxes.find(byte);
        if (byte >= length || box == boxes.end()) continue;
        int line = 0, x = 0;
        pango_layout_index_to_line_x(pl, int(byte), FALSE, &line, &x);
        // A line past the shown ones has no place to draw, so its picture keeps the empty
        // rectangle.
        if (line >= layout->lineCount()) continue;
        PangoLayoutIter* it = pango_layout_get_iter(pl);
        for (int n = 0; n < line && pango_layout_iter_next_line(it);) ++n;
        const double baseline = double(pango_layout_iter_get_baseline(it)) / PANGO_SCALE;
        pango_layout_iter_free(it);
        PangoRectangle pos;
        pango_layout_index_to_pos(pl, int(byte), &pos);
        const PangoRectangle& r = box->second;
        // Pango counts in 1/PANGO_SCALE (1/1024) of a unit, and the box's y is measured from the
        // baseline, negative upwards. A baseline of 20480 and a y of -16384 give 20 - 16 = 4 below
        // the origin.
        out[i] = Rect{o.x + double(pos.x) / PANGO_SCALE, o.y + baseline + double(r.y) / PANGO_SCALE,
                      double(r.width) / PANGO_SCALE, double(r.height) / PANGO_SCALE};
    }
    return out;
}

}  // namespace ui
