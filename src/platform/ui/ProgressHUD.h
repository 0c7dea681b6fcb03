#pragma once
// The app's one progress indicator. A second show replaces the text; any dismiss hides it.
#include <string>

namespace ui {

class ProgressHUD {
public:
    static void show(const std::string& status);
    static void showSuccess(const std::string& status);
    static void showError(const std::string& status);
    static void dismiss();
    static void dismissAfter(double seconds);
    static bool isVisible();
    static std::string status();
};

}  // namespace ui
