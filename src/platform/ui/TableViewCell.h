#pragma once
// A row of a table. Build its views in contentView; the table reuses rows by reuse identifier
// (prepareForReuse() runs when a row is taken again). Selection shows a grey background unless the
// selection style is None; the table places the separator line.
#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace ui {

class TableViewCell : public View {
public:
    enum class SelectionStyle { None, Default };
    enum class AccessoryType { None, DisclosureIndicator, Checkmark };

    explicit TableViewCell(std::string reuseIdentifier = {});
    static std::shared_ptr<TableViewCell> create(const std::string& reuseIdentifier);

    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    const std::shared_ptr<View>& contentView() const { return content_; }
    // Built on first use: a title at the left, a detail at the right, an image before the title.
    const std::shared_ptr<Label>& textLabel();
    const std::shared_ptr<Label>& detailTextLabel();
    const std::shared_ptr<ImageView>& imageView();

    SelectionStyle selectionStyle() const { return selectionStyle_; }
    void setSelectionStyle(SelectionStyle s) { selectionStyle_ = s; }
    AccessoryType accessoryType() const { return accessory_; }
    void setAccessoryType(AccessoryType a);
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected, bool animated = false);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted, bool animated = false);
    // The grey shown while selected (null background colour: none).
    const std::shared_ptr<View>& selectedBackgroundView() const { return selectionView_; }
    // The line at the bottom; the table sets its frame, colour and visibility.
    const std::shared_ptr<View>& separatorView() const { return separator_; }

    virtual void prepareForReuse() {}
    void layoutSubviews() override;
    void didMoveToSuperview() override;

private:
    // The parts join the tree once the cell is owned (a view cannot add children while constructed).
    void ensureTree();
    void updateSelectionView(bool animated);

    std::string reuseIdentifier_;
    std::shared_ptr<View> content_;
    std::shared_ptr<View> selectionView_;
    std::shared_ptr<View> separator_;
    std::shared_ptr<Label> textLabel_;
    std::shared_ptr<Label> detailLabel_;
    std::shared_ptr<ImageView> imageView_;
    std::shared_ptr<ImageView> accessoryView_;
    SelectionStyle selectionStyle_ = SelectionStyle::Default;
    AccessoryType accessory_ = AccessoryType::None;
    bool selected_ = false;
    bool highlighted_ = false;
    bool treeBuilt_ = false;
};

using TableViewCellPtr = std::shared_ptr<TableViewCell>;

}  // namespace ui
