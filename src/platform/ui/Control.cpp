/*
 * A touch passes from began to moved to ended or cancelled, and tracking_ ties these together: it
 * is set only when an enabled control is touched, and the later handlers do nothing without it.
 * Each handler updates the highlight first and then calls sendActions(), which hands the matching
 * actions one by one to the overridable sendAction().
 */
#include "platform/ui/Control.h"

#include <algorithm>

#include "platform/ui/TapGestureRecognizer.h"

namespace ui {

void Control::addAction(unsigned events, Action action) { actions_.push_back({events, std::move(action)}); }

void Control::removeActions(unsigned events) {
    // Only the given bits are cleared, so an action added for TouchDown | TouchUpInside still runs
    // on TouchDown after TouchUpInside is removed. An entry goes once it has no events left.
    for (auto& e : actions_) e.events &= ~events;
    actions_.erase(std::remove_if(actions_.begin(), actions_.end(), [](const Entry& e) { return e.events == 0; }),
                   actions_.end());
}

bool Control::hasActions(unsigned events) const {
    return std::any_of(actions_.begin(), actions_.end(), [events](const Entry& e) { return e.events & events; });
}

void Control::sendActions(ControlEvent event) {
    auto self = sharedView();  // an action may remove the control
    // Matching actions are copied first because one may call addAction() or removeActions(), which
    // would invalidate the iteration over actions_. Such changes count from the next event.
    std::vector<Action> todo;
    for (auto& e : actions_)
        if (e.events & event) todo.push_back(e.action);
    for (auto& a : todo) sendAction(a, event);
}

void Control::sendAction(const Action& action, ControlEvent) {
    if (action) action(*this);
}

unsigned Control::state() const {
    unsigned s = StateNormal;
    if (highlighted_) s |= StateHighlighted;
    if (!enabled_) s |= StateDisabled;
    if (selected_) s |= StateSelected;
    return s;
}

bool Control::isTouchInside(const Touch& t) const {
    // The phone keeps a touch "inside" up to 70 points beyond the edges.
    return bounds().insetBy(-70, -70).contains(t.locationIn(this));
}

void Control::touchesBegan(const Touch&) {
    if (!enabled_) return;
    tracking_ = true;
    setHighlighted(true);
    sendActions(TouchDown);
}

void Control::touchesMoved(const Touch& t) {
    if (!tracking_) return;
    bool inside = isTouchInside(t);
    setHighlighted(inside);
    sendActions(inside ? TouchDragInside : TouchDragOutside);
}

void Control::touchesEnded(const Touch& t) {
    if (!tracking_) return;
    tracking_ = false;
    // The highlight is dropped before the actions run, so an action that reads state() sees the
    // control released.
    setHighlighted(false);
    sendActions(isTouchInside(t) ? TouchUpInside : TouchUpOutside);
}

void Control::touchesCancelled(const Touch&) {
    if (!tracking_) return;
    tracking_ = false;
    setHighlighted(false);
    sendActions(TouchCancel);
}

bool Control::allowsAncestorGesture(const GestureRecognizer& g) const {
    // A control's own tap wins over a single-tap recogniser of a view around it.
    return dynamic_cast<const TapGestureRecognizer*>(&g) == nullptr || !hasActions(TouchUpInside);
}

}  // namespace ui
