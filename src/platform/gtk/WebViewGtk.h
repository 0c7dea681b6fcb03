#pragma once
// The real web view of the window: a WebKitGTK 6 view laid over the drawn view tree at the frame of
// its web::WebView, shown only while that view is on screen and nothing of the tree covers it.
#include <functional>
#include <memory>

#include <gtk/gtk.h>

#include "platform/web/WebView.h"

namespace web {

// Where a rectangle of the key window (points) lies in the drawing widget (pixels of GTK's layout).
using WindowToWidget = std::function<ui::Rect(const ui::Rect& windowRect)>;

// From now on WebView::create() makes WebKitGTK views inside `window`. The window's child is put
// into an overlay (once) so the pages can sit above the drawing. `map` defaults to the identity.
void installGtkWebViews(GtkWindow* window, WindowToWidget map = {});
// Back to the headless stand-in; the pages already made stay until their views go away.
void uninstallGtkWebViews();

// The WebKitGTK view behind a web view made by the factory above (tests), or nullptr.
GtkWidget* gtkWidgetOf(const std::shared_ptr<WebView>& view);

}  // namespace web
