#pragma once
// "温馨提示": which games cannot be sold from, on a card over the navigation container; only
// "我知道了" closes it.
#include <memory>

#include "kit/OverlayView.h"

namespace ui {
class ViewController;
}

class TradeChooseGameTipView : public OverlayView {
public:
    static std::shared_ptr<TradeChooseGameTipView> create(ui::Rect frame);
    explicit TradeChooseGameTipView(ui::Rect frame) : OverlayView(frame) {}

    static std::shared_ptr<TradeChooseGameTipView> showOver(ui::ViewController& screen);
};
