/*
 * Draws one shop item in the grid. setPointModel chooses picture, title and price by the item's
 * kind and then forces a layout; layoutSubviews works out the frames from the cell's width and the
 * price text. smallPic_ carries the choice of picture size from one to the other.
 */
#include "points/PointShopCell.h"

#include <algorithm>

#include "kit/Kit.h"
#include "platform/ui/Utf16.h"
#include "shell/ToolClass.h"

namespace {
constexpr double kInset = 15;
constexpr double kSmallPicInset = 40;  // a named-games coupon's game picture
}  // namespace

PointShopCell::PointShopCell(ui::Rect frame) : ui::CollectionViewCell(frame) {
    setBackgroundColor(ui::Color::white());
    picGround = std::make_shared<ui::View>();
    picGround->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    contentView()->addSubview(picGround);
    picImg = Kit::imageView({});
    picImg->setContentMode(ui::ContentMode::AspectFill);
    picImg->setClipsToBounds(true);
    picGround->addSubview(picImg);
    titleLab = Kit::label({}, 13, 0x666666);
    contentView()->addSubview(titleLab);
    priceLab = Kit::label({}, 15, 0xFF6600);
    contentView()->addSubview(priceLab);
    pointImg = Kit::imageView({}, "zrv_user_point");
    contentView()->addSubview(pointImg);
}

void PointShopCell::layoutSubviews() {
    ui::CollectionViewCell::layoutSubviews();
    const double w = bounds().width();
    // A cell 187 wide gives a square of 157; the max keeps the default empty frame from producing
    // negative sizes.
    const double side = std::max(0.0, w - 2 * kInset);
    picGround->setFrame({kInset, kInset, side, side});
    titleLab->setFrame({kInset, kInset + side + 8, side, 18});
    // The price takes its natural width but leaves 20 points for the gap of 4 and the icon of 14:
    // with a side of 157 it gets at most 137.
    const double priceW = std::min(side - 20, priceLab->sizeThatFits({side, 20}).width);
    priceLab->setFrame({kInset, titleLab->frame().maxY() + 4, std::max(0.0, priceW), 20});
    pointImg->setFrame({priceLab->frame().maxX() + 4, priceLab->frame().y() + 3, 14, 14});
    // Capped at half the side so that the picture's size cannot go below 0: a side of 157 gives a
    // picture of 77, a side of 60 gives 0.
    const double in = smallPic_ ? std::min(kSmallPicInset, side / 2) : 0;
    picImg->setFrame({in, in, side - 2 * in, side - 2 * in});
}

// The exchange sheet calls this too, so that a price looks the same in both places.
ui::AttributedString PointShopCell::priceText(std::int32_t price) {
    return ToolClass::labelFont("￥" + std::to_string(price) + "积分", ui::Font::system(10), 1, 0);
}

void PointShopCell::setPointModel(std::shared_ptr<PointModel> model) {
    pointModel = std::move(model);
    // A null model leaves the last item's picture and texts in place.
    if (!pointModel) return;
    const PointModel& m = *pointModel;
    // The full square first: a reused cell may have drawn a smaller picture.
    smallPic_ = false;
    // Coupon values are the default; only the package branch replaces them.
    std::int32_t price = m.intergral;
    std::string title = m.coupon_name;
    if (m.goods_type == 4) {
        picImg->setImageURL(m.goods_pic, "bt_place_head");
        title = m.goods_name;
        price = m.goods_intergral;
    } else if (m.goods_type == 1) {
        picImg->setImageNamed("zrv_user_all");
    } else if (m.goods_type == 2 && m.game_type == 2) {
        picImg->setImageNamed("zrv_user_allzk");
    } else if (m.goods_type == 2 && m.game_type == 3) {
        picImg->setImageNamed("zrv_user_allh5");
    } else if (m.goods_type == 2) {
        // A kind of games without a picture of its own: the placeholder, never a reused cell's picture.
        picImg->setImageNamed("bt_place_head");
    } else {
        smallPic_ = true;
        picImg->setImageURL(m.goods_pic, "bt_place_head");
    }
    titleLab->setText(title);
    priceLab->setAttributedText(priceText(price));
    // The cell's size may not have changed, but the price width and smallPic_ may have, so the
    // layout is asked for explicitly and done at once.
    setNeedsLayout();
    layoutIfNeeded();
}
