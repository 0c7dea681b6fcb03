/*
 * Declares a rebate section that reports to its delegate when its height changes or the user
 * applies.
 */
#pragma once
// The charge rebate of a game ("充值返利"), read from its HTML, with "申请返利".
#include <memory>
#include <string>

#include "game/WelfareTextSection.h"

// The empty bodies let a receiver override just the events it needs.
class RebateViewDelegate {
public:
    virtual ~RebateViewDelegate() = default;
    virtual void showMoreRebate(double height, const std::string& name) { (void)height; (void)name; }
    virtual void rebateView_toApply() {}
};

class RebateView : public WelfareTextSection {
public:
    // -initWithFrame:gameModel:
    static std::shared_ptr<RebateView> create(ui::Rect frame, std::shared_ptr<GameModel> game);
    // Sets up the base only; create also stores the game and builds the content.
    explicit RebateView(ui::Rect frame) : WelfareTextSection(frame) {}

    // Held weakly, so the view does not keep its receiver alive.
    std::weak_ptr<RebateViewDelegate> delegate;
    void setDelegate(std::weak_ptr<RebateViewDelegate> d) { delegate = std::move(d); }

    void toApply();

protected:
    void report(double change) override;
};
