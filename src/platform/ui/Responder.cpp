/*
 * Passes touches along the responder chain and keeps track of the one first responder. The holder
 * is a weak pointer shared by all responders, so being first does not keep an object alive. A
 * handover asks both sides before it changes anything, then tells the old one, then the new one,
 * and sets the keyboard last.
 */
#include "platform/ui/Responder.h"

#include "platform/ui/Keyboard.h"

namespace ui {

namespace {
std::weak_ptr<Responder>& current() {
    static std::weak_ptr<Responder> r;
    return r;
}
}  // namespace

Responder::~Responder() = default;

void Responder::touchesBegan(const Touch& t) {
    if (auto n = nextResponder()) n->touchesBegan(t);
}
void Responder::touchesMoved(const Touch& t) {
    if (auto n = nextResponder()) n->touchesMoved(t);
}
void Responder::touchesEnded(const Touch& t) {
    if (auto n = nextResponder()) n->touchesEnded(t);
}
void Responder::touchesCancelled(const Touch& t) {
    if (auto n = nextResponder()) n->touchesCancelled(t);
}

std::shared_ptr<Responder> Responder::firstResponder() { return current().lock(); }

bool Responder::isFirstResponder() const { return current().lock().get() == this; }

bool Responder::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder()) return false;
    if (auto old = current().lock()) {
        if (!old->canResignFirstResponder()) return false;
        // Cleared before the call, so didResignFirstResponder() already finds no first responder.
        current().reset();
        old->didResignFirstResponder();
    }
    current() = weak_from_this();
    didBecomeFirstResponder();
    if (takesTextInput())
        Keyboard::shared().show();
    else
        Keyboard::shared().hide();
    return true;
}

bool Responder::resignFirstResponder() {
    // Not being first counts as success and leaves the keyboard alone.
    if (!isFirstResponder()) return true;
    if (!canResignFirstResponder()) return false;
    current().reset();
    didResignFirstResponder();
    Keyboard::shared().hide();
    return true;
}

}  // namespace ui
