/*
 * Runs the app's main loop inside GTK's and passes input and painting through the hooks. Posted
 * work calls wake(), which queues an idle call to pump(); pump() runs what is due, asks for a
 * repaint and arms one time-out for the next timer. Input handlers turn widget pixels into points,
 * call a hook and then pump() at once. All of them share the one State that runPhoneWindow() keeps
 * on its stack, so its sources must be removed before that function returns.
 */
#include "platform/gtk/PhoneWindow.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>

#include "platform/foundation/MainLoop.h"
#include "platform/gtk/WebViewGtk.h"

namespace gtk {

namespace {

struct State {
    PhoneWindowOptions options;
    PhoneWindowHooks hooks;
    GtkWidget* window = nullptr;
    GtkWidget* area = nullptr;
    GtkIMContext* im = nullptr;
    // Source ids of the pending timer and animation time-outs; 0 means none is armed.
    guint timeout = 0;
    guint frame = 0;
    std::atomic<bool> idleQueued{false};
    bool pressed = false;
    int exitCode = 0;
};

State* state = nullptr;

void pump();

gboolean onIdle(gpointer) {
    // Cleared before pump(), so that a wake() made during the turn queues another idle call
    // instead of being lost.
    state->idleQueued = false;
    pump();
    return G_SOURCE_REMOVE;
}

gboolean onTimeout(gpointer) {
    // This source ends by returning G_SOURCE_REMOVE, so its id is forgotten first; otherwise
    // pump() would remove it a second time.
    state->timeout = 0;
    pump();
    return G_SOURCE_REMOVE;
}

// One turn of the app's loop, then a repaint and the next wake-up.
void pump() {
    if (!state) return;
    double next = foundation::MainLoop::main().processDue();
    if (state->area) gtk_widget_queue_draw(state->area);
    // The next due time may have changed in this turn, so the old time-out is dropped and at most
    // one stays armed.
    if (state->timeout) {
        g_source_remove(state->timeout);
        state->timeout = 0;
    }
    // Rounded up so the wake-up does not come before the timer is due: 0.0123 s is 12.3 ms and
    // becomes 13. A negative value arms nothing, and the loop then sleeps until wake() or input.
    if (next >= 0) state->timeout = g_timeout_add(guint(std::ceil(next * 1000)), onTimeout, nullptr);
}

void wake() {
    // The exchange lets the first of several calls queue the idle source; the others return until
    // onIdle() clears the flag.
    if (state && !state->idleQueued.exchange(true)) g_idle_add(onIdle, nullptr);
}

double now() { return foundation::MainLoop::main().now(); }

gboolean onFrame(gpointer) {
    state->frame = 0;
    pump();
    return G_SOURCE_REMOVE;
}

void draw(GtkDrawingArea* area, cairo_t* cr, int width, int height, gpointer) {
    if (!state->hooks.render) return;
    // For a 750-pixel-wide area showing 375 points, zoom is 2. On a monitor of scale factor 2,
    // device is 4, and the surface is then scaled by 2/4, so one surface pixel lands on one screen
    // pixel.
    double zoom = double(width) / state->options.width;
    // Pixel for pixel: with a fixed --scale this is that scale, give or take the rounding of the
    // window's size to whole GTK pixels.
    double device = zoom * gtk_widget_get_scale_factor(GTK_WIDGET(area));
    cairo_surface_t* s = state->hooks.render(device);
    if (!s) return;
    cairo_save(cr);
    cairo_scale(cr, zoom / device, zoom / device);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    // The hook hands over its reference to the surface, so it is released here after each paint.
    cairo_surface_destroy(s);
    (void)height;
    // Animations move with the clock between the loop's turns: keep painting while they run.
    if (state->hooks.moving && state->hooks.moving() && !state->frame)
        state->frame = g_timeout_add(16, onFrame, nullptr);
}

double zoomOf() {
    int w = gtk_widget_get_width(state->area);
    // The area has no width before its first layout, so the configured zoom stands in and callers
    // do not divide by zero.
    return w > 0 ? double(w) / state->options.width : state->options.zoom;
}

void afterInput() {
    pump();
}

// One drag gesture carries every press: a click is a drag that did not move, so a touch always ends.
double startX = 0, startY = 0;

void onDragBegin(GtkGestureDrag*, double x, double y, gpointer) {
    gtk_widget_grab_focus(state->area);
    state->pressed = true;
    startX = x;
    startY = y;
    double z = zoomOf();
    if (state->hooks.touchDown) state->hooks.touchDown(x / z, y / z, now());
    afterInput();
}

void onDragUpdate(GtkGestureDrag*, double dx, double dy, gpointer) {
    if (!state->pressed) return;
    double z = zoomOf();
    if (state->hooks.touchMove) state->hooks.touchMove((startX + dx) / z, (startY + dy) / z, now());
    afterInput();
}

void onDragEnd(GtkGestureDrag*, double dx, double dy, gpointer) {
    // Ends a touch once, and only if it began here; later updates are ignored until the next
    // press.
    if (!state->pressed) return;
    state->pressed = false;
    double z = zoomOf();
    if (state->hooks.touchUp) state->hooks.touchUp((startX + dx) / z, (startY + dy) / z, now());
    afterInput();
}

// Scroll events bring distances but no position, so the last pointer position tells which view is
// under the wheel.
double pointerX = 0, pointerY = 0;
void onPointer(GtkEventControllerMotion*, double x, double y, gpointer) {
    pointerX = x;
    pointerY = y;
}

gboolean onScroll(GtkEventControllerScroll*, double dx, double dy, gpointer) {
    double z = zoomOf();
    // One wheel step of 1 scrolls by 40 points, whatever the zoom.
    if (state->hooks.scroll) state->hooks.scroll(pointerX / z, pointerY / z, dx * 40, dy * 40);
    afterInput();
    return TRUE;
}

void onCommit(GtkIMContext*, const char* text, gpointer) {
    if (state->hooks.typeText && text) state->hooks.typeText(text);
    afterInput();
}

gboolean onKey(GtkEventControllerKey*, guint keyval, guint, GdkModifierType, gpointer) {
    const char* name = nullptr;
    switch (keyval) {
        case GDK_KEY_BackSpace: name = "BackSpace"; break;
        case GDK_KEY_Return:
        case GDK_KEY_KP_Enter: name = "Return"; break;
        case GDK_KEY_Tab: name = "Tab"; break;
        case GDK_KEY_Escape: name = "Escape"; break;
        default: break;
    }
    if (!name) return FALSE;  // the input method commits the text
    if (state->hooks.key) state->hooks.key(name);
    afterInput();
    return TRUE;
}

void onCloseQuit(GtkWindow*, gpointer app) {
    web::uninstallGtkWebViews();
    // The widgets are going away; null pointers make pump(), requestRedraw() and
    // closePhoneWindow() leave them alone. Quitting the application then lets g_application_run()
    // return.
    state->window = nullptr;
    state->area = nullptr;
    g_application_quit(G_APPLICATION(app));
}

// A fixed --scale keeps the screen pixels per point: the window's size in GTK pixels follows the
// monitor's scale factor.
void sizeArea() {
    double zoom = state->options.zoom;
    // With scale 3 on a monitor of factor 2, zoom is 1.5, and 375 by 812 points become 563 by 1218
    // GTK pixels. max() keeps the divisor at 1 or more.
    if (state->options.scale > 0) zoom = state->options.scale / std::max(1, gtk_widget_get_scale_factor(state->area));
    gtk_drawing_area_set_content_width(GTK_DRAWING_AREA(state->area), int(std::lround(state->options.width * zoom)));
    gtk_drawing_area_set_content_height(GTK_DRAWING_AREA(state->area), int(std::lround(state->options.height * zoom)));
}

// Moved to a monitor of another scale factor: size again and draw at the new scale.
void onScaleFactor(GObject*, GParamSpec*, gpointer) {
    if (!state || !state->area) return;
    sizeArea();
    gtk_widget_queue_draw(state->area);
}

void activate(GtkApplication* app, gpointer) {
    GtkWidget* win = gtk_application_window_new(app);
    state->window = win;
    gtk_window_set_title(GTK_WINDOW(win), state->options.title.c_str());
    gtk_window_set_resizable(GTK_WINDOW(win), FALSE);
    GtkWidget* area = gtk_drawing_area_new();
    state->area = area;
    sizeArea();
    g_signal_connect(area, "notify::scale-factor", G_CALLBACK(onScaleFactor), nullptr);
    gtk_drawing_area_set_draw_func(GTK_DRAWING_AREA(area), draw, nullptr, nullptr);
    gtk_widget_set_focusable(area, TRUE);

    GtkGesture* drag = gtk_gesture_drag_new();
    gtk_gesture_single_set_button(GTK_GESTURE_SINGLE(drag), GDK_BUTTON_PRIMARY);
    g_signal_connect(drag, "drag-begin", G_CALLBACK(onDragBegin), nullptr);
    g_signal_connect(drag, "drag-update", G_CALLBACK(onDragUpdate), nullptr);
    g_signal_connect(drag, "drag-end", G_CALLBACK(onDragEnd), nullptr);
    // The widget takes ownership of each controller added to it, so none is released by hand.
    gtk_widget_add_controller(area, GTK_EVENT_CONTROLLER(drag));

    GtkEventController* motion = gtk_event_controller_motion_new();
    g_signal_connect(motion, "motion", G_CALLBACK(onPointer), nullptr);
    gtk_widget_add_controller(area, motion);

    GtkEventController* scroll = gtk_event_controller_scroll_new(GTK_EVENT_CONTROLLER_SCROLL_BOTH_AXES);
    g_signal_connect(scroll, "scroll", G_CALLBACK(onScroll), nullptr);
    gtk_widget_add_controller(area, scroll);

    // This reference belongs to State and is released at the end of runPhoneWindow().
    state->im = gtk_im_multicontext_new();
    g_signal_connect(state->im, "commit", G_CALLBACK(onCommit), nullptr);
    GtkEventController* keys = gtk_event_controller_key_new();
    gtk_event_controller_key_set_im_context(GTK_EVENT_CONTROLLER_KEY(keys), state->im);
    g_signal_connect(keys, "key-pressed", G_CALLBACK(onKey), nullptr);
    gtk_widget_add_controller(area, keys);
    gtk_im_context_set_client_widget(state->im, area);

    // The area must be the window's child before the web views are installed, because the
    // installer wraps that child in an overlay.
    gtk_window_set_child(GTK_WINDOW(win), area);
    // Web pages are real WebKitGTK views laid over the drawing, in its pixels.
    web::installGtkWebViews(GTK_WINDOW(win), [](const ui::Rect& r) {
        // The rectangle comes in points and leaves in the area's pixels, using the current width
        // so that pages follow a change of size.
        if (!state || !state->area) return r;
        double zoom = gtk_widget_get_width(state->area) / state->options.width;
        if (zoom <= 0) zoom = state->options.zoom;
        return ui::Rect{r.x() * zoom, r.y() * zoom, r.width() * zoom, r.height() * zoom};
    });
    g_signal_connect(win, "destroy", G_CALLBACK(onCloseQuit), app);
    gtk_window_present(GTK_WINDOW(win));
    gtk_widget_grab_focus(area);
    // The first turn runs what was posted before the window existed and arms the first timer.
    pump();
}

}  // namespace

int runPhoneWindow(const PhoneWindowOptions& options, PhoneWindowHooks hooks) {
    if (!gtk_init_check()) {
        std::fprintf(stderr, "quenzo: cannot open a window (no display); try --headless\n");
        return 1;
    }
    State s;
    s.options = options;
    s.hooks = std::move(hooks);
    // Set before the wake-up is installed and the application runs, as the callbacks reach the
    // options and hooks through this pointer.
    state = &s;
    auto& loop = foundation::MainLoop::main();
    loop.adoptCurrentThread();
    loop.setWakeup(wake);
    // NON_UNIQUE lets each process open its own window instead of handing the start to one already
    // running.
    GtkApplication* app = gtk_application_new(nullptr, G_APPLICATION_NON_UNIQUE);
    g_signal_connect(app, "activate", G_CALLBACK(activate), nullptr);
    int code = g_application_run(G_APPLICATION(app), 0, nullptr);
    // The wake-up goes first so no new turn is asked for; then the time-outs are removed, since
    // they would use the State that dies with this call.
    loop.setWakeup({});
    if (s.timeout) g_source_remove(s.timeout);
    if (s.frame) g_source_remove(s.frame);
    if (s.im) g_object_unref(s.im);
    g_object_unref(app);
    state = nullptr;
    return code;
}

void closePhoneWindow() {
    // Destroying the window runs onCloseQuit(), which clears the pointer, so a second call does
    // nothing.
    if (state && state->window) gtk_window_destroy(GTK_WINDOW(state->window));
}

void requestRedraw() {
    // Goes through wake() rather than drawing directly, so many requests before the next idle call
    // share one turn and one repaint.
    if (state && state->area) wake();
}

}  // namespace gtk
