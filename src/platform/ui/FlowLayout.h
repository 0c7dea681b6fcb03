#pragma once
// The flow layout of a collection view, without views: items fill a line (a row when scrolling
// vertically, a column when scrolling horizontally) and wrap to the next; full lines spread their
// items evenly, the last line of a section keeps the minimum spacing. Section headers and footers
// span the width (or the height).
#include <functional>
#include <optional>
#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/IndexPath.h"

namespace ui {

class FlowLayout {
public:
    enum class Direction { Vertical, Horizontal };

    Direction scrollDirection = Direction::Vertical;
    Size itemSize{50, 50};
    double minimumLineSpacing = 10;
    double minimumInteritemSpacing = 10;
    EdgeInsets sectionInset;
    Size headerReferenceSize;  // only the height counts when vertical, the width when horizontal
    Size footerReferenceSize;

    // Per-item and per-section answers of the delegate; empty ones use the values above.
    std::function<Size(IndexPath)> sizeForItem;
    std::function<EdgeInsets(int section)> insetForSection;
    std::function<double(int section)> lineSpacingForSection;
    std::function<double(int section)> interitemSpacingForSection;
    std::function<Size(int section)> headerSizeForSection;
    std::function<Size(int section)> footerSizeForSection;

    // Computes every frame for a collection of this bounds size with these item counts.
    void prepare(Size bounds, const std::vector<int>& itemCounts);

    Size contentSize() const { return content_; }
    int sectionCount() const { return int(sections_.size()); }
    int itemCount(int section) const;
    Rect frameForItem(IndexPath p) const;
    Rect headerFrame(int section) const;  // empty size when the section has none
    Rect footerFrame(int section) const;
    // Items whose frames meet the rectangle, in order.
    std::vector<IndexPath> itemsIn(const Rect& r) const;
    // The item under the point, if any.
    std::optional<IndexPath> itemAt(Point p) const;

private:
    struct Line {
        int first = 0;
        int count = 0;
        double start = 0;  // along the scroll direction
        double end = 0;
    };
    struct Section {
        Rect header;
        Rect footer;
        std::vector<Rect> items;
        std::vector<Line> lines;
    };
    std::vector<Section> sections_;
    Size content_;
};

}  // namespace ui
