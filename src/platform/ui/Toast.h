#pragma once
// The app's one transient message: a black box at two thirds of the screen height (above the keyboard
// while it shows) that fades over 3 s and is then removed. Toasts are not queued; several in a row
// lie on top of each other.
#include <string>

#include "platform/ui/Geometry.h"

namespace ui {

class Toast {
public:
    static constexpr double duration = 3.0;
    // On the key window, above everything on it (headless without a window: a console line).
    static void show(const std::string& text);
    // The box for a text measured as `text` on a screen of `screen` size.
    static Rect boxFrame(Size text, Size screen);
};

}  // namespace ui
