#pragma once
// "客服电话": the service phone's hours before a call. "立即拨打" runs callClick and closes; "关闭"
// only closes; a tap outside the card does nothing.
#include <functional>
#include <memory>
#include <string>

#include "kit/OverlayView.h"

class ServiceCallView : public OverlayView {
public:
    static std::shared_ptr<ServiceCallView> create(ui::Rect frame);
    explicit ServiceCallView(ui::Rect frame) : OverlayView(frame) {}

    std::function<void()> callClick;
    void call();

private:
    void initSubview();
};
