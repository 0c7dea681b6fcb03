#pragma once
// "客服QQ": the service QQ's online hours before a chat is started. "联系客服" runs linkClick and
// closes; "关闭" only closes; a tap outside the card does nothing.
#include <functional>
#include <memory>
#include <string>

#include "kit/OverlayView.h"

class ServiceLinkQQView : public OverlayView {
public:
    static std::shared_ptr<ServiceLinkQQView> create(ui::Rect frame);
    explicit ServiceLinkQQView(ui::Rect frame) : OverlayView(frame) {}

    std::function<void()> linkClick;
    void link();

private:
    void initSubview();
};
