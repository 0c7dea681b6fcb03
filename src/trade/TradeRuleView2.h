#pragma once
// The buyer's rules over the buy screen's navigation container (its back button included): the rules
// picture and "我已阅读", which arms "我记住了"; only "我记住了" removes it. The purchase does not
// depend on it.
#include <memory>

#include "kit/OverlayView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"

class TradeRuleView2 : public OverlayView {
public:
    static std::shared_ptr<TradeRuleView2> create(ui::Rect frame);
    explicit TradeRuleView2(ui::Rect frame) : OverlayView(frame) {}

    std::shared_ptr<ui::Button> tickBtn;
    std::shared_ptr<ui::ImageView> tickImg;
    std::shared_ptr<ui::Button> knowBtn;
    bool ticked = false;

    void tickSellRule();
    void knowClick();
};
