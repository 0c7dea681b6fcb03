#include "platform/ui/ProgressHUD.h"

#include "platform/foundation/MainLoop.h"

namespace ui {

// Placeholder until the view toolkit draws it: the state only.
namespace {
bool visible = false;
std::string text;
foundation::MainLoop::TimerId pendingDismiss = 0;
}  // namespace

void ProgressHUD::show(const std::string& status) {
    foundation::MainLoop::main().cancel(pendingDismiss);
    visible = true;
    text = status;
}
void ProgressHUD::showSuccess(const std::string& status) { show(status); dismissAfter(1.5); }
void ProgressHUD::showError(const std::string& status) { show(status); dismissAfter(1.5); }
void ProgressHUD::dismiss() {
    foundation::MainLoop::main().cancel(pendingDismiss);
    visible = false;
    text.clear();
}
void ProgressHUD::dismissAfter(double seconds) {
    pendingDismiss = foundation::MainLoop::main().after(seconds, [] { dismiss(); });
}
bool ProgressHUD::isVisible() { return visible; }
std::string ProgressHUD::status() { return text; }

}  // namespace ui
