#pragma once
// A charge that went through: "            充值成功", "您充入了%@平台币", "立即查看" (asks the
// delegate for the gold ledger and closes) and "再充一笔" (only closes). Taps on the dimmed area do
// nothing.
#include <memory>
#include <string>

#include "kit/OverlayView.h"

class ChargeSuccViewDelegate {
public:
    virtual ~ChargeSuccViewDelegate() = default;
    virtual void chargeSuccView_to_detail(int type) = 0;
};

class ChargeSuccView : public OverlayView {
public:
    // -initWithFrame:num:type: over the frame (the navigation container's bounds), for the amount.
    // Type 1, a charge, is the only kind made.
    static std::shared_ptr<ChargeSuccView> create(ui::Rect frame, const std::string& num, int type = 1);
    ChargeSuccView(ui::Rect frame, std::string num) : OverlayView(frame), amount(std::move(num)) {}

    std::string amount;
    std::weak_ptr<ChargeSuccViewDelegate> delegate;
    void setDelegate(std::weak_ptr<ChargeSuccViewDelegate> d) { delegate = std::move(d); }

    void to_check();

private:
    void initSubview();
};
