/*
 * Lays out equally spaced rows and keeps at most one of them chosen. A covering button on each row
 * leads its tap to tick, which stores the index, marks the rows again and then tells onTick; code
 * that calls tick itself takes the same path.
 */
#include "kit/TickListView.h"

#include "platform/ui/Button.h"

std::shared_ptr<TickListView> TickListView::create(ui::Rect frame, std::size_t count, double pitch, RowFactory make,
                                                   Mark mark) {
    auto list = std::make_shared<TickListView>(frame);
    list->mark_ = std::move(mark);
    list->setShowsVerticalScrollIndicator(false);
    list->setContentSize({frame.width(), pitch * static_cast<double>(count)});
    // The list owns its rows and they hold the buttons, so a strong pointer in the tap action
    // would close a cycle and keep the list alive.
    std::weak_ptr<TickListView> weak = list;
    for (std::size_t i = 0; i < count; ++i) {
        auto row = make ? make(i, pitch * static_cast<double>(i)) : nullptr;
        if (!row) row = std::make_shared<ui::View>(ui::Rect{0, pitch * static_cast<double>(i), frame.width(), pitch});
        list->addSubview(row);
        if (list->mark_) list->mark_(*row, false);
        // An invisible button over the whole row, on top of what the row shows.
        auto hit = std::make_shared<ui::Button>(ui::Rect{0, 0, row->frame().width(), row->frame().height()});
        hit->setTimeInterval(-1);
        hit->setIdentifier("TickListView.row");
        hit->addAction(ui::TouchUpInside, [weak, i](ui::Control&) {
            if (auto self = weak.lock()) self->tick(i);
        });
        row->addSubview(hit);
        list->rows_.push_back(row);
    }
    return list;
}

void TickListView::tick(std::size_t index) {
    if (index >= rows_.size()) return;
    chosen_ = index;
    if (mark_) {
        for (std::size_t i = 0; i < rows_.size(); ++i) mark_(*rows_[i], i == index);
    }
    // Called last and on a copy: the handler finds chosen() already updated and may replace onTick
    // while it runs.
    if (auto f = onTick) f(index);
}

std::shared_ptr<ui::View> TickListView::row(std::size_t index) const {
    return index < rows_.size() ? rows_[index] : nullptr;
}
