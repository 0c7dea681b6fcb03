#pragma once
// "恭喜您，成功领取首充优惠券！": the first-charge coupon was given; "查看我的优惠券" runs
// `checkCoupon` and closes.
#include <functional>
#include <memory>

#include "kit/OverlayView.h"

class MobGetFirstGiftSuccessView : public OverlayView {
public:
    // -initWithFrame:, then checkCoupon.
    static std::shared_ptr<MobGetFirstGiftSuccessView> create(ui::Rect frame);
    explicit MobGetFirstGiftSuccessView(ui::Rect frame) : OverlayView(frame) {}

    std::function<void()> checkCoupon;

private:
    void initSubview();
};
