/*
 * Looks through the root window's direct children for a viewable one with the given title and
 * copies its pixels into a new cairo image, which the caller must destroy. It opens its own
 * connection to the display in DISPLAY and closes it before returning. No display, no match or a
 * failed XGetImage gives null.
 */
#include "WindowGrab.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>

cairo_surface_t* grabWindow(const std::string& title) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return nullptr;
    cairo_surface_t* out = nullptr;
    Window root = DefaultRootWindow(d), parent = 0, *children = nullptr;
    unsigned n = 0;
    if (XQueryTree(d, root, &root, &parent, &children, &n)) {
        for (unsigned i = 0; i < n && !out; ++i) {
            char* name = nullptr;
            XWindowAttributes a;
            if (!XFetchName(d, children[i], &name) || !name) continue;
            bool match = title == name;
            // Xlib allocated the name, so it is freed once compared, before any branch can skip
            // it.
            XFree(name);
            // GTK's own helper windows share the title; the phone is the one that is mapped.
            if (!match || !XGetWindowAttributes(d, children[i], &a) || a.map_state != IsViewable) continue;
            XImage* im = XGetImage(d, children[i], 0, 0, a.width, a.height, AllPlanes, ZPixmap);
            if (!im) continue;
            out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, a.width, a.height);
            auto* data = cairo_image_surface_get_data(out);
            // Cairo may pad rows, so each row starts at y times the stride in bytes, not at y
            // times the width.
            int stride = cairo_image_surface_get_stride(out);
            for (int y = 0; y < a.height; ++y)
                for (int x = 0; x < a.width; ++x)
                    reinterpret_cast<uint32_t*>(data + y * stride)[x] = uint32_t(XGetPixel(im, x, y) & 0xffffff);
            // Cairo must be told that the pixels were written directly, or it may use stale cached
            // contents.
            cairo_surface_mark_dirty(out);
            XDestroyImage(im);
        }
        if (children) XFree(children);
    }
    XCloseDisplay(d);
    return out;
}

