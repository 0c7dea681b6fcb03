/*
 * Pairs a content view, made at construction, with a title label that exists only once requested.
 */
#pragma once
// A section header or footer of a table, reusable by identifier like rows.
#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace ui {

class TableViewHeaderFooterView : public View {
public:
    explicit TableViewHeaderFooterView(std::string reuseIdentifier = {});
    static std::shared_ptr<TableViewHeaderFooterView> create(const std::string& reuseIdentifier);

    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    const std::shared_ptr<View>& contentView() const { return content_; }
    // Not const, because the first call creates the label and adds it to contentView().
    const std::shared_ptr<Label>& textLabel();

    // The base version does nothing, so an override has no base work to preserve.
    virtual void prepareForReuse() {}
    void layoutSubviews() override;
    void didMoveToSuperview() override;

private:
    std::string reuseIdentifier_;
    std::shared_ptr<View> content_;
    std::shared_ptr<Label> textLabel_;
};

}  // namespace ui
