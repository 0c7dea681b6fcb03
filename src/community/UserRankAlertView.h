#pragma once
// The pop-up explaining the four ranking boards: a card over the current screen with the "排行榜"
// strip, a motto and one section per board (a heading and its rich text), closed by "我知道了" only.
#include <memory>
#include <vector>

#include "kit/OverlayView.h"
#include "platform/ui/RichLabel.h"

class UserRankAlertView : public OverlayView {
public:
    static std::shared_ptr<UserRankAlertView> create(ui::Rect frame);
    explicit UserRankAlertView(ui::Rect frame) : OverlayView(frame) {}

    // The sections' texts in page order.
    std::vector<std::shared_ptr<ui::RichLabel>> texts;
};
