#pragma once
// A view that turns touches into events (touch down, up inside, value changed, editing...) and sends
// each event's actions in the order they were added.
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/View.h"

namespace ui {

enum ControlEvent : unsigned {
    TouchDown = 1u << 0,
    TouchDragInside = 1u << 2,
    TouchDragOutside = 1u << 3,
    TouchUpInside = 1u << 6,
    TouchUpOutside = 1u << 7,
    TouchCancel = 1u << 8,
    ValueChanged = 1u << 12,
    EditingDidBegin = 1u << 16,
    EditingChanged = 1u << 17,
    EditingDidEnd = 1u << 18,
    EditingDidEndOnExit = 1u << 19,
};

enum ControlState : unsigned { StateNormal = 0, StateHighlighted = 1, StateDisabled = 2, StateSelected = 4 };

class Control : public View {
public:
    using Action = std::function<void(Control&)>;

    explicit Control(Rect frame = {}) : View(frame) {}

    // Several actions per event run in the order added.
    void addAction(unsigned events, Action action);
    // A member function of a target held weakly: `btn->addTarget(self, &LoginVC::login, TouchUpInside)`.
    template <class T>
    void addTarget(const std::shared_ptr<T>& target, void (T::*method)(), unsigned events) {
        std::weak_ptr<T> weak = target;
        addAction(events, [weak, method](Control&) {
            if (auto t = weak.lock()) ((*t).*method)();
        });
    }
    void removeActions(unsigned events);
    bool hasActions(unsigned events) const;

    // Sends every action registered for the event, each through sendAction().
    void sendActions(ControlEvent event);

    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool e) { enabled_ = e; }
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool s) { selected_ = s; }
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool h) { highlighted_ = h; }
    unsigned state() const;

    void touchesBegan(const Touch& t) override;
    void touchesMoved(const Touch& t) override;
    void touchesEnded(const Touch& t) override;
    void touchesCancelled(const Touch& t) override;
    bool allowsAncestorGesture(const GestureRecognizer& g) const override;

protected:
    // One action of one event; buttons throttle here.
    virtual void sendAction(const Action& action, ControlEvent event);
    bool isTouchInside(const Touch& t) const;

private:
    struct Entry {
        unsigned events;
        Action action;
    };
    std::vector<Entry> actions_;
    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
    bool tracking_ = false;
};

}  // namespace ui
