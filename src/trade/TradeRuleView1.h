#pragma once
// The seller rules over a new listing's form: the rules picture, "我已阅读" and "我已知晓", which
// closes the overlay only once the rules are ticked as read.
#include <memory>

#include "kit/OverlayView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"

class TradeRuleView1 : public OverlayView {
public:
    // Over the host's bounds, added on top of it.
    static std::shared_ptr<TradeRuleView1> showOver(const std::shared_ptr<ui::View>& host);
    explicit TradeRuleView1(ui::Rect frame) : OverlayView(frame) {}

    std::shared_ptr<ui::Button> tickBtn;
    std::shared_ptr<ui::ImageView> tickImg;
    std::shared_ptr<ui::Button> knowBtn;

    void tickSellRule();
    void knowClick();

private:
    void fill();
};
