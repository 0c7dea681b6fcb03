#pragma once
// What the X server shows of a window (kept apart: Xlib's macros clash with the app's names).
#include <cairo.h>

#include <string>

// The pixels of the mapped top-level window titled `title`, as an RGB image; null when not found.
cairo_surface_t* grabWindow(const std::string& title);
