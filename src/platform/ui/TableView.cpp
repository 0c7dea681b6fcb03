/*
 * Shows a long list with cells for just the rows in view. reloadData() asks the data source and
 * delegate for counts and heights and stores them in geometry_; layoutVisible() then compares the
 * rows at the current offset with visible_, returns cells that left to pool_ and asks for the ones
 * that arrived. Changes to frame, content or single rows end in that same pass. Queries load the
 * data first if needed, and row positions come from geometry_, whether or not a cell exists.
 */
#include "platform/ui/TableView.h"

#include <algorithm>

#include "platform/ui/Animation.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace ui {

// These defaults leave the choice to the table: rowHeightFor() and sectionSpec() replace a
// negative answer by the table's own heights.
double TableViewDelegate::heightForRow(TableView&, IndexPath) { return TableView::automaticDimension; }
double TableViewDelegate::heightForHeader(TableView&, int) { return TableView::automaticDimension; }
double TableViewDelegate::heightForFooter(TableView&, int) { return TableView::automaticDimension; }

TableView::TableView(Rect frame, Style style) : ScrollView(frame), style_(style) {
    setBackgroundColor(style == Style::Grouped ? Color::fromHex(0xEFEFF4) : Color::white());
    setAlwaysBounceVertical(true);
}

void TableView::installGestures() {
    ScrollView::installGestures();
    auto tap = std::make_shared<TapGestureRecognizer>();
    tap->setCancelsTouchesInView(false);
    tap->addAction([this](GestureRecognizer& g) { handleTap(g.locationIn(this)); });
    addGestureRecognizer(tap);
}

std::shared_ptr<TableView> TableView::create(Rect frame, Style style) { return std::make_shared<TableView>(frame, style); }

// The same object also serves as the scroll delegate, so both references must change together.
// Both are weak; an expired or empty delegate clears the scroll side too.
void TableView::setDelegate(std::weak_ptr<TableViewDelegate> d) {
    delegate_ = d;
    std::weak_ptr<ScrollViewDelegate> sd = d.lock();
    ScrollView::setDelegate(std::move(sd));
}

void TableView::setSeparatorStyle(SeparatorStyle s) {
    separatorStyle_ = s;
    // Restyling the cells on screen is enough, because layoutVisible() configures the separator of
    // each cell it brings in.
    for (auto& [p, c] : visible_) configureSeparator(*c, p);
}

void TableView::setSeparatorColor(const Color& c) {
    separatorColor_ = c;
    for (auto& [p, cell] : visible_) configureSeparator(*cell, p);
}

void TableView::setSeparatorInset(const EdgeInsets& e) {
    separatorInset_ = e;
    for (auto& [p, c] : visible_) configureSeparator(*c, p);
}

void TableView::registerCell(const std::string& id, std::function<TableViewCellPtr()> factory) {
    factories_[id] = std::move(factory);
}

// Takes the cell pooled last, else makes one with the registered factory, else returns null.
// prepareForReuse() runs just for pooled cells; a new one comes as the factory made it.
TableViewCellPtr TableView::dequeueReusableCell(const std::string& id) {
    auto& pool = pool_[id];
    if (!pool.empty()) {
        TableViewCellPtr c = pool.back();
        pool.pop_back();
        c->prepareForReuse();
        return c;
    }
    auto f = factories_.find(id);
    return f != factories_.end() && f->second ? f->second() : nullptr;
}

std::shared_ptr<TableViewHeaderFooterView> TableView::dequeueReusableHeaderFooterView(const std::string& id) {
    auto& pool = headerPool_[id];
    // There is no factory for these views, so null tells the caller to create one itself.
    if (pool.empty()) return nullptr;
    auto v = pool.back();
    pool.pop_back();
    v->prepareForReuse();
    return v;
}

// Clears what the table set on the cell, so the next row does not inherit a selection or an alpha
// left by fadeIn(). A cell without an identifier is not pooled, since nothing could ask for it
// again.
void TableView::enqueue(const TableViewCellPtr& cell) {
    cell->removeFromSuperview();
    cell->setSelected(false);
    cell->setHighlighted(false);
    cell->setAlpha(1);
    if (!cell->reuseIdentifier().empty()) pool_[cell->reuseIdentifier()].push_back(cell);
}

double TableView::rowHeightFor(IndexPath p, TableViewDelegate* d, bool estimate) {
    // An estimate skips the delegate, which is what makes loading a long table cheap.
    if (estimate) return estimatedRowHeight_;
    double h = d ? d->heightForRow(*this, p) : automaticDimension;
    // A negative height falls back to rowHeight_ and, if that is negative too, to 44. Zero is
    // kept, and such a row never gets a cell because rowsIn() leaves it out.
    if (h < 0) h = rowHeight_ >= 0 ? rowHeight_ : 44;
    return h;
}

TableGeometry::Section TableView::sectionSpec(int s, TableViewDelegate* d) {
    TableGeometry::Section section;
    auto ds = dataSource();
    section.rows = ds ? std::max(0, ds->numberOfRows(*this, s)) : 0;
    double hh = d ? d->heightForHeader(*this, s) : automaticDimension;
    double fh = d ? d->heightForFooter(*this, s) : automaticDimension;
    section.headerHeight = hh < 0 ? headerHeight_ : hh;
    section.footerHeight = fh < 0 ? footerHeight_ : fh;
    return section;
}

void TableView::reloadData() {
    // Set before the first callback: a data source or delegate that queries the table during the
    // reload passes ensureLoaded() instead of starting another reload.
    loaded_ = true;
    auto d = delegate();
    auto ds = dataSource();
    // Old cells go to the pool before layoutVisible() runs below, so the data source can dequeue
    // them for the new content.
    for (auto& [p, c] : visible_) enqueue(c);
    visible_.clear();
    for (auto& [s, v] : headers_) v->removeFromSuperview();
    for (auto& [s, v] : footers_) v->removeFromSuperview();
    headers_.clear();
    footers_.clear();
    selected_.reset();

    int sections = ds ? std::max(0, ds->numberOfSections(*this)) : 0;
    std::vector<TableGeometry::Section> specs;
    specs.reserve(std::size_t(sections));
    for (int s = 0; s < sections; ++s) specs.push_back(sectionSpec(s, d.get()));
    // The mode is fixed here for the whole load, and must be set before resolved_ and geometry_
    // are filled, as both depend on it. Without estimates every row starts as resolved.
    estimating_ = estimatedRowHeight_ > 0;
    resolved_.assign(specs.size(), {});
    for (std::size_t s = 0; s < specs.size(); ++s) resolved_[s].assign(std::size_t(specs[s].rows), !estimating_);
    geometry_.setTableHeaderHeight(tableHeader_ ? tableHeader_->frame().height() : 0);
    geometry_.setTableFooterHeight(tableFooter_ ? tableFooter_->frame().height() : 0);
    TableViewDelegate* dp = d.get();
    geometry_.reset(specs, [&](int s, int r) { return rowHeightFor({s, r}, dp, estimating_); });
    updateContentSize();
    layoutVisible();
    notifyControls();
}

// Asks again for the count and heights of one section. With estimates on, its rows return to the
// estimate and their flags to false, so each is measured afresh when it comes into view.
void TableView::rebuildSection(int s) {
    auto d = delegate();
    TableGeometry::Section section = sectionSpec(s, d.get());
    TableViewDelegate* dp = d.get();
    geometry_.resetSection(s, section, [&](int sec, int r) { return rowHeightFor({sec, r}, dp, estimating_); });
    if (std::size_t(s) < resolved_.size()) resolved_[std::size_t(s)].assign(std::size_t(section.rows), !estimating_);
}

void TableView::reloadSections(const std::set<int>& sections, RowAnimation animation) {
    if (!loaded_) return reloadData();
    auto ds = dataSource();
    int count = ds ? std::max(0, ds->numberOfSections(*this)) : 0;
    // A different number of sections would shift the indices behind visible_, headers_ and
    // resolved_, so everything is loaded again, without a fade.
    if (count != geometry_.sectionCount()) return reloadData();
    std::vector<IndexPath> gone;
    for (auto it = visible_.begin(); it != visible_.end();) {
        if (sections.count(it->first.section)) {
            enqueue(it->second);
            if (selected_ == it->first) selected_.reset();
            it = visible_.erase(it);
        } else {
            ++it;
        }
    }
    for (int s : sections) {
        if (s < 0 || s >= count) continue;
        if (auto h = headers_.find(s); h != headers_.end()) h->second->removeFromSuperview(), headers_.erase(h);
        if (auto f = footers_.find(s); f != footers_.end()) f->second->removeFromSuperview(), footers_.erase(f);
        rebuildSection(s);
    }
    // The size follows from the rebuilt heights, and the layout after it creates the new cells;
    // the fade below can find them only once that is done.
    updateContentSize();
    layoutVisible();
    if (animation != RowAnimation::None) {
        std::vector<IndexPath> fresh;
        for (auto& [p, c] : visible_)
            if (sections.count(p.section)) fresh.push_back(p);
        fadeIn(fresh);
    }
}

// Replaces the cells of the given rows without asking for row counts, so the number of rows must
// not have changed. Dropping a cell from visible_ is what makes layoutVisible() request a new one.
// A selected row stays selected, as the new cell takes its state from selected_.
void TableView::reloadRows(const std::vector<IndexPath>& rows, RowAnimation animation) {
    if (!loaded_) return reloadData();
    auto d = delegate();
    for (const IndexPath& p : rows) {
        if (!geometry_.valid(p)) continue;
        if (auto it = visible_.find(p); it != visible_.end()) {
            enqueue(it->second);
            visible_.erase(it);
        }
        // With exact heights the new one is read at once; with estimates the row is marked
        // unmeasured and layoutVisible() reads it when it is in view.
        if (!estimating_) geometry_.setRowHeight(p, rowHeightFor(p, d.get(), false));
        else resolved_[std::size_t(p.section)][std::size_t(p.row)] = false;
    }
    updateContentSize();
    layoutVisible();
    if (animation != RowAnimation::None) fadeIn(rows);
}

void TableView::fadeIn(const std::vector<IndexPath>& rows) {
    std::vector<TableViewCellPtr> cells;
    for (auto& p : rows)
        if (auto it = visible_.find(p); it != visible_.end()) cells.push_back(it->second);
    // The start value is set outside the animation block so that just the way from 0 to 1 is
    // animated. Rows without a cell have been passed over.
    for (auto& c : cells) c->setAlpha(0);
    Animation::animate(0.3, [&] {
        for (auto& c : cells) c->setAlpha(1);
    });
}

// The footer's position depends on the total height, so the table views are placed again with each
// new size.
void TableView::updateContentSize() {
    setContentSize({frame().width(), geometry_.contentHeight()});
    placeTableViews();
}

void TableView::placeTableViews() {
    double w = frame().width();
    if (tableHeader_) tableHeader_->setFrame({0, 0, w, tableHeader_->frame().height()});
    if (tableFooter_) tableFooter_->setFrame({0, geometry_.tableFooterTop(), w, tableFooter_->frame().height()});
}

// The height is taken from the view's own frame. Passing the same view again keeps it in place but
// reads its height anew, which moves all rows; null removes the header and its space.
void TableView::setTableHeaderView(std::shared_ptr<View> v) {
    if (tableHeader_ && tableHeader_ != v) tableHeader_->removeFromSuperview();
    tableHeader_ = std::move(v);
    if (tableHeader_ && tableHeader_->superview().get() != this) addSubview(tableHeader_);
    geometry_.setTableHeaderHeight(tableHeader_ ? tableHeader_->frame().height() : 0);
    updateContentSize();
    layoutVisible();
}

void TableView::setTableFooterView(std::shared_ptr<View> v) {
    if (tableFooter_ && tableFooter_ != v) tableFooter_->removeFromSuperview();
    tableFooter_ = std::move(v);
    if (tableFooter_ && tableFooter_->superview().get() != this) addSubview(tableFooter_);
    geometry_.setTableFooterHeight(tableFooter_ ? tableFooter_->frame().height() : 0);
    updateContentSize();
    layoutVisible();
}

void TableView::ensureLoaded() {
    if (!loaded_) reloadData();
}

void TableView::layoutSubviews() {
    ScrollView::layoutSubviews();
    // The first layout loads the data if no query has done so before.
    ensureLoaded();
    layoutVisible();
}

void TableView::setFrame(const Rect& f) {
    double oldW = frame().width();
    ScrollView::setFrame(f);
    if (!loaded_) return;
    if (f.width() != oldW) {
        placeTableViews();
        setContentSize({f.width(), geometry_.contentHeight()});
    }
    // A height change alone also needs this pass, because a taller table shows more rows.
    layoutVisible();
}

void TableView::contentGeometryDidChange() {}

void TableView::configureSeparator(TableViewCell& cell, IndexPath p) {
    auto& sep = cell.separatorView();
    bool show = separatorStyle_ == SeparatorStyle::SingleLine;
    // Grouped lists draw no line under the last row of a section.
    if (style_ == Style::Grouped && p.row == geometry_.rowCount(p.section) - 1) show = false;
    sep->setHidden(!show);
    sep->setBackgroundColor(separatorColor_);
    double h = cell.frame().height();
    sep->setFrame({separatorInset_.left, h - 0.5, std::max(0.0, cell.frame().width() - separatorInset_.left - separatorInset_.right), 0.5});
    cell.bringSubviewToFront(sep);
}

void TableView::layoutVisible() {
    // Callbacks and size changes inside the pass can lead back here; the flag turns those calls
    // into no-ops so that visible_ is not changed during a walk over it.
    if (!loaded_ || inLayout_) return;
    inLayout_ = true;
    // Holds the table alive in case a callback drops the last outside reference. If no shared
    // pointer owns the table, lock() gives null, where shared_from_this() would throw.
    auto keep = weak_from_this().lock();
    auto ds = dataSource();
    auto d = delegate();
    double top = contentOffset().y;
    double bottom = top + frame().height();

    // Estimated rows get their real height when they come into view; that can move the rows below.
    if (estimating_) {
        // Rows smaller than their estimate let more rows into view, which need measuring too. In a
        // view 400 high with estimates of 100 and real heights of 50, the passes measure rows 0 to
        // 3, then 4 and 5, then 6, then 7, which fills the view. The limit bounds the work of one
        // layout.
        for (int pass = 0; pass < 4; ++pass) {
            bool changed = false;
            for (const IndexPath& p : geometry_.rowsIn(top, bottom)) {
                auto& done = resolved_[std::size_t(p.section)];
                if (done[std::size_t(p.row)]) continue;
                done[std::size_t(p.row)] = true;
                geometry_.setRowHeight(p, rowHeightFor(p, d.get(), false));
                changed = true;
            }
            if (!changed) break;
        }
        if (contentSize().height != geometry_.contentHeight()) {
            setContentSize({frame().width(), geometry_.contentHeight()});
            placeTableViews();
            // A shorter content may have pulled the offset back.
            top = contentOffset().y;
            bottom = top + frame().height();
        }
    }

    std::vector<IndexPath> rows = geometry_.rowsIn(top, bottom);
    std::set<IndexPath> wanted(rows.begin(), rows.end());
    // Cells that left are pooled before new ones are requested, so a row scrolling in can reuse
    // the cell of one scrolling out in the same pass.
    for (auto it = visible_.begin(); it != visible_.end();) {
        if (!wanted.count(it->first)) {
            enqueue(it->second);
            it = visible_.erase(it);
        } else {
            ++it;
        }
    }
    double w = frame().width();
    for (const IndexPath& p : rows) {
        Rect r{0, geometry_.rowTop(p), w, geometry_.rowHeight(p)};
        auto it = visible_.find(p);
        TableViewCellPtr cell;
        if (it == visible_.end()) {
            cell = ds ? ds->cellForRow(*this, p) : nullptr;
            ++cellsBuilt_;
            if (!cell) cell = TableViewCell::create({});  // a data source that answers nothing gets a blank row
            cell->removeFromSuperview();
            cell->setFrame(r);
            cell->setSelected(selected_ == p);
            // Index 0 puts cells behind the section views and the table header and footer.
            insertSubview(cell, 0);
            // Recorded before willDisplayCell(), so a delegate that calls cellForRow() from there
            // finds the cell.
            visible_[p] = cell;
            configureSeparator(*cell, p);
            if (d) d->willDisplayCell(*this, *cell, p);
        } else {
            cell = it->second;
            // A row that stays in view keeps its cell and moves only if its place or size changed,
            // for example after a row above it was measured.
            if (!(cell->frame() == r)) {
                cell->setFrame(r);
                configureSeparator(*cell, p);
            }
        }
        cell->layoutIfNeeded();
    }
    layoutSectionViews(top, bottom);
    inLayout_ = false;
}

void TableView::layoutSectionViews(double top, double bottom) {
    auto d = delegate();
    std::vector<int> sections = geometry_.sectionsIn(top, bottom);
    std::set<int> wanted(sections.begin(), sections.end());
    auto drop = [&](std::map<int, std::shared_ptr<View>>& m) {
        for (auto it = m.begin(); it != m.end();) {
            if (!wanted.count(it->first)) {
                it->second->removeFromSuperview();
                // Header and footer views with an identifier share headerPool_; any other view is
                // just released.
                if (auto hf = std::dynamic_pointer_cast<TableViewHeaderFooterView>(it->second); hf && !hf->reuseIdentifier().empty())
                    headerPool_[hf->reuseIdentifier()].push_back(hf);
                it = m.erase(it);
            } else {
                ++it;
            }
        }
    };
    drop(headers_);
    drop(footers_);
    double w = frame().width();
    for (int s : sections) {
        double hh = geometry_.headerHeight(s);
        // A height of 0 means the delegate is not asked for a view at all.
        if (hh > 0) {
            auto it = headers_.find(s);
            std::shared_ptr<View> v = it != headers_.end() ? it->second : (d ? d->viewForHeader(*this, s) : nullptr);
            if (v) {
                double y = geometry_.headerTop(s);
                // Plain lists keep the header of the section at the top in view.
                if (style_ == Style::Plain) {
                    double pinned = contentOffset().y + contentInset().top;
                    // The header follows the top edge but stays within its section. With a section
                    // from 0 to 300, a header of 30 and an offset of 280, y is 270, so the next
                    // header pushes it up by 10. Pulled down to -20, it stays at 0.
                    y = std::max(y, std::min(pinned, geometry_.footerTop(s) + geometry_.footerHeight(s) - hh));
                }
                v->setFrame({0, y, w, hh});
                if (v->superview().get() != this) addSubview(v);
                headers_[s] = v;
            }
        }
        double fh = geometry_.footerHeight(s);
        if (fh > 0) {
            auto it = footers_.find(s);
            std::shared_ptr<View> v = it != footers_.end() ? it->second : (d ? d->viewForFooter(*this, s) : nullptr);
            if (v) {
                v->setFrame({0, geometry_.footerTop(s), w, fh});
                if (v->superview().get() != this) addSubview(v);
                footers_[s] = v;
            }
        }
    }
    // Done last so that a pinned header covers the cells and footers that scroll under it.
    for (auto& [s, v] : headers_) bringSubviewToFront(v);
}

int TableView::numberOfSections() {
    ensureLoaded();
    return geometry_.sectionCount();
}

int TableView::numberOfRows(int section) {
    ensureLoaded();
    return geometry_.rowCount(section);
}

// Null means the row has no cell now, either because it is out of view or because it does not
// exist.
TableViewCellPtr TableView::cellForRow(IndexPath p) {
    ensureLoaded();
    auto it = visible_.find(p);
    return it == visible_.end() ? nullptr : it->second;
}

std::optional<IndexPath> TableView::indexPathForRow(Point p) {
    ensureLoaded();
    // The point is in content coordinates, as geometry_ counts from the top of the content and not
    // of the visible part.
    if (p.x < 0 || p.x >= frame().width()) return std::nullopt;
    return geometry_.rowAt(p.y);
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell& cell) const {
    for (auto& [p, c] : visible_)
        if (c.get() == &cell) return p;
    return std::nullopt;
}

std::vector<TableViewCellPtr> TableView::visibleCells() {
    ensureLoaded();
    std::vector<TableViewCellPtr> out;
    for (auto& [p, c] : visible_) out.push_back(c);
    return out;
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() {
    ensureLoaded();
    std::vector<IndexPath> out;
    for (auto& [p, c] : visible_) out.push_back(p);
    return out;
}

Rect TableView::rectForRow(IndexPath p) {
    ensureLoaded();
    if (!geometry_.valid(p)) return {};
    return {0, geometry_.rowTop(p), frame().width(), geometry_.rowHeight(p)};
}

Rect TableView::rectForHeader(int s) {
    ensureLoaded();
    return {0, geometry_.headerTop(s), frame().width(), geometry_.headerHeight(s)};
}

Rect TableView::rectForFooter(int s) {
    ensureLoaded();
    return {0, geometry_.footerTop(s), frame().width(), geometry_.footerHeight(s)};
}

void TableView::scrollToRow(IndexPath p, ScrollPosition position, bool animated) {
    ensureLoaded();
    if (!geometry_.valid(p)) return;
    Rect r = rectForRow(p);
    double viewH = frame().height();
    double inTop = contentInset().top, inBottom = contentInset().bottom;
    double y = contentOffset().y;
    // For a row from 440 to 484 in a view 400 high without insets, Top gives 440, Middle 262 and
    // Bottom 84. None moves as little as possible and leaves a fully visible row alone; if the row
    // starts above the visible part, its top edge wins.
    switch (position) {
        case ScrollPosition::Top: y = r.minY() - inTop; break;
        case ScrollPosition::Middle: y = r.midY() - viewH / 2; break;
        case ScrollPosition::Bottom: y = r.maxY() - viewH + inBottom; break;
        case ScrollPosition::None:
            if (r.minY() < y + inTop) y = r.minY() - inTop;
            else if (r.maxY() > y + viewH - inBottom) y = r.maxY() - viewH + inBottom;
            break;
    }
    // Near either end of the content the row may therefore stop short of the requested position.
    y = std::clamp(y, minContentOffset().y, maxContentOffset().y);
    setContentOffset({contentOffset().x, y}, animated);
}

// Changes the selection without telling the delegate; handleTap() does that itself. An empty or
// invalid path clears it. A row out of view gets its look later, when layoutVisible() builds its
// cell.
void TableView::selectRow(std::optional<IndexPath> p, bool animated, ScrollPosition position) {
    ensureLoaded();
    if (selected_ && selected_ != p)
        if (auto c = cellForRow(*selected_)) c->setSelected(false, animated);
    selected_ = p && geometry_.valid(*p) ? p : std::nullopt;
    if (!selected_) return;
    if (auto c = cellForRow(*selected_)) c->setSelected(true, animated);
    // None means no scrolling here, unlike in scrollToRow(), where it brings the row into view.
    if (position != ScrollPosition::None) scrollToRow(*selected_, position, animated);
}

void TableView::deselectRow(IndexPath p, bool animated) {
    if (selected_ == p) selected_.reset();
    if (auto c = cellForRow(p)) c->setSelected(false, animated);
}

void TableView::handleTap(Point p) {
    if (!allowsSelection_ || isDecelerating()) return;
    auto keep = weak_from_this().lock();
    auto path = indexPathForRow(p);
    if (!path) return;
    auto d = delegate();
    // Asked before anything changes, so a refusal leaves the old selection as it was.
    if (d && !d->shouldHighlightRow(*this, *path)) return;
    if (selected_ && *selected_ != *path) {
        // Copied because deselectRow() resets selected_, while the delegate still has to be told
        // which row it was. The old row is reported before the new one is selected; tapping the
        // selected row again skips this but reports didSelectRow() once more.
        IndexPath old = *selected_;
        deselectRow(old, false);
        if (d) d->didDeselectRow(*this, old);
    }
    selectRow(*path, false);
    if (d) d->didSelectRow(*this, *path);
}

}  // namespace ui
