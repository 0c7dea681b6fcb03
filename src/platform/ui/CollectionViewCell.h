#pragma once
// An item of a collection view (also the base of its section headers and footers): reusable by
// identifier, with its views in contentView.
#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace ui {

class CollectionViewCell : public View {
public:
    explicit CollectionViewCell(Rect frame = {});
    static std::shared_ptr<CollectionViewCell> create(Rect frame = {});

    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    void setReuseIdentifier(std::string id) { reuseIdentifier_ = std::move(id); }
    const std::shared_ptr<View>& contentView() const { return content_; }
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool s) { selected_ = s; }
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool h) { highlighted_ = h; }
    virtual void prepareForReuse() {}
    void layoutSubviews() override;
    void didMoveToSuperview() override;

private:
    std::string reuseIdentifier_;
    std::shared_ptr<View> content_;
    bool selected_ = false;
    bool highlighted_ = false;
};

using CollectionViewCellPtr = std::shared_ptr<CollectionViewCell>;

}  // namespace ui
