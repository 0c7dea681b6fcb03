#pragma once
// A spinning wheel while something loads (the drawing turns it by the loop's clock).
#include "platform/ui/View.h"

namespace ui {

class ActivityIndicatorView : public View {
public:
    explicit ActivityIndicatorView(Rect frame = {0, 0, 37, 37}) : View(frame) { setUserInteractionEnabled(false); }
    bool isAnimating() const { return animating_; }
    void startAnimating() { animating_ = true; setHidden(false); }
    void stopAnimating() { animating_ = false; if (hidesWhenStopped) setHidden(true); }
    Color color = Color::white();
    bool hidesWhenStopped = true;

private:
    bool animating_ = false;
};

}  // namespace ui
