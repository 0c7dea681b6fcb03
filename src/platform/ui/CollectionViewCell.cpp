/*
 * The cell holds a content view that fills it, inserting that view at index 0 on joining a
 * superview or at layout, and resizing it to the cell's bounds at each layout.
 */
#include "platform/ui/CollectionViewCell.h"

namespace ui {

CollectionViewCell::CollectionViewCell(Rect frame) : View(frame) {
    content_ = std::make_shared<View>(bounds());
}

void CollectionViewCell::didMoveToSuperview() {
    View::didMoveToSuperview();
    if (!content_->superview()) insertSubview(content_, 0);
}

std::shared_ptr<CollectionViewCell> CollectionViewCell::create(Rect frame) { return std::make_shared<CollectionViewCell>(frame); }

void CollectionViewCell::layoutSubviews() {
    // In a constructor no shared_ptr owns the cell yet, so weak_from_this() would be expired and
    // the insertion waits.
    if (!content_->superview() && !weak_from_this().expired()) insertSubview(content_, 0);
    content_->setFrame(bounds());
}

}  // namespace ui
