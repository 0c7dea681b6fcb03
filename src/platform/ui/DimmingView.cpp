#include "platform/ui/DimmingView.h"

namespace ui {

DimmingView::DimmingView(Rect frame, double dim) : View(frame) { setBackgroundColor(Color::black(dim)); }

std::shared_ptr<DimmingView> DimmingView::show(const std::shared_ptr<View>& over, double dim,
                                               std::function<void()> onTap) {
    auto v = std::make_shared<DimmingView>(over ? over->bounds() : Rect{}, dim);
    v->onTap = std::move(onTap);
    if (over) over->addSubview(v);
    return v;
}

void DimmingView::touchesEnded(const Touch& t) {
    if (!bounds().contains(t.locationIn(this))) return;
    if (onTap) {
        auto keep = sharedView();
        auto f = onTap;
        f();
    }
}

}  // namespace ui
