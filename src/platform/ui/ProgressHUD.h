#pragma once
// The app's one progress indicator: a dark box in the middle of the key window with a spinner (or a
// success or error mark) and a status text. A second show replaces the text; any dismiss hides it.
// Touches pass through to the screen below.
#include <string>

namespace ui {

class ProgressHUD {
public:
    static void show(const std::string& status);
    // A mark and the text, then dismissed after 1.5 s.
    static void showSuccess(const std::string& status);
    static void showError(const std::string& status);
    static void dismiss();
    static void dismissAfter(double seconds);
    static bool isVisible();
    static std::string status();
};

}  // namespace ui
