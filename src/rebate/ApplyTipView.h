#pragma once
// "温馨提示": what a prize or rebate application asks of the user within its first 48 hours, which is
// patience. "我知道了" closes it.
#include <memory>

#include "rebate/CheckPopupView.h"

class ApplyTipView : public CheckPopupView {
public:
    // -initWithFrame: over the frame (the bounds of the view it covers).
    static std::shared_ptr<ApplyTipView> create(ui::Rect frame);
    explicit ApplyTipView(ui::Rect frame) : CheckPopupView(frame) {}

    void know();

private:
    void initSubview();
};
