/*
 * Keeps one process-wide overlay whose views are built on first use and reused afterwards. Each
 * show call goes through present(), which drops the pending dismissal, records the state, and lays
 * out and raises the overlay if there is a key window. Success and error messages then start a
 * timer that leads to dismiss(), while progress stays until it is dismissed or replaced. All of
 * this works on the same unlocked state and the main loop's timers.
 */
#include "platform/ui/ProgressHUD.h"

#include <algorithm>
#include <memory>

#include "platform/foundation/MainLoop.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"

namespace ui {

namespace {

struct Hud {
    std::shared_ptr<View> overlay;  // the whole window, touches pass through
    std::shared_ptr<View> box;
    std::shared_ptr<ActivityIndicatorView> spinner;
    std::shared_ptr<Label> mark;
    std::shared_ptr<Label> text;
    bool visible = false;
    std::string status;
    // The timer that will hide the overlay; starts as 0, before any has been set.
    foundation::MainLoop::TimerId pendingDismiss = 0;
};

Hud& hud() {
    static Hud h;
    return h;
}

enum class Kind { Progress, Success, Error };

void build() {
    Hud& h = hud();
    // The overlay is created first and never reset, so its presence means that all the other views
    // exist too.
    if (h.overlay) return;
    h.overlay = std::make_shared<View>();
    h.overlay->setUserInteractionEnabled(false);
    h.overlay->setIdentifier("progressHUD");
    h.box = std::make_shared<View>();
    h.box->setBackgroundColor(Color::black(0.8));
    h.box->setCornerRadius(14);
    h.spinner = std::make_shared<ActivityIndicatorView>();
    h.mark = std::make_shared<Label>();
    h.mark->setFont(Font::boldSystem(28));
    h.mark->setTextColor(Color::white());
    h.mark->setTextAlignment(TextAlignment::Center);
    h.text = std::make_shared<Label>();
    h.text->setFont(Font::system(15));
    h.text->setTextColor(Color::white());
    h.text->setTextAlignment(TextAlignment::Center);
    h.text->setNumberOfLines(0);
    h.overlay->addSubview(h.box);
    h.box->addSubview(h.spinner);
    h.box->addSubview(h.mark);
    h.box->addSubview(h.text);
}

void present(const std::string& status, Kind kind) {
    build();
    Hud& h = hud();
    // Without this, the 1.5 second timer of an earlier success message would also hide a progress
    // display shown one second later.
    foundation::MainLoop::main().cancel(h.pendingDismiss);
    h.visible = true;
    h.status = status;
    auto window = Application::shared().keyWindow();
    if (!window) return;  // headless without a window: the state only
    h.overlay->setFrame(window->bounds());
    window->addSubview(h.overlay);  // to the front, also over screens presented since
    h.text->setText(status);
    Size ts = status.empty() ? Size{0, 0} : h.text->sizeThatFits({200, 0});
    // The box grows with the text but stays at least 100 by 100. Text of 90 by 18 gives a width of
    // 122 and a height of 20 + 37 + 12 + 18 + 20 = 107; without text the height would be 77 and is
    // raised to 100.
    double w = std::max(100.0, ts.width + 32), top = 20, iconH = 37;
    double hgt = top + iconH + (ts.height > 0 ? 12 + ts.height : 0) + 20;
    hgt = std::max(hgt, 100.0);
    Rect b = window->bounds();
    h.box->setFrame({(b.width() - w) / 2, (b.height() - hgt) / 2, w, hgt});
    h.spinner->setFrame({(w - iconH) / 2, top, iconH, iconH});
    // The mark shares the spinner's square, so the kind below decides which of the two is seen.
    h.mark->setFrame({(w - iconH) / 2, top, iconH, iconH});
    h.text->setFrame({(w - ts.width) / 2, top + iconH + 12, ts.width, ts.height});
    if (kind == Kind::Progress) {
        h.spinner->startAnimating();
        h.mark->setHidden(true);
    } else {
        h.spinner->stopAnimating();
        h.mark->setHidden(false);
        h.mark->setText(kind == Kind::Success ? "✓" : "✕");
    }
}

}  // namespace

void ProgressHUD::show(const std::string& status) { present(status, Kind::Progress); }

void ProgressHUD::showSuccess(const std::string& status) {
    present(status, Kind::Success);
    // Must follow present(), which cancels the pending timer and would remove this one.
    dismissAfter(1.5);
}

void ProgressHUD::showError(const std::string& status) {
    present(status, Kind::Error);
    dismissAfter(1.5);
}

// Can be called at any time, even before anything was shown, when there is no overlay to remove.
// The views are kept for the next display.
void ProgressHUD::dismiss() {
    Hud& h = hud();
    foundation::MainLoop::main().cancel(h.pendingDismiss);
    h.visible = false;
    h.status.clear();
    if (h.overlay) {
        h.spinner->stopAnimating();
        h.overlay->removeFromSuperview();
    }
}

void ProgressHUD::dismissAfter(double seconds) {
    Hud& h = hud();
    // One timer at most is pending: a new delay replaces the earlier one, whether it is shorter or
    // longer.
    foundation::MainLoop::main().cancel(h.pendingDismiss);
    h.pendingDismiss = foundation::MainLoop::main().after(seconds, [] { dismiss(); });
}

bool ProgressHUD::isVisible() { return hud().visible; }
std::string ProgressHUD::status() { return hud().status; }

}  // namespace ui
