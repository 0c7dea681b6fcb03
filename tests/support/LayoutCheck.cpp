/*
 * Measures where views and texts land on the screen and reports the ones that break a layout rule.
 * The private collectors walk the view tree and return rectangles in screen coordinates, already
 * cut by the clipping views above them. The overlap and containment checks compare those
 * rectangles with each other or with a box, gather the faults in a string stream and succeed when
 * it stays empty. The checks for cut text ask the label's text layout instead. Nothing here runs
 * the main loop, so a test settles the screen before calling a check.
 */
#include "support/LayoutCheck.h"

#include <algorithm>
#include <sstream>

#include "platform/ui/Automation.h"
#include "platform/ui/Button.h"
#include "platform/ui/KeyboardAvoider.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/Window.h"

namespace test::layout {

namespace {

// Tolerance in points: an edge may pass its box by 0.5, and an overlap counts from just above
// that.
constexpr double kSlack = 0.5;

ui::Rect intersect(const ui::Rect& a, const ui::Rect& b) {
    double x0 = std::max(a.minX(), b.minX()), y0 = std::max(a.minY(), b.minY());
    double x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
    // Rectangles that merely touch give an empty one: rows at y 0 to 20 and 20 to 40 have y0 = y1
    // = 20.
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

bool within(const ui::Rect& inner, const ui::Rect& outer) {
    return inner.minX() >= outer.minX() - kSlack && inner.minY() >= outer.minY() - kSlack &&
           inner.maxX() <= outer.maxX() + kSlack && inner.maxY() <= outer.maxY() + kSlack;
}

std::string describe(const ui::View& v, const ui::Rect& r) {
    std::ostringstream s;
    s << v.className();
    if (!v.identifier().empty()) s << " #" << v.identifier();
    std::string t = v.displayedText();
    if (auto* f = dynamic_cast<const ui::TextField*>(&v); f && t.empty()) t = f->placeholder();
    if (!t.empty()) s << " \"" << (t.size() > 60 ? t.substr(0, 60) + "..." : t) << "\"";
    s << " [" << r.x() << ", " << r.y() << ", " << r.width() << ", " << r.height() << "]";
    return s.str();
}

// What the clipping ancestors of v (lists, clipped cards) leave of it, in screen coordinates; the
// screen's edge is not one of them, so what runs off the screen counts.
ui::Rect clipOf(const ui::View& v) {
    // Spans -1e7 to 1e7 on both axes, so a view with no clipping ancestor stays uncut. The walk
    // starts at the superview, which leaves out v's own clipping.
    ui::Rect r{-1e7, -1e7, 2e7, 2e7};
    for (auto p = v.superview(); p; p = p->superview())
        if (p->clipsToBounds()) r = intersect(r, onScreen(*p));
    return r;
}

bool isShown(const ui::View& v) { return !v.isHidden() && v.presentationAlpha() >= 0.01 && ui::Automation::isVisible(v); }

// Where a label's text is drawn, in the label's coordinates.
ui::Rect labelText(const ui::Label& l) {
    auto layout = l.makeLayout();
    ui::Point o = l.drawOrigin(*layout);
    ui::Size s = layout->size();
    const ui::LineBreakMode m = l.lineBreakMode();
    const bool truncating = m == ui::LineBreakMode::TruncateHead || m == ui::LineBreakMode::TruncateTail ||
                            m == ui::LineBreakMode::TruncateMiddle;
    // A wrapping (or cutting) layout is as wide as the label and aligns its lines inside it.
    if (!(l.numberOfLines() == 1 && !truncating)) {
        // The alignment shift is added by hand here: text 80 wide in a label 200 wide leaves 120,
        // which moves it 60 when centered and 120 when right-aligned.
        double slack = l.bounds().width() - s.width;
        if (l.textAlignment() == ui::TextAlignment::Center) o.x += slack / 2;
        if (l.textAlignment() == ui::TextAlignment::Right) o.x += slack;
    }
    // The letters fill each line's em square; the font's line gap above and below is blank, so two
    // lines whose gaps touch do not count as drawn over each other.
    const double gap = std::max(0.0, (ui::TextLayout::lineHeight(l.effectiveFont()) - l.effectiveFont().size()) / 2);
    // A line height of 22 for a 16-point font gives a gap of 3, so one line of text shrinks from
    // 22 to 16 high and starts 3 lower. Text too low to lose both gaps keeps its full height.
    if (s.height > 2 * gap) return {o.x, o.y + gap, s.width, s.height - 2 * gap};
    return {o.x, o.y, s.width, s.height};
}

void collectTexts(const ui::ViewPtr& v, std::vector<Text>& out) {
    if (v->isHidden() || v->presentationAlpha() < 0.01) return;
    ui::Rect local;
    std::string text;
    if (auto* l = dynamic_cast<ui::Label*>(v.get()); l && !l->text().empty() && !l->bounds().isEmpty()) {
        text = l->text();
        local = labelText(*l);
    } else if (auto* f = dynamic_cast<ui::TextField*>(v.get())) {
        text = f->text().empty() ? f->placeholder() : f->text();
        // A field's text is not measured; the whole field stands for it, so a label over its blank
        // part counts as an overlap.
        local = f->bounds();
    }
    if (!text.empty() && isShown(*v)) {
        // Converting to a null target gives window coordinates; adding the window's origin turns
        // them into screen coordinates, the space clipOf works in.
        ui::Rect r = intersect(v->convertRectTo(local, nullptr).offsetBy(v->window()->frame().x(), v->window()->frame().y()),
                               clipOf(*v));
        if (!r.isEmpty()) out.push_back({v, text, r});
    }
    for (const auto& c : v->subviews()) collectTexts(c, out);
}

bool isAncestor(const ui::View& a, const ui::View& b) {
    for (auto p = b.superview(); p; p = p->superview())
        if (p.get() == &a) return true;
    return false;
}

// Visible views under root, each with its frame cut by the clipping views (lists) above it.
void collectFrames(const ui::ViewPtr& root, const ui::ViewPtr& v, ui::Rect cut,
                   std::vector<std::pair<ui::ViewPtr, ui::Rect>>& out) {
    if (v->isHidden() || v->presentationAlpha() < 0.01) return;
    if (v != root) {
        // A view that is not visible takes its branch with it, while one with empty bounds is just
        // left out and its children are still visited.
        if (!ui::Automation::isVisible(*v)) return;
        if (!v->bounds().isEmpty()) {
            ui::Rect r = intersect(onScreen(*v), cut);
            if (!r.isEmpty()) out.push_back({v, r});
        }
    }
    // Applied after v was recorded, so v's clipping cuts its children and not v itself. cut is
    // passed by value, which keeps siblings unaffected; root's clipping is decided in framesUnder.
    if (v != root && v->clipsToBounds()) cut = intersect(cut, onScreen(*v));
    for (const auto& c : v->subviews()) collectFrames(root, c, cut, out);
}

// A card's own clipping does not count: what it cuts off still lies outside it.
std::vector<std::pair<ui::ViewPtr, ui::Rect>> framesUnder(const ui::ViewPtr& root, bool cutByRoot) {
    std::vector<std::pair<ui::ViewPtr, ui::Rect>> out;
    ui::Rect cut = clipOf(*root);
    if (cutByRoot && root->clipsToBounds()) cut = intersect(cut, onScreen(*root));
    collectFrames(root, root, cut, out);
    return out;
}

void collectLabels(const ui::ViewPtr& v, std::vector<std::shared_ptr<ui::Label>>& out) {
    if (v->isHidden()) return;
    if (auto l = std::dynamic_pointer_cast<ui::Label>(v); l && !l->text().empty() && isShown(*l)) out.push_back(l);
    for (const auto& c : v->subviews()) collectLabels(c, out);
}

}  // namespace

ui::Rect onScreen(const ui::View& v) {
    ui::Rect r = v.convertRectTo(v.bounds(), nullptr);
    if (auto* w = v.window()) r = r.offsetBy(w->frame().x(), w->frame().y());
    return r;
}

std::vector<Text> texts(const ui::ViewPtr& root) {
    std::vector<Text> out;
    if (root) collectTexts(root, out);
    return out;
}

::testing::AssertionResult noTextsOverlap(const ui::ViewPtr& root) {
    if (!root) return ::testing::AssertionFailure() << "no view";
    auto all = texts(root);
    std::ostringstream faults;
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            const Text &a = all[i], &b = all[j];
            // A view nested in another lies over it by nature, for example a label inside a text
            // field.
            if (isAncestor(*a.view, *b.view) || isAncestor(*b.view, *a.view)) continue;
            ui::Rect x = intersect(a.rect, b.rect);
            // Both directions must exceed the slack: texts sharing a strip 40 wide and 0.4 high
            // pass.
            if (x.width() > kSlack && x.height() > kSlack)
                faults << "\n  overlap: " << describe(*a.view, a.rect) << "\n       and " << describe(*b.view, b.rect);
        }
    if (faults.str().empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "texts drawn over each other:" << faults.str();
}

::testing::AssertionResult insideCard(const ui::ViewPtr& card) {
    if (!card) return ::testing::AssertionFailure() << "no card";
    const ui::Rect box = onScreen(*card);
    std::ostringstream faults;
    for (const auto& [v, r] : framesUnder(card, false))
        if (!within(r, box)) faults << "\n  " << describe(*v, r);
    // Letters can pass the frame of their own label, which the frames above do not show, so texts
    // are tested as well. Their rectangles are also cut by the card if it clips.
    for (const auto& t : texts(card))
        if (!within(t.rect, box)) faults << "\n  text " << describe(*t.view, t.rect);
    if (faults.str().empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "outside " << describe(*card, box) << ":" << faults.str();
}

::testing::AssertionResult insideScreen(const ui::ViewPtr& root, bool belowStatusBar) {
    if (!root) return ::testing::AssertionFailure() << "no view";
    ui::Rect screen = ui::Screen::bounds();
    // The height shrinks by as much as the top moves, which keeps the bottom edge in place: a
    // screen 812 high with a 44-point bar becomes y 44, height 768.
    if (belowStatusBar) screen = {0, ui::Screen::statusBarHeight(), screen.width(), screen.height() - ui::Screen::statusBarHeight()};
    std::ostringstream faults;
    // Here root's own clipping counts, since what it cuts off is not drawn.
    auto frames = framesUnder(root, true);
    // framesUnder leaves root out, so without this a root that itself starts under the status bar
    // would go unnoticed.
    if (belowStatusBar && !root->bounds().isEmpty()) frames.push_back({root, onScreen(*root)});
    for (const auto& [v, r] : frames)
        if (!within(r, screen)) faults << "\n  " << describe(*v, r);
    for (const auto& t : texts(root))
        if (!within(t.rect, screen)) faults << "\n  text " << describe(*t.view, t.rect);
    if (faults.str().empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << (belowStatusBar ? "outside the screen below the status bar:" : "outside the screen:")
                                         << faults.str();
}

::testing::AssertionResult holds(const ui::ViewPtr& root, const std::vector<ui::ViewPtr>& cards) {
    // The first check that fails ends the run, so the message covers that check alone. A null card
    // fails in insideCard.
    auto r = noTextsOverlap(root);
    if (!r) return r;
    r = insideScreen(root);
    if (!r) return r;
    for (const auto& c : cards) {
        r = insideCard(c);
        if (!r) return r;
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult nothingCut(const ui::ViewPtr& root) {
    if (!root) return ::testing::AssertionFailure() << "no view";
    std::vector<std::shared_ptr<ui::Label>> labels;
    collectLabels(root, labels);
    std::ostringstream faults;
    for (const auto& l : labels)
        if (l->makeLayout()->isTruncated()) faults << "\n  " << describe(*l, onScreen(*l));
    if (faults.str().empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "texts cut:" << faults.str();
}

::testing::AssertionResult cutInside(const ui::ViewPtr& view) {
    auto l = std::dynamic_pointer_cast<ui::Label>(view);
    if (!l) return ::testing::AssertionFailure() << "not a label";
    if (!l->makeLayout()->isTruncated()) return ::testing::AssertionFailure() << "not cut: " << describe(*l, onScreen(*l));
    // Both rectangles are in window coordinates and uncut by ancestors, so text passing the
    // label's frame shows even inside a clipping list.
    ui::Rect text = l->convertRectTo(labelText(*l), nullptr);
    ui::Rect frame = l->convertRectTo(l->bounds(), nullptr);
    if (!within(text, frame))
        return ::testing::AssertionFailure() << "text " << describe(*l, text) << " passes its frame " << describe(*l, frame);
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult aboveKeyboard(const ui::ViewPtr& view) {
    if (!view) return ::testing::AssertionFailure() << "no view";
    const double top = ui::KeyboardAvoider::shared().coveredTop();
    ui::Rect r = onScreen(*view);
    // Just the lower edge is compared: with the top at 500, a view ending at 500.5 passes and one
    // ending at 501 fails.
    if (r.maxY() <= top + kSlack) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << describe(*view, r) << " reaches under the keyboard (its top at " << top << ")";
}

}  // namespace test::layout
