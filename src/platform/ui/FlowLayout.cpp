/*
 * prepare() computes all geometry in one pass: for each section it places the header, packs items
 * into lines, then places the footer, with pos as the running position along the scroll direction.
 * The frames and lines are kept in sections_, and the lookups only read them. Call prepare() again
 * after changing the bounds, counts, sizes or scrollDirection; itemsIn() reads the direction
 * afresh and would otherwise search the stored lines along the wrong axis.
 */
#include "platform/ui/FlowLayout.h"

#include <algorithm>

namespace ui {

void FlowLayout::prepare(Size bounds, const std::vector<int>& counts) {
    const bool vertical = scrollDirection == Direction::Vertical;
    // Work in (along, across): along is the scroll direction, across the line direction.
    auto alongOf = [&](Size s) { return vertical ? s.height : s.width; };
    auto acrossOf = [&](Size s) { return vertical ? s.width : s.height; };
    // Converts back to x and y, so the packing below is written once for both directions.
    auto rectOf = [&](double across, double along, double acrossLen, double alongLen) {
        return vertical ? Rect(across, along, acrossLen, alongLen) : Rect(along, across, alongLen, acrossLen);
    };
    const double lineLength = acrossOf(bounds);

    sections_.assign(counts.size(), {});
    double pos = 0;
    for (std::size_t s = 0; s < counts.size(); ++s) {
        Section& sec = sections_[s];
        int section = int(s);
        EdgeInsets in = insetForSection ? insetForSection(section) : sectionInset;
        double lineGap = lineSpacingForSection ? lineSpacingForSection(section) : minimumLineSpacing;
        double itemGap = interitemSpacingForSection ? interitemSpacingForSection(section) : minimumInteritemSpacing;
        double before = vertical ? in.top : in.left, after = vertical ? in.bottom : in.right;
        double lead = vertical ? in.left : in.top, trail = vertical ? in.right : in.bottom;

        double headerLen = alongOf(headerSizeForSection ? headerSizeForSection(section) : headerReferenceSize);
        // A header of zero length also gets zero width, leaving an empty rect; the footer is
        // treated the same way.
        sec.header = rectOf(0, pos, headerLen > 0 ? lineLength : 0, headerLen);
        pos += headerLen + before;

        int n = std::max(0, counts[s]);
        // Sizes are fetched once per item and kept, so that packing and placing work with the same
        // values even if sizeForItem would answer differently a second time.
        std::vector<Size> sizes(std::size_t(n), itemSize);
        if (sizeForItem)
            for (int i = 0; i < n; ++i) sizes[std::size_t(i)] = sizeForItem({section, i});
        sec.items.assign(std::size_t(n), {});
        double room = std::max(0.0, lineLength - lead - trail);
        int i = 0;
        bool firstLine = true;
        while (i < n) {
            // Take as many items as fit (at least one).
            int j = i;
            double used = 0;
            while (j < n) {
                double w = acrossOf(sizes[std::size_t(j)]);
                double next = used + (j > i ? itemGap : 0) + w;
                // The test is skipped for a line's first item, so one wider than the room gets its
                // own line and the loop still advances. The small tolerance stops rounding errors
                // from pushing out an item that fits exactly.
                if (j > i && next > room + 1e-9) break;
                used = next;
                ++j;
            }
            int count = j - i;
            bool last = j >= n;
            double sum = 0, thick = 0;
            for (int k = i; k < j; ++k) {
                sum += acrossOf(sizes[std::size_t(k)]);
                thick = std::max(thick, alongOf(sizes[std::size_t(k)]));
            }
            // Full lines are stretched to both edges; the last keeps the plain gap. With
            // lineLength 320, insets of 10 and items of 90 with gap 10, room is 300: three items
            // use 290 and a fourth would need 390. The gap becomes (300 - 270) / 2 = 15, so items
            // start at 10, 115 and 220 and end at 310.
            double gap = (!last && count > 1) ? (room - sum) / (count - 1) : itemGap;
            if (!firstLine) pos += lineGap;
            double x = lead;
            for (int k = i; k < j; ++k) {
                Size sz = sizes[std::size_t(k)];
                // Items thinner than the line are centred in it: one of 40 in a line of 60 moves
                // by 10.
                double along = pos + (thick - alongOf(sz)) / 2;
                sec.items[std::size_t(k)] = rectOf(x, along, acrossOf(sz), alongOf(sz));
                x += acrossOf(sz) + gap;
            }
            // Lines are appended with growing pos, which the binary search in itemsIn() depends
            // on; negative sizes or line gaps could break that order.
            sec.lines.push_back({i, count, pos, pos + thick});
            pos += thick;
            firstLine = false;
            i = j;
        }
        pos += after;
        double footerLen = alongOf(footerSizeForSection ? footerSizeForSection(section) : footerReferenceSize);
        sec.footer = rectOf(0, pos, footerLen > 0 ? lineLength : 0, footerLen);
        pos += footerLen;
    }
    // Across the scroll direction the content is exactly as large as the bounds, even if an
    // oversized item sticks out.
    content_ = vertical ? Size{bounds.width, pos} : Size{pos, bounds.height};
}

// An unknown section counts as empty, so frameForItem() rejects a bad section and a bad row with
// one test and returns an empty rect.
int FlowLayout::itemCount(int s) const { return s >= 0 && s < sectionCount() ? int(sections_[std::size_t(s)].items.size()) : 0; }

Rect FlowLayout::frameForItem(IndexPath p) const {
    if (p.row < 0 || p.row >= itemCount(p.section)) return {};
    return sections_[std::size_t(p.section)].items[std::size_t(p.row)];
}

Rect FlowLayout::headerFrame(int s) const { return s >= 0 && s < sectionCount() ? sections_[std::size_t(s)].header : Rect{}; }
Rect FlowLayout::footerFrame(int s) const { return s >= 0 && s < sectionCount() ? sections_[std::size_t(s)].footer : Rect{}; }

std::vector<IndexPath> FlowLayout::itemsIn(const Rect& r) const {
    std::vector<IndexPath> out;
    const bool vertical = scrollDirection == Direction::Vertical;
    double lo = vertical ? r.minY() : r.minX(), hi = vertical ? r.maxY() : r.maxX();
    for (std::size_t s = 0; s < sections_.size(); ++s) {
        const auto& lines = sections_[s].lines;
        // Lines are in order along the scroll direction: skip to the first that ends after lo.
        auto it = std::lower_bound(lines.begin(), lines.end(), lo, [](const Line& l, double v) { return l.end <= v; });
        // Stops at the first line that starts at or past the end of the range. The lines only
        // narrow the search; each item is then tested itself, which also leaves out items beside
        // the rect.
        for (; it != lines.end() && it->start < hi; ++it)
            for (int k = it->first; k < it->first + it->count; ++k)
                if (sections_[s].items[std::size_t(k)].intersects(r)) out.push_back({int(s), k});
    }
    return out;
}

std::optional<IndexPath> FlowLayout::itemAt(Point p) const {
    // A tiny rect at the point reuses the line search, and contains() then decides. A point in a
    // gap or an inset yields nothing.
    for (const IndexPath& ip : itemsIn(Rect(p.x, p.y, 1e-6, 1e-6)))
        if (frameForItem(ip).contains(p)) return ip;
    return std::nullopt;
}

}  // namespace ui
