/*
 * Builds one pager cell in create() and resizes its picture on each layout pass. The constructor
 * leaves imgView null and layoutSubviews() dereferences it, so cells have to come from create().
 */
#include "shell/BannerPagerCell.h"

BannerPagerCell::BannerPagerCell(ui::Rect frame) : ui::CollectionViewCell(frame) {}

std::shared_ptr<BannerPagerCell> BannerPagerCell::create(ui::Rect frame) {
    auto cell = std::make_shared<BannerPagerCell>(frame);
    cell->setBackgroundColor(ui::Color::clear());
    cell->setCornerRadius(5);
    cell->setClipsToBounds(true);
    cell->imgView = std::make_shared<ui::ImageView>(ui::Rect{0, 0, frame.width(), frame.height()});
    cell->imgView->setContentMode(ui::ContentMode::AspectFill);
    cell->contentView()->addSubview(cell->imgView);
    return cell;
}

void BannerPagerCell::layoutSubviews() {
    ui::CollectionViewCell::layoutSubviews();
    imgView->setFrame(contentView()->bounds());
}
