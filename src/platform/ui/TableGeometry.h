#pragma once
// Where every part of a table lies, without views: the table header, then per section its header,
// rows and footer, then the table footer. Row heights sit in Fenwick trees, so the row at a y, the
// visible range and a change of one row's height all cost O(log n) for a table of any length.
#include <optional>
#include <vector>

#include "platform/ui/IndexPath.h"

namespace ui {

class TableGeometry {
public:
    struct Section {
        int rows = 0;
        double headerHeight = 0;
        double footerHeight = 0;
    };

    // Rebuilds everything; rowHeight(section, row) gives each row's height (an estimate where the
    // real height is only known later, see setRowHeight).
    template <class RowHeight>
    void reset(const std::vector<Section>& sections, RowHeight rowHeight) {
        sections_.clear();
        sections_.reserve(sections.size());
        for (std::size_t s = 0; s < sections.size(); ++s) {
            SectionData d;
            d.sectionSpec = sections[s];
            d.heights.resize(std::size_t(std::max(0, d.sectionSpec.rows)));
            for (int r = 0; r < d.sectionSpec.rows; ++r) d.heights[std::size_t(r)] = rowHeight(int(s), r);
            d.tree.build(d.heights);
            sections_.push_back(std::move(d));
        }
        rebuildSections();
    }
    // Replaces one section (same counting rules as reset).
    template <class RowHeight>
    void resetSection(int section, const Section& sectionSpec, RowHeight rowHeight) {
        if (section < 0 || section >= sectionCount()) return;
        SectionData& d = sections_[std::size_t(section)];
        d.sectionSpec = sectionSpec;
        d.heights.assign(std::size_t(std::max(0, sectionSpec.rows)), 0);
        for (int r = 0; r < sectionSpec.rows; ++r) d.heights[std::size_t(r)] = rowHeight(section, r);
        d.tree.build(d.heights);
        rebuildSections();
    }

    void setTableHeaderHeight(double h) { tableHeader_ = h; }
    void setTableFooterHeight(double h) { tableFooter_ = h; }
    double tableHeaderHeight() const { return tableHeader_; }
    double tableFooterHeight() const { return tableFooter_; }

    int sectionCount() const { return int(sections_.size()); }
    int rowCount(int section) const;
    int totalRows() const;
    bool valid(IndexPath p) const { return p.section >= 0 && p.section < sectionCount() && p.row >= 0 && p.row < rowCount(p.section); }

    // Changes one row's height (the real height of a row that had an estimate).
    void setRowHeight(IndexPath p, double height);

    double sectionTop(int section) const;  // where its header starts
    double sectionHeight(int section) const;
    double headerTop(int section) const { return sectionTop(section); }
    double headerHeight(int section) const;
    double footerTop(int section) const;
    double footerHeight(int section) const;
    double rowTop(IndexPath p) const;
    double rowHeight(IndexPath p) const;
    double contentHeight() const;
    double tableFooterTop() const { return contentHeight() - tableFooter_; }

    // The row under y (a point in a header, a footer or a gap is on no row).
    std::optional<IndexPath> rowAt(double y) const;
    // The rows that meet [top, bottom), first to last, in order.
    std::vector<IndexPath> rowsIn(double top, double bottom) const;
    // The sections whose header or footer meets [top, bottom).
    std::vector<int> sectionsIn(double top, double bottom) const;

private:
    // Prefix sums with point updates and a search for the last prefix that stays below a value.
    struct Fenwick {
        std::vector<double> t;  // 1-based
        void build(const std::vector<double>& v);
        void add(std::size_t i, double delta);
        double prefix(std::size_t n) const;  // sum of the first n values
        std::size_t countBelowOrAt(double y) const;  // largest n with prefix(n) <= y
    };
    struct SectionData {
        Section sectionSpec;
        std::vector<double> heights;
        Fenwick tree;
    };
    void rebuildSections();
    // Sections are also summed in a Fenwick tree, so a row change only touches two trees.
    std::vector<SectionData> sections_;
    Fenwick sectionTree_;
    double tableHeader_ = 0;
    double tableFooter_ = 0;
};

}  // namespace ui
