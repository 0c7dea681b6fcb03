/*
 * Holds one visible flag and tells the app when it flips. show and hide do nothing when the state
 * already fits; otherwise they set the flag and call announce, which posts will-change-frame and
 * then will-show or will-hide at once, and the matching did- notification through the main loop
 * after the animation time.
 */
#include "platform/ui/Keyboard.h"

#include "platform/foundation/MainLoop.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Screen.h"

namespace ui {

Keyboard& Keyboard::shared() {
    static Keyboard k;
    return k;
}

Rect Keyboard::shownFrame() const {
    double h = Screen::profile().keyboardHeight + Screen::bottomInset();
    return {0, Screen::height() - h, Screen::width(), h};
}
Rect Keyboard::hiddenFrame() const {
    Rect r = shownFrame();
    r.origin.y = Screen::height();
    return r;
}
Rect Keyboard::frame() const { return visible_ ? shownFrame() : hiddenFrame(); }

void Keyboard::show() {
    if (visible_) return;
    // Set before announcing, so an observer that asks for frame() gets the new place.
    visible_ = true;
    announce(true);
}

void Keyboard::hide() {
    if (!visible_) return;
    visible_ = false;
    announce(false);
}

void Keyboard::announce(bool showing) {
    auto rect = [](const Rect& r) { return Json::array({r.x(), r.y(), r.width(), r.height()}); };
    Json info = {{"frameBegin", rect(showing ? hiddenFrame() : shownFrame())},
                 {"frameEnd", rect(showing ? shownFrame() : hiddenFrame())},
                 {"duration", animationDuration},
                 {"curve", animationCurve}};
    auto& nc = foundation::NotificationCenter::defaultCenter();
    nc.post(willChangeFrameNotification, nullptr, info);
    nc.post(showing ? willShowNotification : willHideNotification, nullptr, info);
    const char* did = showing ? didShowNotification : didHideNotification;
    // did and info are captured by value because announce has returned by the time this runs.
    foundation::MainLoop::main().after(animationDuration, [did, info] {
        foundation::NotificationCenter::defaultCenter().post(did, nullptr, info);
    });
}

}  // namespace ui
