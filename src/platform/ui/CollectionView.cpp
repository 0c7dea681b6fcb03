/*
 * Shows a data source's items as cells, building views just for what meets the visible bounds.
 * prepareLayout() caches the item counts and has the flow layout compute frames from them;
 * layoutVisible() then compares the items in view with visible_, recycles cells that left and asks
 * for missing ones. Reloads, size changes and item updates need both steps in that order, while
 * scrolling needs just the second. Selection is stored by index path, apart from the cells, and is
 * put back when a cell is built. Queries such as cellForItem() call ensureLoaded() first, so they
 * may trigger the initial load.
 */
#include "platform/ui/CollectionView.h"

#include <algorithm>

#include "platform/ui/Animation.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace ui {

namespace {
// Cells and supplementary views share the factory and pool maps. The prefix keeps them apart: kind
// "header" with id "big" becomes "header/big", so a cell identifier should not take that form.
std::string supplementaryKey(const std::string& kind, const std::string& id) { return kind + "/" + id; }
}  // namespace

CollectionView::CollectionView(Rect frame) : ScrollView(frame) {
    setBackgroundColor(Color::black());
}

void CollectionView::installGestures() {
    ScrollView::installGestures();
    auto tap = std::make_shared<TapGestureRecognizer>();
    tap->setCancelsTouchesInView(false);
    // The action holds a plain pointer to the view, so the recognizer must not outlive it.
    tap->addAction([this](GestureRecognizer& g) { handleTap(g.locationIn(this)); });
    addGestureRecognizer(tap);
}

std::shared_ptr<CollectionView> CollectionView::create(Rect frame) { return std::make_shared<CollectionView>(frame); }

// The base class gets the same object for its scroll callbacks. Both references are weak; an
// expired delegate simply becomes an empty one in each.
void CollectionView::setDelegate(std::weak_ptr<CollectionViewDelegate> d) {
    delegate_ = d;
    std::weak_ptr<ScrollViewDelegate> sd = d.lock();
    ScrollView::setDelegate(std::move(sd));
}

void CollectionView::registerCell(const std::string& id, std::function<CollectionViewCellPtr()> factory) {
    factories_[id] = std::move(factory);
}

void CollectionView::registerSupplementaryView(const std::string& kind, const std::string& id,
                                               std::function<CollectionViewCellPtr()> factory) {
    factories_[supplementaryKey(kind, id)] = std::move(factory);
}

// Takes the cell recycled last under this identifier, and calls prepareForReuse() on pooled cells
// only. With an empty pool it runs the factory, or makes a plain cell when none is registered. A
// factory must return a cell, because the result is used at once.
CollectionViewCellPtr CollectionView::dequeueReusableCell(const std::string& id, IndexPath) {
    auto& pool = pool_[id];
    if (!pool.empty()) {
        auto c = pool.back();
        pool.pop_back();
        c->prepareForReuse();
        return c;
    }
    auto f = factories_.find(id);
    CollectionViewCellPtr c = f != factories_.end() && f->second ? f->second() : CollectionViewCell::create();
    // recycle() files the cell under this identifier, which is how it finds its way back to the
    // same pool.
    c->setReuseIdentifier(id);
    return c;
}

CollectionViewCellPtr CollectionView::dequeueReusableSupplementaryView(const std::string& kind, const std::string& id, IndexPath p) {
    return dequeueReusableCell(supplementaryKey(kind, id), p);
}

// Detaches a cell and resets what this class may have changed on it before it goes to the pool. A
// cell without an identifier is not pooled and is released with its last reference.
void CollectionView::recycle(const CollectionViewCellPtr& c) {
    c->removeFromSuperview();
    c->setSelected(false);
    c->setHighlighted(false);
    // Cells faded out by applyUpdate() arrive here with alpha 0 and would come back invisible.
    c->setAlpha(1);
    if (!c->reuseIdentifier().empty()) pool_[c->reuseIdentifier()].push_back(c);
}

// Asks for all counts and recomputes all frames, but creates no cells; callers follow it with
// layoutVisible(). Negative counts are taken as 0, and without a data source there are no
// sections.
void CollectionView::prepareLayout() {
    auto ds = dataSource();
    auto d = delegate();
    int sections = ds ? std::max(0, ds->numberOfSections(*this)) : 0;
    counts_.assign(std::size_t(sections), 0);
    for (int s = 0; s < sections; ++s) counts_[std::size_t(s)] = std::max(0, ds->numberOfItems(*this, s));
    // The callbacks below use this raw pointer; d keeps the delegate alive while they can run.
    CollectionViewDelegate* dp = d.get();
    FlowLayout& l = layout_;
    // The delegate may answer for some items and not others: an empty answer for one item gives
    // that item the layout's itemSize. The other callbacks fall back the same way.
    l.sizeForItem = dp ? std::function<Size(IndexPath)>([this, dp, &l](IndexPath p) { return dp->sizeForItem(*this, p).value_or(l.itemSize); }) : nullptr;
    l.insetForSection = dp ? std::function<EdgeInsets(int)>([this, dp, &l](int s) { return dp->insetForSection(*this, s).value_or(l.sectionInset); }) : nullptr;
    l.lineSpacingForSection = dp ? std::function<double(int)>([this, dp, &l](int s) { return dp->minimumLineSpacing(*this, s).value_or(l.minimumLineSpacing); }) : nullptr;
    l.interitemSpacingForSection = dp ? std::function<double(int)>([this, dp, &l](int s) { return dp->minimumInteritemSpacing(*this, s).value_or(l.minimumInteritemSpacing); }) : nullptr;
    l.headerSizeForSection = dp ? std::function<Size(int)>([this, dp, &l](int s) { return dp->referenceSizeForHeader(*this, s).value_or(l.headerReferenceSize); }) : nullptr;
    l.footerSizeForSection = dp ? std::function<Size(int)>([this, dp, &l](int s) { return dp->referenceSizeForFooter(*this, s).value_or(l.footerReferenceSize); }) : nullptr;
    l.prepare(frame().size, counts_);
    // The delegate is not kept by the layout beyond this call.
    l.sizeForItem = nullptr;
    l.insetForSection = nullptr;
    l.lineSpacingForSection = nullptr;
    l.interitemSpacingForSection = nullptr;
    l.headerSizeForSection = nullptr;
    l.footerSizeForSection = nullptr;
    setContentSize(l.contentSize());
}

void CollectionView::reloadData() {
    // Set first, so a data source that queries this view while it loads does not start another
    // reload through ensureLoaded().
    loaded_ = true;
    // All views go back to their pools before new ones are asked for, so the layout below can
    // reuse them.
    for (auto& [p, c] : visible_) recycle(c);
    visible_.clear();
    for (auto& [k, v] : supplementary_) recycle(v);
    supplementary_.clear();
    selected_.clear();
    prepareLayout();
    layoutVisible();
    notifyControls();
}

// Gives up the cells of the named sections and lets layoutVisible() ask for them again; cells in
// other sections stay as they are.
void CollectionView::reloadSections(const std::set<int>& sections) {
    if (!loaded_) return reloadData();
    for (auto it = visible_.begin(); it != visible_.end();) {
        if (sections.count(it->first.section)) {
            recycle(it->second);
            selected_.erase(it->first);
            it = visible_.erase(it);
        } else {
            ++it;
        }
    }
    prepareLayout();
    layoutVisible();
}

// Rebuilds the cells in view among the given items. selected_ is left alone, so a selected item is
// selected again on its new cell.
void CollectionView::reloadItems(const std::vector<IndexPath>& items) {
    if (!loaded_) return reloadData();
    for (auto& p : items)
        if (auto it = visible_.find(p); it != visible_.end()) {
            recycle(it->second);
            visible_.erase(it);
        }
    prepareLayout();
    layoutVisible();
}

// Works out where each cell in view goes, taking the given paths as positions after the insertion.
void CollectionView::insertItems(const std::vector<IndexPath>& items, std::function<void(bool)> completion) {
    ensureLoaded();
    std::map<IndexPath, std::optional<IndexPath>> moves;
    for (auto& [p, c] : visible_) {
        IndexPath n = p;
        std::vector<int> rows;
        for (auto& i : items)
            if (i.section == p.section) rows.push_back(i.row);
        // Ascending order matters, as each shift can bring the next inserted row into play.
        // Inserting rows 1 and 4, old row 3 becomes 4 and then 5; taken as 4 and 1 it would stop
        // at 4.
        std::sort(rows.begin(), rows.end());
        for (int r : rows)
            if (n.row >= r) ++n.row;
        moves[p] = n;
    }
    applyUpdate(std::move(moves), std::move(completion));
}

// Takes the paths as positions before the deletion, the opposite of insertItems().
void CollectionView::deleteItems(const std::vector<IndexPath>& items, std::function<void(bool)> completion) {
    ensureLoaded();
    // A set, so that a path listed twice lowers the later rows only once.
    std::set<IndexPath> gone(items.begin(), items.end());
    std::map<IndexPath, std::optional<IndexPath>> moves;
    for (auto& [p, c] : visible_) {
        if (gone.count(p)) {
            moves[p] = std::nullopt;
            continue;
        }
        // Deleting rows 1 and 3 moves row 5 to row 3, as two removed rows lie before it.
        int before = 0;
        for (auto& g : gone)
            if (g.section == p.section && g.row < p.row) ++before;
        moves[p] = IndexPath{p.section, p.row - before};
    }
    applyUpdate(std::move(moves), std::move(completion));
}

// Carries the cells over to their new paths, then animates from the old picture to the new one. A
// path mapped to nothing is a cell that leaves. It is no longer in visible_, so layout passes
// leave it alone, but it stays a subview until the fade ends.
void CollectionView::applyUpdate(std::map<IndexPath, std::optional<IndexPath>> moves, std::function<void(bool)> completion) {
    auto keep = weak_from_this().lock();
    std::map<IndexPath, CollectionViewCellPtr> moved;
    std::vector<CollectionViewCellPtr> leaving;
    for (auto& [p, c] : visible_) {
        auto m = moves.find(p);
        if (m != moves.end() && m->second) moved[*m->second] = c;
        else leaving.push_back(c);
    }
    std::set<IndexPath> sel;
    for (auto& p : selected_)
        if (auto m = moves.find(p); m != moves.end() && m->second) sel.insert(*m->second);
    selected_ = sel;
    visible_ = std::move(moved);
    prepareLayout();
    // Cells that stay keep their old frames until the animation moves them.
    std::map<CollectionViewCell*, Rect> oldFrames;
    // Must be read before layoutVisible(), which gives the cells in view their final frames.
    for (auto& [p, c] : visible_) oldFrames[c.get()] = c->frame();
    std::set<CollectionViewCell*> before;
    for (auto& [p, c] : visible_) before.insert(c.get());
    // True keeps cells that are now outside the view from being recycled in this pass; a later
    // ordinary pass removes them.
    layoutVisible(true);
    std::vector<CollectionViewCellPtr> arriving;
    for (auto& [p, c] : visible_)
        if (!before.count(c.get())) arriving.push_back(c);
    for (auto& c : arriving) c->setAlpha(0);
    std::vector<std::pair<CollectionViewCellPtr, Rect>> targets;
    for (auto& [p, c] : visible_)
        if (auto f = oldFrames.find(c.get()); f != oldFrames.end()) {
            targets.push_back({c, c->frame()});
            // The final frame has just been noted in targets, so the cell can return to where the
            // animation starts.
            c->setFrame(f->second);
        }
    std::weak_ptr<View> weak = sharedView();
    Animation::animate(
        0.25,
        [&] {
            for (auto& [c, r] : targets) c->setFrame(r);
            for (auto& c : arriving) c->setAlpha(1);
            for (auto& c : leaving) c->setAlpha(0);
        },
        [weak, leaving, completion, this](bool finished) {
            // The raw this is used only while the lock holds the view. The caller's completion
            // runs even when the view is gone.
            if (auto v = weak.lock()) {
                for (auto& c : leaving) recycle(c);
            }
            if (completion) completion(finished);
        });
}

void CollectionView::ensureLoaded() {
    if (!loaded_) reloadData();
}

void CollectionView::layoutSubviews() {
    ScrollView::layoutSubviews();
    ensureLoaded();
    layoutVisible();
}

// Before the first load only the frame is stored. Afterwards a new size recomputes the layout,
// while a mere move keeps it and just refreshes the cells in view.
void CollectionView::setFrame(const Rect& f) {
    Size old = frame().size;
    ScrollView::setFrame(f);
    if (!loaded_) return;
    if (!(old == f.size)) prepareLayout();
    layoutVisible();
}

// Brings the views in line with the bounds. The inLayout_ flag makes a nested call return at once,
// for instance when a data source callback changes the scroll offset while visible_ is being
// walked.
void CollectionView::layoutVisible(bool keepFrames) {
    if (!loaded_ || inLayout_) return;
    inLayout_ = true;
    // Holds a shared view alive in case a data source callback drops the last outside reference.
    auto keep = weak_from_this().lock();
    auto ds = dataSource();
    Rect view = bounds();
    std::vector<IndexPath> items = layout_.itemsIn(view);
    std::set<IndexPath> wanted(items.begin(), items.end());
    for (auto it = visible_.begin(); it != visible_.end();) {
        if (!wanted.count(it->first) && !keepFrames) {
            recycle(it->second);
            it = visible_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& p : items) {
        auto it = visible_.find(p);
        CollectionViewCellPtr c;
        if (it == visible_.end()) {
            c = ds ? ds->cellForItem(*this, p) : nullptr;
            // Counts every request to show a new item, also when the data source hands back a
            // pooled cell or none.
            ++cellsBuilt_;
            if (!c) c = CollectionViewCell::create();
            c->removeFromSuperview();
            // recycle() cleared the flag, so this is how a selection survives scrolling out of
            // view and back.
            c->setSelected(selected_.count(p) > 0);
            // Cells go in at index 0 and headers and footers are appended, which keeps the latter
            // later in subview order.
            insertSubview(c, 0);
            visible_[p] = c;
        } else {
            c = it->second;
        }
        c->setFrame(layout_.frameForItem(p));
        c->layoutIfNeeded();
    }
    // Section headers and footers that meet the view.
    std::set<std::pair<std::string, int>> wantedSupp;
    for (int s = 0; s < layout_.sectionCount(); ++s) {
        for (const char* kind : {CollectionViewDataSource::headerKind, CollectionViewDataSource::footerKind}) {
            // Compared as std::string because comparing the pointers would compare addresses, not
            // text.
            Rect r = std::string(kind) == CollectionViewDataSource::headerKind ? layout_.headerFrame(s) : layout_.footerFrame(s);
            if (r.isEmpty() || !r.intersects(view)) continue;
            auto key = std::make_pair(std::string(kind), s);
            wantedSupp.insert(key);
            auto it = supplementary_.find(key);
            CollectionViewCellPtr v = it != supplementary_.end() ? it->second
                                      : (ds ? ds->viewForSupplementaryElement(*this, kind, {s, 0}) : nullptr);
            // Nothing is stored for a null answer, so the data source is asked again on each pass
            // while the place is in view.
            if (!v) continue;
            v->setFrame(r);
            if (v->superview().get() != this) addSubview(v);
            supplementary_[key] = v;
        }
    }
    for (auto it = supplementary_.begin(); it != supplementary_.end();) {
        if (!wantedSupp.count(it->first)) {
            recycle(it->second);
            it = supplementary_.erase(it);
        } else {
            ++it;
        }
    }
    inLayout_ = false;
}

int CollectionView::numberOfSections() {
    ensureLoaded();
    return int(counts_.size());
}

// Answers from the counts cached by the last prepareLayout(), so a change in the data source shows
// only after a reload or update. An unknown section has 0 items.
int CollectionView::numberOfItems(int s) {
    ensureLoaded();
    return s >= 0 && s < int(counts_.size()) ? counts_[std::size_t(s)] : 0;
}

// Null for an item out of view, even when the item exists.
CollectionViewCellPtr CollectionView::cellForItem(IndexPath p) {
    ensureLoaded();
    auto it = visible_.find(p);
    return it == visible_.end() ? nullptr : it->second;
}

std::optional<IndexPath> CollectionView::indexPathForItem(Point p) {
    ensureLoaded();
    return layout_.itemAt(p);
}

// Compares addresses, and among the cells in visible_ only; a pooled cell has no path.
std::optional<IndexPath> CollectionView::indexPathForCell(const CollectionViewCell& cell) const {
    for (auto& [p, c] : visible_)
        if (c.get() == &cell) return p;
    return std::nullopt;
}

std::vector<CollectionViewCellPtr> CollectionView::visibleCells() {
    ensureLoaded();
    std::vector<CollectionViewCellPtr> out;
    for (auto& [p, c] : visible_) out.push_back(c);
    return out;
}

std::vector<IndexPath> CollectionView::indexPathsForVisibleItems() {
    ensureLoaded();
    std::vector<IndexPath> out;
    for (auto& [p, c] : visible_) out.push_back(p);
    return out;
}

Rect CollectionView::frameForItem(IndexPath p) {
    ensureLoaded();
    return layout_.frameForItem(p);
}

// Works out the offset that puts the item at the chosen place, then limits it to the scroll range.
// An item centred at y 500 in a view 400 high needs offset 300.
void CollectionView::scrollToItem(IndexPath p, ScrollPosition pos, bool animated) {
    ensureLoaded();
    Rect r = layout_.frameForItem(p);
    Point o = contentOffset();
    Size s = frame().size;
    switch (pos) {
        case ScrollPosition::Top: o.y = r.minY(); break;
        case ScrollPosition::CenteredVertically: o.y = r.midY() - s.height / 2; break;
        case ScrollPosition::Bottom: o.y = r.maxY() - s.height; break;
        case ScrollPosition::Left: o.x = r.minX(); break;
        case ScrollPosition::CenteredHorizontally: o.x = r.midX() - s.width / 2; break;
        case ScrollPosition::Right: o.x = r.maxX() - s.width; break;
        case ScrollPosition::None: scrollRectToVisible(r, animated); return;
    }
    Point lo = minContentOffset(), hi = maxContentOffset();
    // With a largest offset of 600, an item at y 900 asked for at the top stops at 600. std::clamp
    // needs lo not above hi on either axis.
    setContentOffset({std::clamp(o.x, lo.x, hi.x), std::clamp(o.y, lo.y, hi.y)}, animated);
}

// Single selection: any other selected item is dropped first. The delegate is not told; only
// handleTap() does that. Position None means no scrolling here, whereas scrollToItem() would still
// bring the item into view.
void CollectionView::selectItem(IndexPath p, bool animated, ScrollPosition pos) {
    ensureLoaded();
    // Loops over a copy because deselectItem() erases from selected_.
    for (auto& old : std::set<IndexPath>(selected_))
        if (old != p) deselectItem(old, false);
    selected_.insert(p);
    if (auto c = cellForItem(p)) c->setSelected(true);
    if (pos != ScrollPosition::None) scrollToItem(p, pos, animated);
}

void CollectionView::deselectItem(IndexPath p, bool) {
    selected_.erase(p);
    if (auto c = cellForItem(p)) c->setSelected(false);
}

// The delegate may refuse before anything changes; after that it hears of each deselected item,
// then of the new one. Tapping the selected item again keeps it selected and reports it once more.
void CollectionView::handleTap(Point p) {
    if (!allowsSelection_ || isDecelerating()) return;
    auto keep = weak_from_this().lock();
    auto path = indexPathForItem(p);
    if (!path) return;
    auto d = delegate();
    if (d && !d->shouldSelectItem(*this, *path)) return;
    for (auto& old : std::set<IndexPath>(selected_))
        if (old != *path) {
            deselectItem(old, false);
            if (d) d->didDeselectItem(*this, old);
        }
    selectItem(*path, false);
    if (d) d->didSelectItem(*this, *path);
}

}  // namespace ui
