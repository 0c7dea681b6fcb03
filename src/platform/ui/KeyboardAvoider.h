#pragma once
// Keeps the focused text input above the keyboard: while the keyboard shows, the window's top view
// that holds the input moves up just enough (with a 10-point gap, and the toolbar when it is on);
// when the keyboard goes, it moves back. Screens switch it off and on (enabled, toolbar, text views).
// A box that must come up whole (an alert or a pop-up's card, whose buttons lie under its field) is
// registered with keepWhole: while it holds the focused input, that box alone moves, so all of it lies
// above the keyboard.
#include <memory>
#include <vector>

#include "platform/ui/View.h"

namespace ui {

class KeyboardAvoider {
public:
    static KeyboardAvoider& shared();

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool e);
    // The bar with "完成" over the keyboard, which ends editing.
    bool enableAutoToolbar() const { return toolbar_; }
    void setEnableAutoToolbar(bool t);
    // Whether multi-line text views are moved too (screens with their own input bars turn it off).
    bool adjustsTextViews() const { return adjustTextViews_; }
    void setAdjustsTextViews(bool a) { adjustTextViews_ = a; }
    bool fixesTextViewClipping() const { return fixClip_; }
    void setFixesTextViewClipping(bool f) { fixClip_ = f; }
    double distanceFromField() const { return distance_; }
    void setDistanceFromField(double d) { distance_ = d; }

    // While it holds the focused input, the box is lifted as one, as far as its field stays below the
    // status bar.
    void keepWhole(const std::shared_ptr<View>& box);
    // The highest y the keyboard and the "完成" bar cover; the screen's height while the keyboard is down.
    // Whatever must be seen while typing (toasts) is placed above it.
    double coveredTop() const;

    // Called (through the loop) when the focus or the keyboard changes; moves or restores.
    void update();
    // Text inputs call this when they gain or lose the focus.
    void scheduleUpdate();
    // Tests: back to the defaults, nothing moved.
    void reset();

    static constexpr double toolbarHeight = 44;
    const std::shared_ptr<View>& toolbarView() const { return toolbarView_; }

private:
    KeyboardAvoider() = default;
    void restore();
    void showToolbar(bool show);
    std::shared_ptr<View> wholeBoxOf(const View& field);

    bool enabled_ = true;
    bool toolbar_ = true;
    bool adjustTextViews_ = true;
    bool fixClip_ = true;
    double distance_ = 10;
    bool scheduled_ = false;
    std::weak_ptr<View> moved_;
    double originalY_ = 0;
    double shift_ = 0;
    std::shared_ptr<View> toolbarView_;
    std::vector<std::weak_ptr<View>> wholeBoxes_;
};

}  // namespace ui
