/*
 * Finds which link a tap falls on, and where a given link is drawn. Both directions go through the
 * label's kept layout and its draw origin, converting between Pango's byte indexes and the UTF-16
 * units of the link ranges. The tap handler passes the result of linkAt() to one of two callbacks.
 */
#include "platform/ui/LinkLabel.h"

#include <pango/pango.h>

#include "platform/ui/TapGestureRecognizer.h"

namespace ui {

LinkLabel::LinkLabel(Rect frame) : Label(frame) { setUserInteractionEnabled(true); }

std::shared_ptr<LinkLabel> LinkLabel::create(Rect frame) {
    auto label = std::make_shared<LinkLabel>(frame);
    label->installTap();
    return label;
}

void LinkLabel::installTap() {
    auto tap = std::make_shared<TapGestureRecognizer>();
    LinkLabel* self = this;  // the recogniser lives in the label
    tap->addAction([self](GestureRecognizer& g) {
        auto* l = self;
        auto hit = l->linkAt(g.locationIn(l));
        // A hit with no link callback set does nothing; it does not count as a tap outside.
        if (hit) {
            if (l->onLink_) l->onLink_(*hit);
        } else if (l->onOutside_) {
            l->onOutside_();
        }
    });
    addGestureRecognizer(tap);
}

std::vector<std::string> LinkLabel::linkTexts() const {
    std::vector<std::string> out;
    for (const auto& l : links_) out.push_back(Utf16::substring(text(), l.range));
    return out;
}

std::optional<std::size_t> LinkLabel::linkAt(Point p) const {
    if (text().empty() || links_.empty()) return std::nullopt;
    auto layout = this->layout();
    Point o = drawOrigin(*layout);
    int index = 0;
    int trailing = 0;
    bool inside = pango_layout_xy_to_index(layout->pangoLayout(), static_cast<int>((p.x - o.x) * PANGO_SCALE),
                                           static_cast<int>((p.y - o.y) * PANGO_SCALE), &index, &trailing);
    if (!inside) return std::nullopt;
    const char* raw = pango_layout_get_text(layout->pangoLayout());
    std::string t = raw ? raw : text();
    if (index < 0 || static_cast<std::size_t>(index) > t.size()) return std::nullopt;
    // Pango counts UTF-8 bytes, the ranges UTF-16 units: in "中a" the "a" is at byte 3 but unit 1.
    std::size_t unit = Utf16::length(std::string_view(t).substr(0, static_cast<std::size_t>(index)));
    for (std::size_t i = 0; i < links_.size(); ++i) {
        const auto& r = links_[i].range;
        // The end is exclusive, so location 4 with length 2 covers units 4 and 5. Where ranges
        // overlap, the first in links_ wins.
        if (unit >= r.location && unit < r.location + r.length) return i;
    }
    return std::nullopt;
}

std::optional<Point> LinkLabel::pointOfLink(std::size_t i) const {
    if (i >= links_.size() || links_[i].range.length == 0) return std::nullopt;
    auto layout = this->layout();
    Point o = drawOrigin(*layout);
    const char* raw = pango_layout_get_text(layout->pangoLayout());
    std::string t = raw ? raw : text();
    auto byte = Utf16::byteOffset(t, links_[i].range.location);
    if (byte >= t.size()) return std::nullopt;
    PangoRectangle pos;
    pango_layout_index_to_pos(layout->pangoLayout(), static_cast<int>(byte), &pos);
    // Pango gives a right-to-left character a negative width from its leading edge, so adding half
    // of it still lands in the middle.
    double x = o.x + (pos.x + pos.width / 2.0) / PANGO_SCALE;
    double y = o.y + (pos.y + pos.height / 2.0) / PANGO_SCALE;
    return Point{x, y};
}

}  // namespace ui
