#pragma once
// A scrolling list of rows of which the user ticks one (a pop-up's confirm button then reads
// chosen()). The screen builds each row and shows its tick; a tap anywhere on a row ticks it and
// unticks the others; ticking the ticked row again keeps it.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/ScrollView.h"

class TickListView : public ui::ScrollView {
public:
    // Row i with its frame already set (rows are `pitch` apart from the top).
    using RowFactory = std::function<std::shared_ptr<ui::View>(std::size_t index, double y)>;
    // Shows a row ticked or not (every row starts unticked).
    using Mark = std::function<void(ui::View& row, bool ticked)>;

    static std::shared_ptr<TickListView> create(ui::Rect frame, std::size_t count, double pitch, RowFactory make,
                                                Mark mark);
    explicit TickListView(ui::Rect frame) : ui::ScrollView(frame) {}

    std::optional<std::size_t> chosen() const { return chosen_; }
    void tick(std::size_t index);
    std::shared_ptr<ui::View> row(std::size_t index) const;
    std::function<void(std::size_t index)> onTick;

private:
    std::vector<std::shared_ptr<ui::View>> rows_;
    Mark mark_;
    std::optional<std::size_t> chosen_;
};
