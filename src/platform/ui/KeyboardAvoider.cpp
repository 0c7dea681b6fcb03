/*
 * Lifts one view at a time so the focused text input clears the keyboard. scheduleUpdate folds
 * requests into one update on the main loop; update sets the toolbar, picks the view to move and
 * works out the lift, and restore puts the view back. moved_, originalY_ and shift_ belong
 * together: they say which view is lifted, where it stood and how far it has gone up.
 */
#include "platform/ui/KeyboardAvoider.h"

#include <algorithm>

#include "platform/foundation/MainLoop.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Responder.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"

namespace ui {

KeyboardAvoider& KeyboardAvoider::shared() {
    static KeyboardAvoider k;
    return k;
}

void KeyboardAvoider::setEnabled(bool e) {
    enabled_ = e;
    if (!e) restore();
    scheduleUpdate();
}

void KeyboardAvoider::setEnableAutoToolbar(bool t) {
    toolbar_ = t;
    scheduleUpdate();
}

void KeyboardAvoider::reset() {
    restore();
    showToolbar(false);
    toolbarView_.reset();
    enabled_ = toolbar_ = adjustTextViews_ = fixClip_ = true;
    distance_ = 10;
    // An update already posted finds this false and does nothing, unless a new one is scheduled
    // first.
    scheduled_ = false;
    wholeBoxes_.clear();
}

void KeyboardAvoider::keepWhole(const std::shared_ptr<View>& box) {
    // Boxes are held weakly, so callers need not unregister them; dead ones are swept here and in
    // wholeBoxOf.
    std::erase_if(wholeBoxes_, [](const std::weak_ptr<View>& w) { return w.expired(); });
    if (box) wholeBoxes_.push_back(box);
}

std::shared_ptr<View> KeyboardAvoider::wholeBoxOf(const View& field) {
    std::erase_if(wholeBoxes_, [](const std::weak_ptr<View>& w) { return w.expired(); });
    // Starts at the field's superview and climbs, so the innermost registered box wins.
    for (auto v = field.superview(); v; v = v->superview())
        for (const auto& w : wholeBoxes_)
            if (w.lock() == v) return v;
    return nullptr;
}

double KeyboardAvoider::coveredTop() const {
    Keyboard& kb = Keyboard::shared();
    if (!kb.isVisible()) return Screen::height();
    // The bar counts only while it is attached and not hidden: with the keyboard's top at 500 the
    // result is 456 with it, 500 without.
    const bool bar = toolbarView_ && toolbarView_->superview() && !toolbarView_->isHidden();
    return kb.frame().y() - (bar ? toolbarHeight : 0);
}

void KeyboardAvoider::scheduleUpdate() {
    if (scheduled_) return;
    scheduled_ = true;
    // After the responder change has shown or hidden the keyboard.
    foundation::MainLoop::main().post([] {
        auto& k = KeyboardAvoider::shared();
        if (!k.scheduled_) return;
        k.scheduled_ = false;
        k.update();
    });
}

void KeyboardAvoider::restore() {
    if (auto v = moved_.lock()) {
        Rect f = v->frame();
        f.origin.y = originalY_;
        Animation::animate(Keyboard::animationDuration, [&] { v->setFrame(f); });
    }
    moved_.reset();
    shift_ = 0;
}

void KeyboardAvoider::showToolbar(bool show) {
    if (!show) {
        if (toolbarView_) toolbarView_->removeFromSuperview();
        return;
    }
    auto r = Responder::firstResponder();
    auto* field = dynamic_cast<View*>(r.get());
    Window* window = field ? field->window() : nullptr;
    if (!window) return;
    if (!toolbarView_) {
        toolbarView_ = std::make_shared<View>();
        toolbarView_->setBackgroundColor(Color::fromHex(0xF7F7F7));
        auto done = std::make_shared<Button>();
        done->setTitle("完成");
        done->setTitleColor(Color::fromHex(0x007AFF));
        done->setFrame({0, 0, 60, toolbarHeight});
        done->setTag(1);
        // The keyboard's bar is not one of the app's buttons: every tap ends the editing, however soon.
        done->setTimeInterval(-1);
        done->addAction(TouchUpInside, [](Control&) {
            if (auto fr = Responder::firstResponder()) fr->resignFirstResponder();
        });
        toolbarView_->addSubview(done);
    }
    Rect kb = Keyboard::shared().frame();
    toolbarView_->setFrame({0, kb.y() - toolbarHeight, kb.width(), toolbarHeight});
    if (auto done = toolbarView_->viewWithTag(1)) done->setFrame({kb.width() - 60, 0, 60, toolbarHeight});
    if (toolbarView_->superview().get() != window) window->addSubview(toolbarView_);
    else window->bringSubviewToFront(toolbarView_);
}

void KeyboardAvoider::update() {
    auto r = Responder::firstResponder();
    auto* field = dynamic_cast<View*>(r.get());
    bool isText = dynamic_cast<TextField*>(field) || (dynamic_cast<TextView*>(field) && adjustTextViews_);
    bool active = enabled_ && field && isText && Keyboard::shared().isVisible() && field->window();
    showToolbar(active && toolbar_);
    if (!active) {
        restore();
        return;
    }
    // A box kept whole moves by itself; otherwise the window's direct subview that holds the field.
    std::shared_ptr<View> box = wholeBoxOf(*field);
    std::shared_ptr<View> top = box;
    if (!top) {
        top = field->sharedView();
        while (top->superview() && !dynamic_cast<Window*>(top->superview().get())) top = top->superview();
        if (!top->superview()) return;
    }
    // The focus went to another view: the old one goes back before originalY_ is overwritten
    // below.
    if (auto old = moved_.lock(); old && old != top) restore();
    // The starting y is read only while nothing is moved; reading it from a lifted view would make
    // the lift permanent.
    if (!moved_.lock()) {
        originalY_ = top->frame().y();
        shift_ = 0;
    }
    // Where the field (or the box) would be with the moved view at its own place.
    Rect inWindow = field->convertRectTo(field->bounds(), nullptr);
    double limit = Keyboard::shared().frame().y() - (toolbar_ ? toolbarHeight : 0) - distance_;
    // inWindow is measured already lifted, so adding shift_ gives the unlifted place. With the
    // keyboard's top at 500, the toolbar on and a gap of 10, limit is 500 - 44 - 10 = 446; a field
    // ending at 480 needs 34, and the next pass, seeing 446 + 34, gets 34 again.
    double need = std::max(0.0, inWindow.maxY() + shift_ - limit);
    // Never push the field's top above the status bar.
    need = std::min(need, std::max(0.0, inWindow.minY() + shift_ - 20));
    if (box) {
        // The whole box above the keyboard, its buttons included; a box too tall for the room left
        // goes up as far as its field stays below the status bar.
        Rect b = box->convertRectTo(box->bounds(), nullptr);
        // Continuing that example, a box ending at 560 asks for 114, and gets it if its field has
        // at least 114 points of room under the status bar.
        double whole = std::max(0.0, b.maxY() + shift_ - limit);
        double room = std::max(0.0, inWindow.minY() + shift_ - Screen::statusBarHeight());
        need = std::max(need, std::min(whole, room));
    }
    // The moved_ check lets a first pass through even when need is 0, so the view is recorded
    // together with its starting y.
    if (need == shift_ && moved_.lock()) return;
    shift_ = need;
    moved_ = top;
    Rect f = top->frame();
    // Counted from originalY_, not from the current y, so repeated updates do not pile up.
    f.origin.y = originalY_ - shift_;
    Animation::animate(Keyboard::animationDuration, [&] { top->setFrame(f); });
}

}  // namespace ui
