#pragma once
// One item of the points shop's grid: its picture on a grey square, the title and the price in
// points. The picture follows the item's kind (a package's own picture, the pictures of the
// general coupons, a named-games coupon's game picture drawn smaller).
#include <memory>
#include <string>

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "points/PointModel.h"

class PointShopCell : public ui::CollectionViewCell {
public:
    static constexpr const char* reuseId = "PointShopCell";
    explicit PointShopCell(ui::Rect frame = {});

    std::shared_ptr<PointModel> pointModel;
    void setPointModel(std::shared_ptr<PointModel> model);

    // "￥%d积分", its first character at 10 pt and the rest in the label's font.
    static ui::AttributedString priceText(std::int32_t price);

    std::shared_ptr<ui::View> picGround;
    std::shared_ptr<ui::ImageView> picImg;
    std::shared_ptr<ui::Label> titleLab;
    std::shared_ptr<ui::Label> priceLab;
    std::shared_ptr<ui::ImageView> pointImg;

    void layoutSubviews() override;

private:
    bool smallPic_ = false;
};
