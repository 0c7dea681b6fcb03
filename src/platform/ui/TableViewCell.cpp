/*
 * Draws a table row in layers: a grey selection view at the back, a content view holding title,
 * detail and picture, and a separator line in front. The layers are made at construction but join
 * the view tree later, through ensureTree(), once a shared pointer owns the cell. Title, detail,
 * picture and accessory exist only after they are asked for, and layoutSubviews() divides the
 * width according to which of them exist. The selected and highlighted flags both feed
 * updateSelectionView(), which shows the grey, hides it or fades it out.
 */
#include "platform/ui/TableViewCell.h"

#include "platform/ui/Animation.h"

namespace ui {

TableViewCell::TableViewCell(std::string reuseIdentifier)
    : View(Rect(0, 0, 320, 44)), reuseIdentifier_(std::move(reuseIdentifier)) {
    setBackgroundColor(Color::white());
    selectionView_ = std::make_shared<View>();
    selectionView_->setBackgroundColor(Color::fromHex(0xD9D9D9));
    selectionView_->setHidden(true);
    selectionView_->setUserInteractionEnabled(false);
    content_ = std::make_shared<View>(bounds());
    separator_ = std::make_shared<View>();
    separator_->setBackgroundColor(Color::fromHex(0xC8C7CC));
    separator_->setUserInteractionEnabled(false);
    separator_->setHidden(true);
}

// Does nothing until a shared pointer owns the cell, so it is called from several places and the
// first one that can do the work does it. The flag is set before the inserts, so a nested call
// returns at once.
void TableViewCell::ensureTree() {
    if (treeBuilt_ || weak_from_this().expired()) return;
    treeBuilt_ = true;
    insertSubview(selectionView_, 0);
    insertSubview(content_, 1);
    addSubview(separator_);
}

void TableViewCell::didMoveToSuperview() {
    View::didMoveToSuperview();
    ensureTree();
}

std::shared_ptr<TableViewCell> TableViewCell::create(const std::string& reuseIdentifier) {
    return std::make_shared<TableViewCell>(reuseIdentifier);
}

// Even a read creates the label; the new one has no frame until the layout requested here runs.
const std::shared_ptr<Label>& TableViewCell::textLabel() {
    if (!textLabel_) {
        textLabel_ = std::make_shared<Label>();
        textLabel_->setFont(Font::system(17));
        content_->addSubview(textLabel_);
        setNeedsLayout();
    }
    return textLabel_;
}

// Once this label exists, even with no text, the title is cut to the left half of the content.
const std::shared_ptr<Label>& TableViewCell::detailTextLabel() {
    if (!detailLabel_) {
        detailLabel_ = std::make_shared<Label>();
        detailLabel_->setFont(Font::system(15));
        detailLabel_->setTextColor(Color::fromHex(0x8E8E93));
        detailLabel_->setTextAlignment(TextAlignment::Right);
        content_->addSubview(detailLabel_);
        setNeedsLayout();
    }
    return detailLabel_;
}

const std::shared_ptr<ImageView>& TableViewCell::imageView() {
    if (!imageView_) {
        imageView_ = std::make_shared<ImageView>();
        content_->addSubview(imageView_);
        setNeedsLayout();
    }
    return imageView_;
}

// None drops the view, and the next layout gives its 30 points back to the content. If the tree
// cannot be built yet, layoutSubviews() attaches the view later.
void TableViewCell::setAccessoryType(AccessoryType a) {
    accessory_ = a;
    if (a == AccessoryType::None) {
        if (accessoryView_) accessoryView_->removeFromSuperview();
        accessoryView_.reset();
    } else {
        if (!accessoryView_) accessoryView_ = std::make_shared<ImageView>();
        ensureTree();
        if (treeBuilt_ && !accessoryView_->superview()) addSubview(accessoryView_);
        accessoryView_->setImageNamed(a == AccessoryType::Checkmark ? "checkmark" : "disclosure_indicator");
    }
    setNeedsLayout();
}

void TableViewCell::setSelected(bool selected, bool animated) {
    selected_ = selected;
    updateSelectionView(animated);
}

void TableViewCell::setHighlighted(bool highlighted, bool animated) {
    highlighted_ = highlighted;
    updateSelectionView(animated);
}

// The grey stays while either flag is set, so ending a highlight on a selected row changes
// nothing.
void TableViewCell::updateSelectionView(bool animated) {
    bool show = (selected_ || highlighted_) && selectionStyle_ != SelectionStyle::None;
    if (show) {
        // A fade still running would otherwise go on lowering the alpha of a row that is selected
        // again.
        selectionView_->removeAllAnimations();
        selectionView_->setHidden(false);
        selectionView_->setAlpha(1);
        return;
    }
    if (selectionView_->isHidden()) return;
    if (!animated) {
        selectionView_->setHidden(true);
        return;
    }
    // The grey fades out (the deselect the lists do after a tap).
    std::weak_ptr<View> weak = selectionView_;
    Animation::animate(0.25, [&] { selectionView_->setAlpha(0); }, [this, weak](bool) {
        auto v = weak.lock();
        // The row may have been selected again during the fade, so both flags are checked before
        // hiding.
        if (v && !selected_ && !highlighted_) {
            v->setHidden(true);
            v->setAlpha(1);
        }
    });
}

void TableViewCell::layoutSubviews() {
    ensureTree();
    if (accessoryView_ && treeBuilt_ && !accessoryView_->superview()) addSubview(accessoryView_);
    Rect b = bounds();
    double accessoryW = accessoryView_ ? 30 : 0;
    selectionView_->setFrame(b);
    // In a 320 by 44 cell with an accessory the content is 290 wide, and the accessory sits at x
    // 297.
    content_->setFrame({0, 0, b.width() - accessoryW, b.height()});
    if (accessoryView_) accessoryView_->setFrame({b.width() - 23, (b.height() - 13) / 2, 8, 13});
    double x = 15;
    if (imageView_) {
        // At height 44 the side is 34, so the title starts at 15 + 34 + 15 = 64; taller rows stop
        // at 40.
        double side = std::min(b.height() - 10, 40.0);
        imageView_->setFrame({15, (b.height() - side) / 2, side, side});
        x = 15 + side + 15;
    }
    double w = content_->frame().width();
    if (detailLabel_) detailLabel_->setFrame({w / 2, 0, w / 2 - 15, b.height()});
    // With content 290 wide and a picture, the title gets 145 - 64 = 81 beside a detail, or 275 -
    // 64 = 211 alone.
    if (textLabel_) textLabel_->setFrame({x, 0, (detailLabel_ ? w / 2 : w - 15) - x, b.height()});
    bringSubviewToFront(separator_);
}

}  // namespace ui
