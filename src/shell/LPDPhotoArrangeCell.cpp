/*
 * Builds the three views of a photo cell in create() and sizes them in layoutSubviews(); the
 * grid's data source fills in the picture, tag and tap action.
 */
#include "shell/LPDPhotoArrangeCell.h"

#include "kit/Kit.h"

std::shared_ptr<LPDPhotoArrangeCell> LPDPhotoArrangeCell::create() {
    auto cell = std::make_shared<LPDPhotoArrangeCell>();
    cell->setReuseIdentifier(identifier);
    cell->imageView = std::make_shared<ui::ImageView>(ui::Rect{});
    // AspectFill covers the whole cell without distortion, and clipping cuts off what sticks out.
    cell->imageView->setContentMode(ui::ContentMode::AspectFill);
    cell->imageView->setClipsToBounds(true);
    cell->contentView()->addSubview(cell->imageView);
    cell->videoImageView = Kit::imageView({}, "");
    cell->videoImageView->setHidden(true);
    cell->contentView()->addSubview(cell->videoImageView);
    cell->deleteBtn = Kit::button({}, "×", 16, 0xFFFFFF, std::nullopt, 0);
    cell->deleteBtn->setBackgroundColor(ui::Color::black(0.5));
    // Every delete tap counts, however quick.
    cell->deleteBtn->setTimeInterval(-1);
    cell->contentView()->addSubview(cell->deleteBtn);
    return cell;
}

void LPDPhotoArrangeCell::layoutSubviews() {
    ui::CollectionViewCell::layoutSubviews();
    // The views start with empty frames and get their size only here. In an 80-point cell the
    // video mark sits at (8, 54) and the delete button begins at x 58.
    const auto b = contentView()->bounds();
    imageView->setFrame({0, 0, b.width(), b.height()});
    videoImageView->setFrame({8, b.height() - 26, 18, 18});
    deleteBtn->setFrame({b.width() - 22, 0, 22, 22});
}
