/*
 * Turns a stream of single-finger touches into calls on gesture recognisers and the touched view,
 * and keeps the root controller's view sized and told of its appearance. A Began touch opens a
 * session by hit-testing and collecting recognisers; later phases go to that same session wherever
 * the finger moves, until Ended or Cancelled closes it. Recognisers run before the view, and one
 * that wants to recognise calls back into arbitrate, which may fail its rivals and cancel the
 * view's touch. Phases that arrive with no session open are dropped.
 */
#include "platform/ui/Window.h"

#include "platform/ui/Application.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"

namespace ui {

std::shared_ptr<Window> Window::create(Rect frame) {
    auto w = std::make_shared<Window>(frame);
    Application::shared().addWindow(w);
    return w;
}

std::shared_ptr<Window> Window::create() { return create(Screen::bounds()); }

Window::Window(Rect frame) : View(frame) {}
Window::~Window() = default;

// Setting the same controller again does nothing. If the window isn't visible yet, the appearance
// call is left to makeKeyAndVisible.
void Window::setRootViewController(const std::shared_ptr<ViewController>& vc) {
    if (vc == root_) return;
    auto old = root_;
    if (old) old->view()->removeFromSuperview();
    root_ = vc;
    if (!vc) return;
    auto v = vc->view();
    v->setFrame(bounds());
    // Index 0 keeps the root view beneath subviews added straight to the window.
    insertSubview(v, 0);
    if (!isHidden() && Application::shared().isWindowVisible(this)) vc->appearAsRoot();
}

void Window::makeKeyWindow() { Application::shared().setKeyWindow(std::static_pointer_cast<Window>(sharedView())); }

void Window::makeKeyAndVisible() {
    setHidden(false);
    // Must be read before addWindow, so that a root already showing isn't told to appear a second
    // time.
    bool wasVisible = Application::shared().isWindowVisible(this);
    Application::shared().addWindow(std::static_pointer_cast<Window>(sharedView()));
    makeKeyWindow();
    if (!wasVisible && root_) root_->appearAsRoot();
}

bool Window::isKeyWindow() const { return Application::shared().keyWindow().get() == this; }

void Window::layoutSubviews() {
    // Asking an unloaded root for its view would load it in the middle of layout.
    if (!root_ || !root_->isViewLoaded()) return;
    // The root takes the window's size; its place is left alone: the keyboard avoider lifts it while
    // the keyboard is up, and any layout pass meanwhile (a countdown's title) must not drop it back.
    auto v = root_->view();
    // With the root lifted to y = -200 in a 390 by 844 window, the new frame is (0, -200, 390,
    // 844).
    const Rect f = v->frame();
    v->setFrame({f.x(), f.y(), bounds().width(), bounds().height()});
}

std::shared_ptr<Responder> Window::nextResponder() const { return nullptr; }

// ---- touches

Touch Window::makeTouch(Touch::Phase phase, Point p, double timestamp) const {
    Touch t;
    t.phase = phase;
    t.windowLocation = p;
    // The previous location comes from the session, so a caller must build the touch before it
    // moves session_.last on.
    t.previousWindowLocation = session_.last;
    t.timestamp = timestamp;
    t.view = session_.view;
    t.window = const_cast<Window*>(this)->sharedView();
    return t;
}

void Window::beginSession(Point p, double timestamp) {
    // Pending layout runs first so the hit test sees current frames.
    layoutIfNeeded();
    session_ = Session{};
    auto hit = hitTest(p);
    if (!hit) return;
    session_.active = true;
    session_.view = hit;
    session_.last = p;
    Touch t = makeTouch(Touch::Phase::Began, p, timestamp);
    // Collects from the hit view up to the root, so the deepest view's recognisers get each touch
    // first. The hit view can veto those of its ancestors, and a recogniser's delegate can refuse
    // the touch.
    for (auto v = hit; v; v = v->superview()) {
        for (auto& g : v->gestureRecognizers()) {
            if (!g->isEnabled()) continue;
            if (v != hit && !hit->allowsAncestorGesture(*g)) continue;
            if (auto d = g->delegate(); d && !d->shouldReceiveTouch(*g, t)) continue;
            session_.recognizers.push_back(g);
        }
    }
    std::weak_ptr<View> weakSelf = sharedView();
    for (auto& g : session_.recognizers) {
        g->reset();
        // The callback can outlive the window, so the weak pointer is tested before this is used;
        // a dead window answers false.
        g->beginTracking([this, weakSelf](GestureRecognizer& r) { return weakSelf.lock() && arbitrate(r); });
    }
}

// Decides whether g may recognise now. The refusal loop finishes before anything changes, so a
// refused recogniser leaves its rivals and the view untouched.
bool Window::arbitrate(GestureRecognizer& g) {
    for (auto& other : session_.recognizers)
        if (other.get() != &g && other->hasRecognized() && !g.canRecognizeWith(*other)) return false;
    for (auto& other : session_.recognizers)
        if (other.get() != &g && other->state() == GestureRecognizer::State::Possible && !g.canRecognizeWith(*other))
            other->fail();
    if (g.cancelsTouchesInView() && !session_.viewCancelled) {
        // Set before the call so the view gets one cancel per session; sendTouch then withholds
        // later phases from it.
        session_.viewCancelled = true;
        if (auto v = session_.view.lock()) v->touchesCancelled(makeTouch(Touch::Phase::Cancelled, session_.last, 0));
    }
    return true;
}

void Window::sendTouch(Touch::Phase phase, Point p, double timestamp) {
    if (phase == Touch::Phase::Began) {
        // A new touch during an open session cancels the old one first, so its recognisers and
        // view aren't left waiting for an end.
        if (session_.active) sendTouch(Touch::Phase::Cancelled, session_.last, timestamp);
        beginSession(p, timestamp);
    }
    if (!session_.active) return;
    Touch t = makeTouch(phase, p, timestamp);
    session_.last = p;
    // Iterates a copy, since a handler may start or end a session and change the original list.
    auto recognizers = session_.recognizers;
    using S = GestureRecognizer::State;
    for (auto& g : recognizers) {
        S s = g->state();
        if (s == S::Failed || s == S::Cancelled || s == S::Ended) continue;
        switch (phase) {
            case Touch::Phase::Began: g->touchBegan(t); break;
            case Touch::Phase::Moved: g->touchMoved(t); break;
            case Touch::Phase::Ended: g->touchEnded(t); break;
            case Touch::Phase::Cancelled: g->touchCancelled(t); break;
        }
    }
    auto view = session_.view.lock();
    if (view && !session_.viewCancelled) {
        switch (phase) {
            case Touch::Phase::Began: view->touchesBegan(t); break;
            case Touch::Phase::Moved: view->touchesMoved(t); break;
            case Touch::Phase::Ended: view->touchesEnded(t); break;
            case Touch::Phase::Cancelled: view->touchesCancelled(t); break;
        }
    }
    if (phase == Touch::Phase::Ended || phase == Touch::Phase::Cancelled) endSession();
}

void Window::endSession() {
    // The session is emptied before the recognisers are reset, so isTracking is already false
    // while they run.
    auto recognizers = std::move(session_.recognizers);
    session_ = Session{};
    for (auto& g : recognizers) g->reset();
}

}  // namespace ui
