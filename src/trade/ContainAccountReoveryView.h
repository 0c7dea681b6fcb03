#pragma once
// The recycle confirmation over the whole navigation container: the two warnings, "取消" (closes)
// and "我要回收" (runs contanRecovery and stays; the screen removes it after a success). Taps on
// the dimmed area do nothing.
#include <functional>
#include <memory>

#include "kit/OverlayView.h"

class ContainAccountReoveryView : public OverlayView {
public:
    static std::shared_ptr<ContainAccountReoveryView> create(ui::Rect frame);
    explicit ContainAccountReoveryView(ui::Rect frame) : OverlayView(frame) {}

    std::function<void()> contanRecovery;
    void setContanRecovery(std::function<void()> run) { contanRecovery = std::move(run); }

    void to_bondMob();

private:
    void initSubview();
};
