/*
 * The overlay draws itself as translucent black and runs onTap when a touch ends within its
 * bounds. On entering a window it looks up the first responder and makes it resign if it is a text
 * input in the same window that liesBehind() places underneath. Inputs inside the overlay or in
 * front of it keep the focus.
 */
#include "platform/ui/DimmingView.h"

#include <cstddef>
#include <vector>

#include "platform/ui/Responder.h"
#include "platform/ui/Window.h"

namespace ui {

namespace {
// Whether `v` is drawn under `over` (not inside it): their branches' order in the nearest common ancestor.
bool liesBehind(const View& v, const View& over) {
    std::vector<const View*> a, b;
    for (const View* p = &v; p; p = p->superview().get()) a.push_back(p);
    for (const View* p = &over; p; p = p->superview().get()) b.push_back(p);
    // Walk down from the root while both chains agree.
    auto ia = a.rbegin(), ib = b.rbegin();
    // Different roots mean the views share no tree, so there is no drawing order to compare.
    if (ia == a.rend() || ib == b.rend() || *ia != *ib) return false;
    while (ia + 1 != a.rend() && ib + 1 != b.rend() && *(ia + 1) == *(ib + 1)) ++ia, ++ib;
    if (ia + 1 == a.rend() || ib + 1 == b.rend()) return false;  // one holds the other
    const auto& subs = (*ia)->subviews();
    std::ptrdiff_t ka = -1, kb = -1;
    for (std::size_t i = 0; i < subs.size(); ++i) {
        if (subs[i].get() == *(ia + 1)) ka = std::ptrdiff_t(i);
        if (subs[i].get() == *(ib + 1)) kb = std::ptrdiff_t(i);
    }
    // Later subviews are drawn on top. For a parent holding a form and then the overlay, an input
    // in the form gives ka = 0 and kb = 1, so it lies behind.
    return ka >= 0 && kb >= 0 && ka < kb;
}
}  // namespace

DimmingView::DimmingView(Rect frame, double dim) : View(frame) { setBackgroundColor(Color::black(dim)); }

std::shared_ptr<DimmingView> DimmingView::show(const std::shared_ptr<View>& over, double dim,
                                               std::function<void()> onTap) {
    // bounds(), not frame(), because the overlay is placed in the coordinates of `over`. If `over`
    // is null, an empty overlay is returned without a parent.
    auto v = std::make_shared<DimmingView>(over ? over->bounds() : Rect{}, dim);
    v->onTap = std::move(onTap);
    if (over) over->addSubview(v);
    return v;
}

void DimmingView::touchesEnded(const Touch& t) {
    if (!bounds().contains(t.locationIn(this))) return;
    if (onTap) {
        // The handler may remove the overlay or assign a new onTap, so both the view and the
        // function are held until the call returns.
        auto keep = sharedView();
        auto f = onTap;
        f();
    }
}

void DimmingView::didMoveToWindow() {
    if (!window()) return;
    auto first = Responder::firstResponder();
    auto* input = dynamic_cast<View*>(first.get());
    if (!input || !input->takesTextInput() || input->window() != window()) return;
    if (liesBehind(*input, *this)) first->resignFirstResponder();
}

}  // namespace ui
