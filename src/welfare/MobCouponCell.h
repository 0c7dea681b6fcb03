#pragma once
// One coupon of My coupons: the amount and condition on a coloured left part, a perforation picture,
// and on the white right part the name, validity and range with ">>使用方法", a corner badge and, on
// used and expired coupons, a stamp. The look follows the list it is shown in.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class CardModel;

class MobCouponCell : public ui::TableViewCell {
public:
    explicit MobCouponCell(const std::string& reuseIdentifier);

    std::shared_ptr<CardModel> cardModel;

    // showType: 1 unused, 2 used, 3 expired.
    void setCellData(std::shared_ptr<CardModel> model, std::int32_t showType);

private:
    std::shared_ptr<ui::View> view1;
    std::shared_ptr<ui::View> view2;
    std::shared_ptr<ui::Label> numLab;
    std::shared_ptr<ui::Label> useLab1;
    std::shared_ptr<ui::Label> titleLab;
    std::shared_ptr<ui::Label> timeLab;
    std::shared_ptr<ui::Label> useLab2;
    std::shared_ptr<ui::Label> useBtn;
    std::shared_ptr<ui::ImageView> tipImg1;
    std::shared_ptr<ui::ImageView> tipImg2;
    std::shared_ptr<ui::ImageView> lineImg;
};
