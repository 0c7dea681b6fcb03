#pragma once
// The claim gate: a signed-in user without a bound mobile is told to bind one first and may go to the
// binding screen. It sends nothing and reads no user data; the caller decides when to show it and
// what binding means for it.
#include <functional>
#include <memory>

#include "kit/OverlayView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"

class MobGetGiftTipView : public OverlayView {
public:
    // -initWithFrame: over the given frame (the bounds of the view it covers; the caller adds it there).
    static std::shared_ptr<MobGetGiftTipView> create(ui::Rect frame);
    explicit MobGetGiftTipView(ui::Rect frame) : OverlayView(frame) {}
    // The gate over the whole of `host`, its "前往绑定" pushing the mobile binding (flag "1") on
    // `screen`'s stack; the screen is held weakly.
    static std::shared_ptr<MobGetGiftTipView> showOver(ui::View& host, const std::shared_ptr<ui::ViewController>& screen);

    // Callers may change both texts before the gate shows; the layout stays.
    std::shared_ptr<ui::Label> titleLabel;
    std::shared_ptr<ui::Label> tipLab;
    std::function<void()> bindClick;
    void setBindClick(std::function<void()> click) { bindClick = std::move(click); }

    // "前往绑定": the gate goes first, then the callback runs.
    void to_bondMob();

private:
    void initSubview();
};
