#pragma once
// A dimmed overlay over a given view: black at a given alpha (the colour's alpha, so what is put on
// it is not dimmed), taking touches; a tap on the overlay itself runs onTap. Every pop-up lies on one
// (alerts, sheets, the kit's overlays), so when it comes over a focused text input, that input stops
// editing first, as on the phone: the keyboard never stays over the pop-up's buttons.
#include <functional>
#include <memory>

#include "platform/ui/View.h"

namespace ui {

class DimmingView : public View {
public:
    explicit DimmingView(Rect frame = {}, double dim = 0.4);
    // Adds an overlay over the whole of `over`, on top of its subviews.
    static std::shared_ptr<DimmingView> show(const std::shared_ptr<View>& over, double dim,
                                             std::function<void()> onTap = {});
    std::function<void()> onTap;
    void touchesEnded(const Touch& t) override;
    void touchesBegan(const Touch&) override {}
    void touchesMoved(const Touch&) override {}
    void touchesCancelled(const Touch&) override {}
    void didMoveToWindow() override;
};

}  // namespace ui
