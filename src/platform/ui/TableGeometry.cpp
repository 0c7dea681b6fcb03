/*
 * Turns section and row heights into positions and back. Each section has a Fenwick tree over its
 * row heights, and sectionTree_ sums whole sections, so a y is resolved first to a section and
 * then to a row inside it. The heights, the row tree and the section tree must agree, which is why
 * a change of a row's height goes through setRowHeight() and a replaced section ends in
 * rebuildSections().
 */
#include "platform/ui/TableGeometry.h"

#include <algorithm>

namespace ui {

void TableGeometry::Fenwick::build(const std::vector<double>& v) {
    t.assign(v.size() + 1, 0);
    for (std::size_t i = 1; i <= v.size(); ++i) {
        t[i] += v[i - 1];
        // i & (~i + 1) is the lowest set bit of i. Node 6 has bit 2, so it sums values 5 and 6 and
        // passes that sum on to node 8; one such step per node builds the tree in linear time.
        std::size_t j = i + (i & (~i + 1));
        if (j <= v.size()) t[j] += t[i];
    }
}

void TableGeometry::Fenwick::add(std::size_t i, double delta) {
    // The index comes in 0-based and is shifted first: index 2 updates nodes 3, 4, 8 and so on up
    // to the end.
    for (++i; i < t.size(); i += i & (~i + 1)) t[i] += delta;
}

double TableGeometry::Fenwick::prefix(std::size_t n) const {
    double s = 0;
    // A count past the end is cut to the full sum. For n = 6 the loop adds nodes 6 and 4.
    for (n = std::min(n, t.size() ? t.size() - 1 : 0); n > 0; n -= n & (~n + 1)) s += t[n];
    return s;
}

std::size_t TableGeometry::Fenwick::countBelowOrAt(double y) const {
    std::size_t n = t.size() ? t.size() - 1 : 0;
    std::size_t pos = 0;
    std::size_t step = 1;
    while (step * 2 <= n) step *= 2;
    // Descends by halving steps, taking a block when it fits in what is left of y. With three rows
    // of 44 and y = 88, the block of two fits and leaves 0, the third does not, and the result is
    // 2. This relies on heights not being negative, so that prefix sums never fall.
    for (; step > 0; step /= 2) {
        if (pos + step <= n && t[pos + step] <= y) {
            pos += step;
            y -= t[pos];
        }
    }
    return pos;
}

// Reads the row trees, so they must be built before this runs.
void TableGeometry::rebuildSections() {
    std::vector<double> totals;
    totals.reserve(sections_.size());
    for (auto& d : sections_)
        totals.push_back(d.sectionSpec.headerHeight + d.tree.prefix(d.heights.size()) + d.sectionSpec.footerHeight);
    sectionTree_.build(totals);
}

int TableGeometry::rowCount(int s) const {
    return s >= 0 && s < sectionCount() ? int(sections_[std::size_t(s)].heights.size()) : 0;
}

int TableGeometry::totalRows() const {
    int n = 0;
    for (auto& d : sections_) n += int(d.heights.size());
    return n;
}

void TableGeometry::setRowHeight(IndexPath p, double h) {
    if (!valid(p)) return;
    SectionData& d = sections_[std::size_t(p.section)];
    // Both trees take the same difference: a row going from 44 to 60 adds 16 to its section and to
    // everything below.
    double delta = h - d.heights[std::size_t(p.row)];
    if (delta == 0) return;
    d.heights[std::size_t(p.row)] = h;
    d.tree.add(std::size_t(p.row), delta);
    sectionTree_.add(std::size_t(p.section), delta);
}

double TableGeometry::sectionTop(int s) const { return tableHeader_ + sectionTree_.prefix(std::size_t(std::max(0, s))); }

double TableGeometry::sectionHeight(int s) const {
    if (s < 0 || s >= sectionCount()) return 0;
    return sectionTree_.prefix(std::size_t(s) + 1) - sectionTree_.prefix(std::size_t(s));
}

double TableGeometry::headerHeight(int s) const { return s >= 0 && s < sectionCount() ? sections_[std::size_t(s)].sectionSpec.headerHeight : 0; }
double TableGeometry::footerHeight(int s) const { return s >= 0 && s < sectionCount() ? sections_[std::size_t(s)].sectionSpec.footerHeight : 0; }
double TableGeometry::footerTop(int s) const { return sectionTop(s) + sectionHeight(s) - footerHeight(s); }

double TableGeometry::rowTop(IndexPath p) const {
    if (p.section < 0 || p.section >= sectionCount()) return contentHeight();
    const SectionData& d = sections_[std::size_t(p.section)];
    // A row equal to the row count gives the end of the rows, where the section footer starts.
    return sectionTop(p.section) + d.sectionSpec.headerHeight + d.tree.prefix(std::size_t(std::max(0, p.row)));
}

double TableGeometry::rowHeight(IndexPath p) const { return valid(p) ? sections_[std::size_t(p.section)].heights[std::size_t(p.row)] : 0; }

double TableGeometry::contentHeight() const { return tableHeader_ + sectionTree_.prefix(sections_.size()) + tableFooter_; }

std::optional<IndexPath> TableGeometry::rowAt(double y) const {
    double local = y - tableHeader_;
    if (local < 0 || sections_.empty()) return std::nullopt;
    std::size_t s = sectionTree_.countBelowOrAt(local);
    // countBelowOrAt counts the sections that end at or above y; a y exactly on a boundary belongs below.
    if (s >= sections_.size()) return std::nullopt;
    const SectionData& d = sections_[s];
    // With a table header of 10, a section header of 20 and rows of 44, y = 75 gives 75 - 10 - 20
    // = 45, which lies in row 1. A negative result means y is in the section header.
    double inSection = local - sectionTree_.prefix(s) - d.sectionSpec.headerHeight;
    if (inSection < 0) return std::nullopt;
    std::size_t r = d.tree.countBelowOrAt(inSection);
    // Skip empty rows that end exactly at y.
    while (r < d.heights.size() && d.heights[r] <= 0) ++r;
    if (r >= d.heights.size()) return std::nullopt;
    return IndexPath{int(s), int(r)};
}

std::vector<IndexPath> TableGeometry::rowsIn(double top, double bottom) const {
    std::vector<IndexPath> out;
    if (bottom <= top || sections_.empty()) return out;
    double local = std::max(0.0, top - tableHeader_);
    std::size_t s = sectionTree_.countBelowOrAt(local);
    for (; s < sections_.size(); ++s) {
        double sTop = sectionTop(int(s));
        if (sTop >= bottom) break;
        const SectionData& d = sections_[s];
        double rowsTop = sTop + d.sectionSpec.headerHeight;
        // When top is inside the rows, those that end at or above it are skipped in one search.
        // With rows of 44 from y 0, the range 44 to 88 yields row 1 alone.
        std::size_t r = top > rowsTop ? d.tree.countBelowOrAt(top - rowsTop) : 0;
        double y = rowsTop + d.tree.prefix(r);
        for (; r < d.heights.size() && y < bottom; ++r) {
            double h = d.heights[r];
            if (y + h > top && h > 0) out.push_back({int(s), int(r)});
            y += h;
        }
    }
    return out;
}

// A section counts even if just its rows overlap the range, so a caller can pin a header that has
// itself scrolled out.
std::vector<int> TableGeometry::sectionsIn(double top, double bottom) const {
    std::vector<int> out;
    if (bottom <= top || sections_.empty()) return out;
    double local = std::max(0.0, top - tableHeader_);
    for (std::size_t s = sectionTree_.countBelowOrAt(local); s < sections_.size(); ++s) {
        double sTop = sectionTop(int(s));
        if (sTop >= bottom) break;
        out.push_back(int(s));
    }
    return out;
}

}  // namespace ui
