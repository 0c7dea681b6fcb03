/*
 * Keeps a tree of rectangles, changes it, finds the view under a point and converts coordinates
 * between views. Setters store the final value at once; inside an animation capture they first
 * record a transition from what is on screen, and the presentation getters blend from those
 * transitions until they run out. Insertions all go through attach(), which keeps the parent's
 * list and the child's weak back link in step and then calls the hooks. Hit testing and conversion
 * both build on transformToSuperview(), so touches land where the model geometry places a view.
 */
#include "platform/ui/View.h"

#include <algorithm>
#include <cxxabi.h>
#include <typeinfo>

#include "platform/foundation/MainLoop.h"
#include "platform/ui/Animation.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace ui {

namespace {
double now() { return foundation::MainLoop::main().now(); }
}  // namespace

View::View(Rect frame) : frame_(frame) {}

// Subviews can outlive this view when someone else holds them, so their back links are cleared
// here.
View::~View() {
    for (auto& s : subviews_) s->superview_.reset();
}

std::string View::className() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // The demangler allocates its result with malloc, hence the free below; on failure the raw
    // type name is used.
    char* d = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && d ? d : mangled;
    std::free(d);
    if (name.rfind("ui::", 0) == 0) name = name.substr(4);
    return name;
}

// ---- geometry

void View::setFrame(const Rect& f) {
    // An unchanged frame neither starts a transition nor asks for layout.
    if (f == frame_) return;
    if (Animation::isCapturing()) {
        ViewTransition t;
        t.property = ViewTransition::Property::Frame;
        // Start from what is on screen, so a change in mid-animation continues without a jump.
        // This has to be read before frame_ is overwritten, because with no active transition it
        // returns frame_ itself.
        t.fromRect = presentationFrame();
        t.toRect = f;
        Animation::capture(*this, t);
    }
    // A pure move leaves the subviews' layout valid; only a new size asks for another pass.
    bool resized = f.size != frame_.size;
    frame_ = f;
    if (resized) setNeedsLayout();
}

void View::setBounds(const Rect& b) {
    // Going through setFrame() lets the size change animate. A frame of {10, 10, 100, 50} has its
    // centre at (60, 35); bounds of 40 by 20 give the frame {40, 25, 40, 20}.
    Point c = center();
    boundsOrigin_ = b.origin;
    setFrame({c.x - b.width() / 2, c.y - b.height() / 2, b.width(), b.height()});
}

void View::setBoundsOrigin(Point o) {
    if (o == boundsOrigin_) return;
    boundsOrigin_ = o;
    setNeedsLayout();
}

void View::setCenter(Point c) {
    setFrame({c.x - frame_.width() / 2, c.y - frame_.height() / 2, frame_.width(), frame_.height()});
}

void View::setTransform(const Transform& t) {
    if (t == transform_) return;
    if (Animation::isCapturing()) {
        ViewTransition tr;
        tr.property = ViewTransition::Property::Transform;
        tr.fromTransform = presentationTransform();
        tr.toTransform = t;
        Animation::capture(*this, tr);
    }
    transform_ = t;
}

void View::setAlpha(double a) {
    if (a == alpha_) return;
    if (Animation::isCapturing()) {
        ViewTransition t;
        t.property = ViewTransition::Property::Alpha;
        t.fromValue = presentationAlpha();
        t.toValue = a;
        Animation::capture(*this, t);
    }
    alpha_ = a;
}

void View::setBackgroundColor(const Color& c) {
    if (c == backgroundColor_) return;
    if (Animation::isCapturing()) {
        ViewTransition t;
        t.property = ViewTransition::Property::BackgroundColor;
        t.fromColor = presentationBackgroundColor();
        t.toColor = c;
        Animation::capture(*this, t);
    }
    backgroundColor_ = c;
}

// ---- hierarchy

Window* View::window() const {
    const View* v = this;
    while (auto s = v->superview_.lock()) v = s.get();
    // The root of the tree decides: if it is not a Window, the view is detached and the result is
    // null.
    return dynamic_cast<Window*>(const_cast<View*>(v));
}

// The caller must hold a strong reference to this view, since erasing it from the parent's list
// may drop the last one while this method is still running.
void View::detachFromParent() {
    if (auto parent = superview_.lock()) {
        // The hook runs while the view is still in the parent's list.
        parent->willRemoveSubview(*this);
        auto& subs = parent->subviews_;
        subs.erase(std::remove_if(subs.begin(), subs.end(), [this](const ViewPtr& p) { return p.get() == this; }),
                   subs.end());
    }
    superview_.reset();
}

// Single entry point for adding, inserting and reordering. `index` is a position in the list as it
// stands before the view leaves its old place.
void View::attach(const ViewPtr& v, std::size_t index) {
    // Adopting itself or one of its own ancestors would close a loop of strong references and make
    // the upward walks endless.
    if (!v || v.get() == this || isDescendantOf(v.get())) return;
    Window* oldWindow = v->window();
    auto keep = v;  // survives its removal from the old parent
    if (v->superview_.lock().get() == this) {
        auto it = std::find(subviews_.begin(), subviews_.end(), v);
        std::size_t old = std::size_t(it - subviews_.begin());
        subviews_.erase(it);
        // Erasing the view shifts later ones down by one. In [A, B, C], moving A below C asks for
        // index 2, which becomes 1 and gives [B, A, C].
        if (index > old) --index;
    } else {
        v->detachFromParent();
    }
    // An index past the end means on top.
    index = std::min(index, subviews_.size());
    subviews_.insert(subviews_.begin() + long(index), v);
    v->superview_ = sharedView();
    v->didMoveToSuperview();
    // A reorder, or a move between parents in one window, does not count as a window change.
    if (v->window() != oldWindow) v->notifyWindowChange();
    setNeedsLayout();
}

void View::notifyWindowChange() {
    // A first responder that leaves the window stops being one.
    if (!window() && isFirstResponder()) resignFirstResponder();
    didMoveToWindow();
    // The hooks may add or remove subviews, so the walk uses a copy of the list.
    auto subs = subviews_;
    for (auto& s : subs) s->notifyWindowChange();
}

void View::addSubview(const ViewPtr& v) { attach(v, subviews_.size()); }
void View::insertSubview(const ViewPtr& v, std::size_t index) { attach(v, index); }

// An unknown sibling puts the view on top, here and in insertSubviewAbove().
void View::insertSubviewBelow(const ViewPtr& v, const ViewPtr& sibling) {
    auto it = std::find(subviews_.begin(), subviews_.end(), sibling);
    attach(v, it == subviews_.end() ? subviews_.size() : std::size_t(it - subviews_.begin()));
}

void View::insertSubviewAbove(const ViewPtr& v, const ViewPtr& sibling) {
    auto it = std::find(subviews_.begin(), subviews_.end(), sibling);
    attach(v, it == subviews_.end() ? subviews_.size() : std::size_t(it - subviews_.begin()) + 1);
}

void View::bringSubviewToFront(const ViewPtr& v) {
    if (v && v->superview_.lock().get() == this) attach(v, subviews_.size());
}

void View::sendSubviewToBack(const ViewPtr& v) {
    if (v && v->superview_.lock().get() == this) attach(v, 0);
}

void View::removeFromSuperview() {
    auto parent = superview_.lock();
    if (!parent) return;
    // The parent may hold the last strong reference; this one keeps the view alive through the
    // hooks below.
    auto keep = sharedView();
    // The window is found by walking up the tree, so it must be read before the link is cut.
    Window* oldWindow = window();
    detachFromParent();
    didMoveToSuperview();
    if (oldWindow) notifyWindowChange();
}

void View::removeAllSubviews() {
    // Each removal edits subviews_, so the loop needs its own copy.
    auto subs = subviews_;
    for (auto& s : subs) s->removeFromSuperview();
}

// A null ancestor gives false, as the walk ends before it compares null.
bool View::isDescendantOf(const View* ancestor) const {
    for (const View* v = this; v; v = v->superview_.lock().get())
        if (v == ancestor) return true;
    return false;
}

ViewPtr View::viewWithTag(int tag) {
    // Tags start at 0, so a search for 0 matches the first view that was never given a tag.
    if (tag_ == tag) return sharedView();
    for (auto& s : subviews_)
        if (auto found = s->viewWithTag(tag)) return found;
    return nullptr;
}

// The controller comes right after its root view; its own nextResponder() then carries on with
// that view's superview, so the chain skips nothing.
std::shared_ptr<Responder> View::nextResponder() const {
    if (auto vc = controller_.lock()) return vc;
    return superview_.lock();
}

bool View::endEditing() {
    auto r = Responder::firstResponder();
    auto v = std::dynamic_pointer_cast<View>(r);
    // True also when there is nothing to end here: no first responder, one that is not a view, or
    // one outside this subtree.
    if (!v || !v->isDescendantOf(this)) return true;
    return v->resignFirstResponder();
}

// ---- touches

bool View::pointInside(Point p) const { return bounds().contains(p); }

ViewPtr View::hitTest(Point p) {
    // Any of these shuts out the whole subtree, not just this view. The alpha tested is the final
    // value, so a view fading out to 0 stops taking touches as soon as the fade is set up.
    if (hidden_ || !interaction_ || alpha_ < 0.01) return nullptr;
    if (isAnimating() && !allowsInteractionWhileAnimating()) return nullptr;
    if (!pointInside(p)) return nullptr;
    // The last subview is drawn in front, so the search runs backwards and the front-most hit
    // wins.
    for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
        auto child = *it;
        // For an untransformed child at (20, 30) with no scroll offset, the point (25, 40) becomes
        // (5, 10).
        Point local = child->transformToSuperview().inverted().apply(p);
        if (auto hit = child->hitTest(local)) return hit;
    }
    return sharedView();
}

bool View::allowsAncestorGesture(const GestureRecognizer&) const { return true; }

void View::addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& g) {
    if (!g) return;
    // A recogniser belongs to one view at a time. Adding it again to the same view moves it to the
    // end of the list.
    if (auto old = g->view()) old->removeGestureRecognizer(g);
    gestures_.push_back(g);
    g->setView(sharedView());
}

void View::removeGestureRecognizer(const std::shared_ptr<GestureRecognizer>& g) {
    auto it = std::find(gestures_.begin(), gestures_.end(), g);
    if (it == gestures_.end()) return;
    (*it)->setView(nullptr);
    gestures_.erase(it);
}

std::shared_ptr<GestureRecognizer> View::onTap(std::function<void()> action) {
    auto tap = std::make_shared<TapGestureRecognizer>();
    tap->addAction([action = std::move(action)](GestureRecognizer&) {
        if (action) action();
    });
    setUserInteractionEnabled(true);
    addGestureRecognizer(tap);
    return tap;
}

// ---- conversion

Transform View::transformToSuperview() const {
    Size s = frame_.size;
    double ax = anchor_.x * s.width, ay = anchor_.y * s.height;
    // Moves the anchor point to the origin, applies the transform there, then puts the anchor at
    // its place in the frame. With a scale of 2 and the frame {10, 10, 100, 50}, the corner (0, 0)
    // goes to (-50, -25), (-100, -50) and finally (-40, -15). Subtracting the bounds origin is
    // what scrolls the content.
    return Transform::translation(-boundsOrigin_.x - ax, -boundsOrigin_.y - ay)
        .concat(transform_)
        .concat(Transform::translation(frame_.x() + ax, frame_.y() + ay));
}

// For a view outside any window the result is in the coordinate space around its topmost ancestor.
Transform View::transformToWindow() const {
    Transform t;
    for (const View* v = this; v; v = v->superview_.lock().get()) {
        if (!v->superview_.lock() && dynamic_cast<const Window*>(v)) break;  // the window's own frame is the screen
        t = t.concat(v->transformToSuperview());
    }
    return t;
}

Point View::convertPointTo(Point p, const View* to) const {
    Point w = transformToWindow().apply(p);
    return to ? to->transformToWindow().inverted().apply(w) : w;
}

Point View::convertPointFrom(Point p, const View* from) const {
    Point w = from ? from->transformToWindow().apply(p) : p;
    return transformToWindow().inverted().apply(w);
}

// Under a rotation the result is the bounding box of the turned rectangle, so converting it back
// can give a larger one.
Rect View::convertRectTo(const Rect& r, const View* to) const {
    Transform t = transformToWindow();
    if (to) t = t.concat(to->transformToWindow().inverted());
    return t.apply(r);
}

// ---- layout

void View::setNeedsLayout() { needsLayout_ = true; }

void View::layoutIfNeeded() {
    if (needsLayout_) {
        // Cleared before the call, so a request made during layoutSubviews() is kept for the next
        // pass.
        needsLayout_ = false;
        layoutSubviews();
    }
    // Subviews follow their parent, so sizes it has just given them are laid out in the same pass.
    auto subs = subviews_;
    for (auto& s : subs) s->layoutIfNeeded();
}

Size View::sizeThatFits(Size) const { return frame_.size; }

void View::sizeToFit() { setSize(sizeThatFits({0, 0})); }

// ---- animation state

void View::addTransition(std::shared_ptr<ViewTransition> t) {
    pruneTransitions();
    // Newest last: presented() searches from the back, so a later animation of the same property
    // wins.
    transitions_.push_back(std::move(t));
}

// Const because the getters call it; transitions_ is mutable for this reason.
void View::pruneTransitions() const {
    double n = now();
    transitions_.erase(std::remove_if(transitions_.begin(), transitions_.end(),
                                      [n](const auto& t) { return !t->isActive(n); }),
                       transitions_.end());
}

// One non-interactive transition is enough to refuse; with none active the answer is true.
bool View::allowsInteractionWhileAnimating() const {
    pruneTransitions();
    for (auto& t : transitions_)
        if (!t->interactive) return false;
    return true;
}

bool View::isAnimating() const {
    pruneTransitions();
    return !transitions_.empty();
}

void View::removeAllAnimations() {
    // The list is emptied before the groups finish, so code run by their completions already sees
    // the final values.
    auto ts = std::move(transitions_);
    transitions_.clear();
    for (auto& t : ts)
        if (auto g = t->group.lock()) g->finish(false);
}

namespace {
// The newest active transition of property `p` gives the value through `mix`; without one the
// stored model value is returned.
template <class T, class F>
T presented(const std::vector<std::shared_ptr<ViewTransition>>& ts, ViewTransition::Property p, T model, F mix) {
    double n = foundation::MainLoop::main().now();
    for (auto it = ts.rbegin(); it != ts.rend(); ++it)
        if ((*it)->property == p && (*it)->isActive(n)) return mix(**it, (*it)->progress(n));
    return model;
}
// Linear blend: from 10 to 20 at t = 0.25 gives 12.5.
double mixd(double a, double b, double t) { return a + (b - a) * t; }
}  // namespace

Rect View::presentationFrame() const {
    return presented(transitions_, ViewTransition::Property::Frame, frame_, [](const ViewTransition& t, double k) {
        return Rect{mixd(t.fromRect.x(), t.toRect.x(), k), mixd(t.fromRect.y(), t.toRect.y(), k),
                    mixd(t.fromRect.width(), t.toRect.width(), k), mixd(t.fromRect.height(), t.toRect.height(), k)};
    });
}

double View::presentationAlpha() const {
    return presented(transitions_, ViewTransition::Property::Alpha, alpha_,
                     [](const ViewTransition& t, double k) { return mixd(t.fromValue, t.toValue, k); });
}

Transform View::presentationTransform() const {
    return presented(transitions_, ViewTransition::Property::Transform, transform_,
                     [](const ViewTransition& t, double k) {
                         // Each coefficient is blended by itself, without splitting out an angle:
                         // a scale from 1 to 2 is 1.5 at k = 0.5.
                         const Transform &a = t.fromTransform, &b = t.toTransform;
                         return Transform{mixd(a.a, b.a, k), mixd(a.b, b.b, k), mixd(a.c, b.c, k),
                                          mixd(a.d, b.d, k), mixd(a.tx, b.tx, k), mixd(a.ty, b.ty, k)};
                     });
}

Color View::presentationBackgroundColor() const {
    return presented(transitions_, ViewTransition::Property::BackgroundColor, backgroundColor_,
                     [](const ViewTransition& t, double k) { return t.fromColor.lerp(t.toColor, k); });
}

}  // namespace ui
