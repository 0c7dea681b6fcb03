/*
 * Finds views and plays user input against the running windows. Searches lay out the windows, walk
 * each tree with a predicate and keep the views that isVisible accepts. Taps and long presses on a
 * view turn its visible rectangle into a screen point, then send touches through Application, so
 * the view that reacts is chosen by the app and not by the caller. Typing goes to the current
 * first responder instead. The dump reads the same trees into JSON, with registered extensions
 * adding to each entry.
 */
#include "platform/ui/Automation.h"

#include <algorithm>

#include "platform/foundation/MainLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LinkLabel.h"

namespace ui {

namespace {

// Touches are stamped with the main loop's clock, so they agree with timers when that clock is
// virtual.
double now() { return foundation::MainLoop::main().now(); }

// A button's title label repeats the button's title: count it once, on the button.
// A button's own title label (its text is the button's); labels a screen added to a button count
// as labels of their own.
bool isButtonPart(const View& v) {
    // The label is compared by address, so another label inside the button with the same text is
    // not taken for the title.
    auto parent = v.superview();
    auto button = parent ? dynamic_cast<const Button*>(parent.get()) : nullptr;
    return button && button->existingTitleLabel() == &v;
}

// Frames must be current before they are searched, hit or dumped; a pending layout would give old
// positions.
void layoutAll() {
    for (auto& w : Application::shared().windows()) w->layoutIfNeeded();
}

void collect(const ViewPtr& v, const std::function<bool(const View&)>& match, std::vector<ViewPtr>& out) {
    // Hiding or fading a view removes its whole subtree from the search. A view that is merely
    // clipped or does not match is still searched below, since its children may lie elsewhere.
    if (v->isHidden() || v->presentationAlpha() < 0.01) return;
    // The predicate runs first, so the climb through the ancestors is made only for matches.
    if (match(*v) && Automation::isVisible(*v)) out.push_back(v);
    for (auto& s : v->subviews()) collect(s, match, out);
}

Json rectJson(const Rect& r) { return Json::array({r.x(), r.y(), r.width(), r.height()}); }

}  // namespace

std::vector<ViewPtr> Automation::findAll(const std::function<bool(const View&)>& match) {
    layoutAll();
    std::vector<ViewPtr> out;
    // Walked backwards to put the front window first. The local keeps both iterators on the same
    // list.
    auto ws = Application::shared().windows();
    for (auto it = ws.rbegin(); it != ws.rend(); ++it) collect(*it, match, out);
    return out;
}

std::vector<ViewPtr> Automation::findByText(const std::string& text, bool contains) {
    return findAll([&](const View& v) {
        if (isButtonPart(v)) return false;
        std::string t = v.displayedText();
        // An empty text matches nothing exactly, but with contains it matches each view that shows
        // some text.
        return contains ? (!t.empty() && t.find(text) != std::string::npos) : t == text && !text.empty();
    });
}

std::vector<ViewPtr> Automation::findByClass(const std::string& name) {
    return findAll([&](const View& v) { return v.className() == name; });
}

std::vector<ViewPtr> Automation::findByTag(int tag) {
    return findAll([&](const View& v) { return v.tag() == tag; });
}

std::vector<ViewPtr> Automation::findByIdentifier(const std::string& id) {
    return findAll([&](const View& v) { return v.identifier() == id; });
}

// Cuts the view's bounds by each clipping ancestor and by the window, and gives an empty rectangle
// once nothing is left. The view's own hidden state and alpha are not looked at here; isVisible
// does that.
Rect Automation::visibleRect(const View& v) {
    Window* w = v.window();
    if (!w || !Application::shared().isWindowVisible(w)) return {};
    Rect r = v.convertRectTo(v.bounds(), nullptr);  // where it will be (model frames)
    for (auto p = v.superview(); p; p = p->superview()) {
        if (p->isHidden() || p->presentationAlpha() < 0.01) return {};
        if (p->clipsToBounds() || p.get() == w) {
            Rect c = p->convertRectTo(p->bounds(), nullptr);
            // The overlap of both rectangles: a view from x 0 to 100 under a clip from 60 to 200
            // keeps 60 to 100, a width of 40.
            double x0 = std::max(r.minX(), c.minX()), y0 = std::max(r.minY(), c.minY());
            double x1 = std::min(r.maxX(), c.maxX()), y1 = std::min(r.maxY(), c.maxY());
            if (x1 <= x0 || y1 <= y0) return {};
            r = {x0, y0, x1 - x0, y1 - y0};
        }
    }
    // The window's coordinates are the screen's, offset by its frame.
    return r.offsetBy(w->frame().x(), w->frame().y());
}

bool Automation::isVisible(const View& v) {
    // What is on screen now: a view fading out still counts until it has gone.
    if (v.isHidden() || v.presentationAlpha() < 0.01) return false;
    // A view of zero size gets an empty rectangle here, which is why its bounds are tested before
    // r is judged.
    Rect r = visibleRect(v);
    // A view of zero size still counts when its place is on screen (an empty label).
    if (v.bounds().isEmpty()) return v.window() && Application::shared().isWindowVisible(v.window());
    return !r.isEmpty();
}

ViewPtr Automation::tapAt(Point p) {
    layoutAll();
    auto& app = Application::shared();
    double t = now();
    ViewPtr hit;
    auto ws = app.windows();
    // Found before the touches go out, because their handlers may change the tree. The first
    // window from the front that answers ends the search.
    for (auto it = ws.rbegin(); it != ws.rend() && !hit; ++it) hit = (*it)->hitTest((*it)->convertPointFrom(p, nullptr));
    app.sendTouch(Touch::Phase::Began, p, t);
    // The release is stamped 0.05 s later without moving the loop's clock, so timers do not run in
    // between.
    app.sendTouch(Touch::Phase::Ended, p, t + 0.05);
    return hit;
}

namespace {

// Where a finger touches a view: the middle of its visible part, or of the part below the status
// bar when the middle lies under the bar (which keeps a touch there for itself).
Point touchPoint(const Rect& visible) {
    Rect bar = Application::shared().statusBarFrame();
    if (bar.isEmpty() || !bar.contains(visible.center()) || visible.maxY() <= bar.maxY()) return visible.center();
    // With a bar ending at y 20 and a visible part from 0 to 30, the middle, 15, lies under the
    // bar; the touch goes to (20 + 30) / 2 = 25.
    double top = std::max(visible.minY(), bar.maxY());
    return {visible.midX(), (top + visible.maxY()) / 2};
}

}  // namespace

ViewPtr Automation::tap(const ViewPtr& v) {
    if (!v) return nullptr;
    layoutAll();
    Rect r = visibleRect(*v);
    if (r.isEmpty()) return nullptr;
    return tapAt(touchPoint(r));
}

void Automation::tapStatusBar() {
    Rect bar = Application::shared().statusBarFrame();
    if (!bar.isEmpty()) tapAt(bar.center());
}

// Tries the first match alone. A label of zero size can be found yet gives false, since tap needs
// a visible area. True means that some view was hit, perhaps one in front.
bool Automation::tapText(const std::string& text) {
    auto v = first(findByText(text));
    return v && tap(v);
}

bool Automation::tapLink(const std::string& text) {
    auto views = findAll([&](const View& v) {
        auto l = dynamic_cast<const LinkLabel*>(&v);
        if (!l) return false;
        for (const auto& t : l->linkTexts())
            if (t == text) return true;
        return false;
    });
    for (const auto& v : views) {
        // The cast holds because the predicate accepted LinkLabels only.
        auto l = std::static_pointer_cast<LinkLabel>(v);
        if (visibleRect(*l).isEmpty()) continue;
        auto texts = l->linkTexts();
        for (std::size_t i = 0; i < texts.size(); ++i) {
            if (texts[i] != text) continue;
            // A link without a point is passed over, and the search goes on to the next link with
            // the same text, in this label or a later one.
            auto p = l->pointOfLink(i);
            if (!p) continue;
            tapAt(l->convertPointTo(*p, nullptr));
            return true;
        }
    }
    return false;
}

ViewPtr Automation::longPressAt(Point p, double seconds) {
    layoutAll();
    auto& app = Application::shared();
    ViewPtr hit;
    auto ws = app.windows();
    for (auto it = ws.rbegin(); it != ws.rend() && !hit; ++it) hit = (*it)->hitTest((*it)->convertPointFrom(p, nullptr));
    auto& loop = foundation::MainLoop::main();
    app.sendTouch(Touch::Phase::Began, p, loop.now());
    // Timers that wait for a held finger must come due between the two touches, so the virtual
    // clock moves here. On a real clock there is no wait and the release follows at once.
    if (loop.isVirtual()) loop.advance(seconds);
    app.sendTouch(Touch::Phase::Ended, p, loop.now());
    return hit;
}

ViewPtr Automation::longPress(const ViewPtr& v, double seconds) {
    if (!v) return nullptr;
    layoutAll();
    Rect r = visibleRect(*v);
    if (r.isEmpty()) return nullptr;
    return longPressAt(touchPoint(r), seconds);
}

void Automation::drag(Point from, Point to, double duration, int steps) {
    layoutAll();
    auto& app = Application::shared();
    // At least one step, since k divides by it.
    steps = std::max(steps, 1);
    double t0 = now();
    app.sendTouch(Touch::Phase::Began, from, t0);
    for (int i = 1; i <= steps; ++i) {
        // Position and time advance by the same fraction, which keeps the speed even: from x 0 to
        // 100 in 10 steps over 0.25 s, step 4 is at x 40 and 0.1 s. The last step lands on the end
        // point.
        double k = double(i) / steps;
        app.sendTouch(Touch::Phase::Moved, {from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k},
                      t0 + duration * k);
    }
    app.sendTouch(Touch::Phase::Ended, to, t0 + duration);
}

bool Automation::type(const std::string& text) {
    auto r = Responder::firstResponder();
    if (!r || !r->takesTextInput()) return false;
    r->insertText(text);
    return true;
}

bool Automation::backspace(int count) {
    auto r = Responder::firstResponder();
    if (!r || !r->takesTextInput()) return false;
    // The responder fetched at the start gets each deletion, even if focus moves meanwhile. A
    // count of zero or less deletes nothing and still returns true.
    for (int i = 0; i < count; ++i) r->deleteBackward();
    return true;
}

bool Automation::pressReturn() {
    auto r = Responder::firstResponder();
    if (!r || !r->takesTextInput()) return false;
    r->returnKeyPressed();
    return true;
}

std::vector<std::string> Automation::texts() {
    std::vector<std::string> out;
    for (auto& v : findAll([](const View& v) { return !isButtonPart(v) && !v.displayedText().empty(); }))
        out.push_back(v->displayedText());
    return out;
}

bool Automation::isTextShown(const std::string& text, bool contains) { return !findByText(text, contains).empty(); }

namespace {
std::vector<std::function<void(const View&, Json&)>>& dumpExtensions() {
    // Built on first use, so an extension can be registered while other static objects are still
    // being initialised.
    static std::vector<std::function<void(const View&, Json&)>> all;
    return all;
}
}  // namespace

void Automation::addDumpExtension(std::function<void(const View&, Json&)> extension) {
    dumpExtensions().push_back(std::move(extension));
}

// Describes one view and, by recursion, its subviews that are not hidden; transparent ones are
// included. It does no layout itself, unlike the form without arguments, so a caller needs current
// frames.
Json Automation::dump(const View& v) {
    Json j = Json::object();
    j["class"] = v.className();
    // Without a window there is nothing to convert to, and the frame in the superview is given.
    j["frame"] = rectJson(v.window() ? v.convertRectTo(v.bounds(), nullptr) : v.frame());
    std::string text = v.displayedText();
    if (!text.empty()) j["text"] = text;
    j["hidden"] = v.isHidden();
    j["alpha"] = v.alpha();
    if (!v.backgroundColor().isClear()) j["backgroundColor"] = v.backgroundColor().hexString();
    if (auto l = dynamic_cast<const Label*>(&v)) j["textColor"] = l->textColor().hexString();
    if (auto l = dynamic_cast<const LinkLabel*>(&v)) {
        Json links = Json::array();
        for (const auto& t : l->linkTexts()) links.push_back(t);
        j["links"] = links;
    }
    if (auto b = dynamic_cast<const Button*>(&v)) {
        j["titleColor"] = b->currentTitleColor().hexString();
        j["enabled"] = b->isEnabled();
        j["selected"] = b->isSelected();
    }
    auto images = v.displayedImageNames();
    if (!images.empty()) j["images"] = images;
    // A picture's own size in points beside the size it is shown at: a picture shown larger than it
    // was drawn is blurred.
    auto pictureJson = [](const ImagePtr& img, Size shown) {
        return Json{{"name", img->name},
                    {"size", Json::array({img->pointWidth(), img->pointHeight()})},
                    {"shown", Json::array({shown.width, shown.height})}};
    };
    if (auto iv = dynamic_cast<const ImageView*>(&v)) {
        // For an image view the shown size follows from the content mode; for a button's
        // background it is the full bounds. Pictures without a name are left out.
        if (auto img = iv->currentImage(); img && !img->empty() && !img->name.empty())
            j["picture"] = pictureJson(img, ImageView::contentRect(iv->contentMode(),
                                                                   {img->pointWidth(), img->pointHeight()},
                                                                   iv->bounds()).size);
    } else if (auto b = dynamic_cast<const Button*>(&v)) {
        if (auto img = b->currentBackgroundImage(); img && !img->empty() && !img->name.empty())
            j["picture"] = pictureJson(img, b->bounds().size);
    }
    if (v.tag() != 0) j["tag"] = v.tag();
    if (!v.identifier().empty()) j["identifier"] = v.identifier();
    // Extensions run in order of registration and may replace the fields set above; subviews is
    // written after them.
    for (const auto& extend : dumpExtensions()) extend(v, j);
    Json subs = Json::array();
    for (auto& s : v.subviews())
        if (!s->isHidden()) subs.push_back(dump(*s));
    if (!subs.empty()) j["subviews"] = subs;
    return j;
}

Json Automation::dump() {
    layoutAll();
    Json out = Json::array();
    for (auto& w : Application::shared().windows()) {
        Json j = dump(*w);
        j["level"] = w->windowLevel();
        j["key"] = w->isKeyWindow();
        out.push_back(j);
    }
    return out;
}

}  // namespace ui
