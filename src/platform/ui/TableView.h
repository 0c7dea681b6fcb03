#pragma once
// A vertical list of sections of rows. Only the rows in view exist as views: scrolling hands rows
// that leave the view to a reuse pool and asks the data source for the ones that come in, so a list
// of 10,000 rows builds no more rows than one of 20. Row positions come from TableGeometry.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableGeometry.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewHeaderFooterView.h"

namespace ui {

class TableView;

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfSections(TableView& tv) { (void)tv; return 1; }
    virtual int numberOfRows(TableView& tv, int section) = 0;
    virtual TableViewCellPtr cellForRow(TableView& tv, IndexPath indexPath) = 0;
};

// Heights answer TableView::automaticDimension to use the table's own value.
class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual double heightForRow(TableView& tv, IndexPath p);
    virtual double heightForHeader(TableView& tv, int section);
    virtual double heightForFooter(TableView& tv, int section);
    virtual std::shared_ptr<View> viewForHeader(TableView& tv, int section) { (void)tv; (void)section; return nullptr; }
    virtual std::shared_ptr<View> viewForFooter(TableView& tv, int section) { (void)tv; (void)section; return nullptr; }
    virtual void willDisplayCell(TableView& tv, TableViewCell& cell, IndexPath p) { (void)tv; (void)cell; (void)p; }
    virtual bool shouldHighlightRow(TableView& tv, IndexPath p) { (void)tv; (void)p; return true; }
    virtual void didSelectRow(TableView& tv, IndexPath p) { (void)tv; (void)p; }
    virtual void didDeselectRow(TableView& tv, IndexPath p) { (void)tv; (void)p; }
};

class TableView : public ScrollView {
public:
    enum class Style { Plain, Grouped };
    enum class SeparatorStyle { None, SingleLine };
    enum class RowAnimation { None, Fade, Right, Left, Top, Bottom, Middle, Automatic };
    enum class ScrollPosition { None, Top, Middle, Bottom };
    static constexpr double automaticDimension = -1;

    explicit TableView(Rect frame = {}, Style style = Style::Plain);
    static std::shared_ptr<TableView> create(Rect frame, Style style = Style::Plain);

    Style style() const { return style_; }
    void setDataSource(std::weak_ptr<TableViewDataSource> ds) { dataSource_ = std::move(ds); }
    std::shared_ptr<TableViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDelegate(std::weak_ptr<TableViewDelegate> d);
    std::shared_ptr<TableViewDelegate> delegate() const { return delegate_.lock(); }

    // Heights: a fixed row height, or per row from the delegate; with an estimate (> 0) a row's real
    // height is asked only when it comes into view.
    double rowHeight() const { return rowHeight_; }
    void setRowHeight(double h) { rowHeight_ = h; }
    double estimatedRowHeight() const { return estimatedRowHeight_; }
    void setEstimatedRowHeight(double h) { estimatedRowHeight_ = h; }
    double sectionHeaderHeight() const { return headerHeight_; }
    void setSectionHeaderHeight(double h) { headerHeight_ = h; }
    double sectionFooterHeight() const { return footerHeight_; }
    void setSectionFooterHeight(double h) { footerHeight_ = h; }
    void setEstimatedSectionHeaderHeight(double h) { estimatedHeaderHeight_ = h; }
    void setEstimatedSectionFooterHeight(double h) { estimatedFooterHeight_ = h; }

    SeparatorStyle separatorStyle() const { return separatorStyle_; }
    void setSeparatorStyle(SeparatorStyle s);
    const Color& separatorColor() const { return separatorColor_; }
    void setSeparatorColor(const Color& c);
    // Only left and right count.
    const EdgeInsets& separatorInset() const { return separatorInset_; }
    void setSeparatorInset(const EdgeInsets& e);

    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool a) { allowsSelection_ = a; }

    // Table header and footer: setting a view again applies its current height; null removes it.
    const std::shared_ptr<View>& tableHeaderView() const { return tableHeader_; }
    void setTableHeaderView(std::shared_ptr<View> v);
    const std::shared_ptr<View>& tableFooterView() const { return tableFooter_; }
    void setTableFooterView(std::shared_ptr<View> v);

    // Reuse.
    void registerCell(const std::string& identifier, std::function<TableViewCellPtr()> factory);
    // A row from the pool (or a new one when the identifier is registered); null otherwise.
    TableViewCellPtr dequeueReusableCell(const std::string& identifier);
    template <class T>
    std::shared_ptr<T> dequeueReusableCell(const std::string& identifier) {
        return std::dynamic_pointer_cast<T>(dequeueReusableCell(identifier));
    }
    std::shared_ptr<TableViewHeaderFooterView> dequeueReusableHeaderFooterView(const std::string& identifier);

    // Reloads.
    void reloadData();
    void reloadSections(const std::set<int>& sections, RowAnimation animation = RowAnimation::None);
    void reloadRows(const std::vector<IndexPath>& rows, RowAnimation animation = RowAnimation::None);

    // Queries. cellForRow is null for a row that is not in view.
    int numberOfSections();
    int numberOfRows(int section);
    TableViewCellPtr cellForRow(IndexPath p);
    std::optional<IndexPath> indexPathForRow(Point contentPoint);
    std::optional<IndexPath> indexPathForCell(const TableViewCell& cell) const;
    std::vector<TableViewCellPtr> visibleCells();
    std::vector<IndexPath> indexPathsForVisibleRows();
    Rect rectForRow(IndexPath p);
    Rect rectForHeader(int section);
    Rect rectForFooter(int section);
    void scrollToRow(IndexPath p, ScrollPosition position, bool animated);

    // Selection.
    std::optional<IndexPath> indexPathForSelectedRow() const { return selected_; }
    void selectRow(std::optional<IndexPath> p, bool animated, ScrollPosition position = ScrollPosition::None);
    void deselectRow(IndexPath p, bool animated);

    // How many rows the data source built since the last reset (the lists' own measure of cost).
    int cellsBuilt() const { return cellsBuilt_; }
    void resetCellsBuilt() { cellsBuilt_ = 0; }

    void layoutSubviews() override;
    void setFrame(const Rect& frame) override;

protected:
    void installGestures() override;
    void contentOffsetDidChange() override { layoutVisible(); }
    void contentGeometryDidChange() override;

private:
    void ensureLoaded();
    TableGeometry::Section sectionSpec(int section, TableViewDelegate* d);
    double rowHeightFor(IndexPath p, TableViewDelegate* d, bool estimate);
    void rebuildSection(int section);
    void updateContentSize();
    void layoutVisible();
    void enqueue(const TableViewCellPtr& cell);
    void configureSeparator(TableViewCell& cell, IndexPath p);
    void layoutSectionViews(double top, double bottom);
    void placeTableViews();
    void handleTap(Point contentPoint);
    void fadeIn(const std::vector<IndexPath>& rows);

    Style style_;
    std::weak_ptr<TableViewDataSource> dataSource_;
    std::weak_ptr<TableViewDelegate> delegate_;
    double rowHeight_ = 44;
    double estimatedRowHeight_ = 0;
    double headerHeight_ = 0;
    double footerHeight_ = 0;
    double estimatedHeaderHeight_ = 0;
    double estimatedFooterHeight_ = 0;
    SeparatorStyle separatorStyle_ = SeparatorStyle::SingleLine;
    Color separatorColor_ = Color::fromHex(0xC8C7CC);
    EdgeInsets separatorInset_{0, 15, 0, 0};
    bool allowsSelection_ = true;

    std::shared_ptr<View> tableHeader_;
    std::shared_ptr<View> tableFooter_;
    TableGeometry geometry_;
    std::vector<std::vector<bool>> resolved_;  // per row: real height known (estimate mode)
    bool loaded_ = false;
    bool estimating_ = false;
    bool inLayout_ = false;

    std::map<IndexPath, TableViewCellPtr> visible_;
    std::map<int, std::shared_ptr<View>> headers_;
    std::map<int, std::shared_ptr<View>> footers_;
    std::map<std::string, std::vector<TableViewCellPtr>> pool_;
    std::map<std::string, std::vector<std::shared_ptr<TableViewHeaderFooterView>>> headerPool_;
    std::map<std::string, std::function<TableViewCellPtr()>> factories_;
    std::optional<IndexPath> selected_;
    int cellsBuilt_ = 0;
};

}  // namespace ui
