#pragma once
// A cell of the photo grid: the picture, a video mark and a delete button at the top right.
#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/ImageView.h"

class LPDPhotoArrangeCell : public ui::CollectionViewCell {
public:
    static constexpr const char* identifier = "LPDPhotoArrangeCell";
    static std::shared_ptr<LPDPhotoArrangeCell> create();

    std::shared_ptr<ui::ImageView> imageView;
    std::shared_ptr<ui::View> videoImageView;
    std::shared_ptr<ui::Button> deleteBtn;

    void layoutSubviews() override;
};
