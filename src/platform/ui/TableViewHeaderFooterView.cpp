/*
 * Keeps a content view filling the whole header or footer, with an optional title inset 15 points
 * on both sides.
 */
#include "platform/ui/TableViewHeaderFooterView.h"

namespace ui {

TableViewHeaderFooterView::TableViewHeaderFooterView(std::string reuseIdentifier)
    : View(Rect(0, 0, 320, 28)), reuseIdentifier_(std::move(reuseIdentifier)) {
    content_ = std::make_shared<View>(bounds());
}

// The content view cannot be added in the constructor, where no shared pointer owns this object
// yet. Index 0 puts it behind subviews added directly.
void TableViewHeaderFooterView::didMoveToSuperview() {
    View::didMoveToSuperview();
    if (!content_->superview()) insertSubview(content_, 0);
}

std::shared_ptr<TableViewHeaderFooterView> TableViewHeaderFooterView::create(const std::string& reuseIdentifier) {
    return std::make_shared<TableViewHeaderFooterView>(reuseIdentifier);
}

// The first call builds the label and asks for a layout, which gives it its frame.
const std::shared_ptr<Label>& TableViewHeaderFooterView::textLabel() {
    if (!textLabel_) {
        textLabel_ = std::make_shared<Label>();
        textLabel_->setFont(Font::system(14));
        textLabel_->setTextColor(Color::fromHex(0x6D6D72));
        content_->addSubview(textLabel_);
        setNeedsLayout();
    }
    return textLabel_;
}

void TableViewHeaderFooterView::layoutSubviews() {
    // Covers a layout that runs before the view has been given a superview.
    if (!content_->superview() && !weak_from_this().expired()) insertSubview(content_, 0);
    content_->setFrame(bounds());
    if (textLabel_) textLabel_->setFrame({15, 0, bounds().width() - 30, bounds().height()});
}

}  // namespace ui
