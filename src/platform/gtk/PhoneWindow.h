#pragma once
// The desktop window the app runs in: a phone-sized GTK 4 window that shows what `draw` paints
// and turns the mouse and keyboard into touches and typing. The app's main loop runs inside GTK's:
// posted tasks wake it, timers become GLib time-outs, and the window repaints after each turn.
#include <cairo.h>

#include <functional>
#include <string>

namespace gtk {

struct PhoneWindowHooks {
    // Paints the whole screen into an image surface at `scale` pixels per point (the window's
    // zoom times the scale factor of the monitor it is on); the window shows it pixel for pixel.
    std::function<cairo_surface_t*(double scale)> render;
    // Asked after each paint: true while something moves, so the window paints the next frame too.
    std::function<bool()> moving;
    // Touches in points, with the loop's time in seconds.
    std::function<void(double x, double y, double time)> touchDown;
    std::function<void(double x, double y, double time)> touchMove;
    std::function<void(double x, double y, double time)> touchUp;
    // Wheel: points to scroll the view under (x, y).
    std::function<void(double x, double y, double dx, double dy)> scroll;
    // Text typed or committed by an input method; keys: "BackSpace", "Return", "Tab", "Escape".
    std::function<void(const std::string& text)> typeText;
    std::function<void(const std::string& key)> key;
};

struct PhoneWindowOptions {
    std::string title = "quenzo";
    double width = 375;   // points
    double height = 812;
    double zoom = 1;      // window (GTK) pixels per point, when `scale` is 0
    // Screen pixels per point the window shows, whatever the monitor's scale factor; 0 draws at
    // the monitor's factor (times `zoom`), so text and pictures stay sharp on dense screens.
    double scale = 0;
};

// Opens the window and runs until it is closed; returns the process exit code. Fails (returns 1
// with a message) when there is no display.
int runPhoneWindow(const PhoneWindowOptions& options, PhoneWindowHooks hooks);

// Closes the open window, which ends runPhoneWindow().
void closePhoneWindow();

// Asks for a repaint at the next frame (any change of the screen from outside the loop's turns).
void requestRedraw();

}  // namespace gtk
