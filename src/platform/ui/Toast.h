#pragma once
// The app's one transient message: a black box at two thirds of the screen height that fades over 3 s.
#include <string>

namespace ui {

class Toast {
public:
    static void show(const std::string& text);
};

}  // namespace ui
