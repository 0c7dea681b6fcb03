/*
 * Declares the grid view and the two interfaces it works through. The data source supplies counts
 * and views, while the delegate supplies optional layout values and hears about taps. Both are
 * held weakly, so someone else must own them. Changes to the data are not noticed by themselves:
 * the caller updates the data source and then calls a reload, insert or delete method. Everything
 * about items is keyed by index path, and a cell belongs to a path only while it is in view.
 */
#pragma once
// A scrolling grid laid out by a FlowLayout. Like the table, only the items in view exist as views
// and they are reused by identifier; cells are registered with a factory and always dequeued.
// Inserting and deleting items moves the others to their new places over 0.25 s, then runs the
// completion.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/FlowLayout.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollView.h"

namespace ui {

class CollectionView;

class CollectionViewDataSource {
public:
    static constexpr const char* headerKind = "header";
    static constexpr const char* footerKind = "footer";
    virtual ~CollectionViewDataSource() = default;
    virtual int numberOfSections(CollectionView& cv) { (void)cv; return 1; }
    // Asked once per section whenever the layout is prepared, not on every scroll; a negative
    // answer counts as 0.
    virtual int numberOfItems(CollectionView& cv, int section) = 0;
    // Called when an item comes into view without a cell. A null answer is replaced by a plain
    // cell.
    virtual CollectionViewCellPtr cellForItem(CollectionView& cv, IndexPath p) = 0;
    // Called with row 0 of the section, and only when the layout gives that header or footer a
    // non-empty frame in view. Null shows nothing there.
    virtual CollectionViewCellPtr viewForSupplementaryElement(CollectionView& cv, const std::string& kind, IndexPath p) {
        (void)cv; (void)kind; (void)p;
        return nullptr;
    }
};

// The flow answers (sizes, insets, spacing) use the layout's own values when they answer nothing.
class CollectionViewDelegate : public ScrollViewDelegate {
public:
    virtual std::optional<Size> sizeForItem(CollectionView& cv, IndexPath p) { (void)cv; (void)p; return std::nullopt; }
    virtual std::optional<EdgeInsets> insetForSection(CollectionView& cv, int s) { (void)cv; (void)s; return std::nullopt; }
    virtual std::optional<double> minimumLineSpacing(CollectionView& cv, int s) { (void)cv; (void)s; return std::nullopt; }
    virtual std::optional<double> minimumInteritemSpacing(CollectionView& cv, int s) { (void)cv; (void)s; return std::nullopt; }
    virtual std::optional<Size> referenceSizeForHeader(CollectionView& cv, int s) { (void)cv; (void)s; return std::nullopt; }
    virtual std::optional<Size> referenceSizeForFooter(CollectionView& cv, int s) { (void)cv; (void)s; return std::nullopt; }
    // Asked for taps only; selectItem() does not consult it.
    virtual bool shouldSelectItem(CollectionView& cv, IndexPath p) { (void)cv; (void)p; return true; }
    virtual void didSelectItem(CollectionView& cv, IndexPath p) { (void)cv; (void)p; }
    virtual void didDeselectItem(CollectionView& cv, IndexPath p) { (void)cv; (void)p; }
};

class CollectionView : public ScrollView {
public:
    enum class ScrollPosition { None, Top, CenteredVertically, Bottom, Left, CenteredHorizontally, Right };

    explicit CollectionView(Rect frame = {});
    static std::shared_ptr<CollectionView> create(Rect frame);

    // Changes made through this reference take effect at the next layout preparation, for example
    // in reloadData().
    FlowLayout& flowLayout() { return layout_; }
    // Does not reload; if data was already shown, call reloadData() afterwards.
    void setDataSource(std::weak_ptr<CollectionViewDataSource> ds) { dataSource_ = std::move(ds); }
    std::shared_ptr<CollectionViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDelegate(std::weak_ptr<CollectionViewDelegate> d);
    std::shared_ptr<CollectionViewDelegate> delegate() const { return delegate_.lock(); }

    void registerCell(const std::string& identifier, std::function<CollectionViewCellPtr()> factory);
    void registerSupplementaryView(const std::string& kind, const std::string& identifier,
                                   std::function<CollectionViewCellPtr()> factory);
    CollectionViewCellPtr dequeueReusableCell(const std::string& identifier, IndexPath p);
    template <class T>
    std::shared_ptr<T> dequeueReusableCell(const std::string& identifier, IndexPath p) {
        // Null when the cell is not a T, as when the identifier was registered with another class.
        // The cell has left the pool by then.
        return std::dynamic_pointer_cast<T>(dequeueReusableCell(identifier, p));
    }
    CollectionViewCellPtr dequeueReusableSupplementaryView(const std::string& kind, const std::string& identifier, IndexPath p);

    void reloadData();
    void reloadSections(const std::set<int>& sections);
    void reloadItems(const std::vector<IndexPath>& items);
    // The data source already holds the change; the items move over 0.25 s, then `completion`.
    void insertItems(const std::vector<IndexPath>& items, std::function<void(bool)> completion = {});
    void deleteItems(const std::vector<IndexPath>& items, std::function<void(bool)> completion = {});

    int numberOfSections();
    int numberOfItems(int section);
    CollectionViewCellPtr cellForItem(IndexPath p);
    std::optional<IndexPath> indexPathForItem(Point contentPoint);
    // Const, so unlike its neighbours it does not trigger the first load.
    std::optional<IndexPath> indexPathForCell(const CollectionViewCell& cell) const;
    std::vector<CollectionViewCellPtr> visibleCells();
    std::vector<IndexPath> indexPathsForVisibleItems();
    Rect frameForItem(IndexPath p);
    void scrollToItem(IndexPath p, ScrollPosition position, bool animated);

    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool a) { allowsSelection_ = a; }
    // In index path order, not in the order of selection, and including items out of view.
    std::vector<IndexPath> indexPathsForSelectedItems() const { return {selected_.begin(), selected_.end()}; }
    void selectItem(IndexPath p, bool animated, ScrollPosition position = ScrollPosition::None);
    void deselectItem(IndexPath p, bool animated);

    int cellsBuilt() const { return cellsBuilt_; }

    void layoutSubviews() override;
    void setFrame(const Rect& frame) override;

protected:
    void installGestures() override;
    // Each scroll step swaps cells in and out using the frames already computed.
    void contentOffsetDidChange() override { layoutVisible(); }

private:
    void ensureLoaded();
    void prepareLayout();
    void layoutVisible(bool animated = false);
    void recycle(const CollectionViewCellPtr& c);
    void applyUpdate(std::map<IndexPath, std::optional<IndexPath>> moves, std::function<void(bool)> completion);
    void handleTap(Point p);

    FlowLayout layout_;
    std::weak_ptr<CollectionViewDataSource> dataSource_;
    std::weak_ptr<CollectionViewDelegate> delegate_;
    // Items per section as of the last prepareLayout(); its length is the number of sections.
    std::vector<int> counts_;
    // Stays true after the first reloadData(); until then, layout passes do nothing.
    bool loaded_ = false;
    // True while layoutVisible() runs, to turn away nested calls.
    bool inLayout_ = false;
    bool allowsSelection_ = true;
    // The cells now in use. A cell is either here or in pool_, apart from those fading out after
    // an update.
    std::map<IndexPath, CollectionViewCellPtr> visible_;
    std::map<std::pair<std::string, int>, CollectionViewCellPtr> supplementary_;  // (kind, section)
    // Spare views by reuse identifier, taken from the back. Supplementary views sit here too,
    // under kind and identifier joined.
    std::map<std::string, std::vector<CollectionViewCellPtr>> pool_;
    std::map<std::string, std::function<CollectionViewCellPtr()>> factories_;
    // Holds paths, not cells, so an item can stay selected while it has no view.
    std::set<IndexPath> selected_;
    int cellsBuilt_ = 0;
};

}  // namespace ui
