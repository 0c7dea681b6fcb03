#pragma once
// The app in the desktop window: the screen drawn at each change, the mouse as a finger.
#ifdef QUENZO_GUI
#include "platform/gtk/PhoneWindow.h"

// What the window calls: drawing, and the mouse and keys as touches and typing through the app.
gtk::PhoneWindowHooks makeWindowHooks();
#endif

// Screen pixels per point (--scale), 0 for the monitor's scale factor. Returns the exit code.
int runWindow(double scale);
