#pragma once
// The position of a row in a table or of an item in a collection: section, then row (or item).
#include <compare>

namespace ui {

struct IndexPath {
    int section = 0;
    int row = 0;
    int item() const { return row; }
    static IndexPath forRow(int row, int section) { return {section, row}; }
    static IndexPath forItem(int item, int section) { return {section, item}; }
    auto operator<=>(const IndexPath&) const = default;
};

}  // namespace ui
