#pragma once
// Drives the app as a user would, for tests, the headless script runner and the window: finds
// visible views, taps and long-presses through real hit testing, drags with a velocity, types into
// the first responder, reads every text and dumps the tree as JSON. Time moves on the loop's clock
// (a long press advances the virtual clock).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"
#include "platform/ui/View.h"

namespace ui {

class Automation {
public:
    // Visible views of the visible windows, front-most window first, each window's views in drawing order.
    static std::vector<ViewPtr> findAll(const std::function<bool(const View&)>& match);
    // Exact text shown by the view (labels, buttons, fields); `contains` matches a part.
    static std::vector<ViewPtr> findByText(const std::string& text, bool contains = false);
    static std::vector<ViewPtr> findByClass(const std::string& className);
    static std::vector<ViewPtr> findByTag(int tag);
    static std::vector<ViewPtr> findByIdentifier(const std::string& identifier);
    static ViewPtr first(const std::vector<ViewPtr>& views) { return views.empty() ? nullptr : views.front(); }

    // Shown: in a visible window, itself and its ancestors not hidden and not transparent (as drawn
    // now, so a view fading out counts until it has gone), and some
    // part within the window and every clipping ancestor.
    static bool isVisible(const View& v);
    // The visible part of a view, in screen coordinates (empty when none).
    static Rect visibleRect(const View& v);

    // A tap at the centre of the view's visible part (below the status bar when the centre lies
    // under it), or at a screen point; the touch goes where hit testing sends it, which may be a
    // view in front. Returns the view that was hit.
    static ViewPtr tap(const ViewPtr& v);
    static ViewPtr tapAt(Point screenPoint);
    // A tap on the middle of the status bar (scrolls the screen's list to its top).
    static void tapStatusBar();
    // Taps the first visible view showing the text; false when none does.
    static bool tapText(const std::string& text);
    // Taps the first visible tappable range of a link label reading the text, where it is drawn.
    static bool tapLink(const std::string& text);
    static ViewPtr longPress(const ViewPtr& v, double seconds = 1.2);
    static ViewPtr longPressAt(Point screenPoint, double seconds = 1.2);
    // A drag from one screen point to another over `duration` seconds of touch time, in steps;
    // the release velocity is distance / duration.
    static void drag(Point from, Point to, double duration = 0.25, int steps = 10);

    // Text into the first responder; false when no responder takes text.
    static bool type(const std::string& text);
    static bool backspace(int count = 1);
    static bool pressReturn();

    // Every visible text, in drawing order (front-most window first).
    static std::vector<std::string> texts();
    static bool isTextShown(const std::string& text, bool contains = false);
    // The tree of every visible window: class, frame (screen coordinates), text, hidden, alpha,
    // colours, image names, tag, identifier, subviews.
    static Json dump();
    static Json dump(const View& v);
    // Kinds of views outside this toolkit (web views) add their own facts to their dump entry.
    static void addDumpExtension(std::function<void(const View&, Json&)> extension);
};

}  // namespace ui
