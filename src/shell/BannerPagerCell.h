#pragma once
// A page of the banner pager: one picture filling the cell, corners rounded at 5.
#include <memory>

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/ImageView.h"

class BannerPagerCell : public ui::CollectionViewCell {
public:
    static std::shared_ptr<BannerPagerCell> create(ui::Rect frame);
    explicit BannerPagerCell(ui::Rect frame);
    std::shared_ptr<ui::ImageView> imgView;
    void layoutSubviews() override;
};
