#pragma once
// The simulated on-screen keyboard. It shows while a responder that takes text is first responder
// and announces every change like the phone: will-show / did-show, will-hide / did-hide and
// will-change-frame, with the end and begin frames (screen coordinates), duration and curve.
#include <string>

#include "platform/ui/Geometry.h"

namespace ui {

class Keyboard {
public:
    static constexpr const char* willShowNotification = "KeyboardWillShow";
    static constexpr const char* didShowNotification = "KeyboardDidShow";
    static constexpr const char* willHideNotification = "KeyboardWillHide";
    static constexpr const char* didHideNotification = "KeyboardDidHide";
    static constexpr const char* willChangeFrameNotification = "KeyboardWillChangeFrame";
    // userInfo keys: "frameBegin" and "frameEnd" as [x, y, w, h], "duration" (s), "curve" (7).
    static constexpr double animationDuration = 0.25;
    static constexpr int animationCurve = 7;

    static Keyboard& shared();

    bool isVisible() const { return visible_; }
    // Where the keyboard is: below the screen while hidden.
    Rect frame() const;
    Rect shownFrame() const;
    Rect hiddenFrame() const;

    void show();
    void hide();
    // Tests: hidden, without notifications.
    void reset() { visible_ = false; }

private:
    void announce(bool showing);
    bool visible_ = false;
};

}  // namespace ui
