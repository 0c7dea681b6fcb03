#pragma once
// The app in the desktop window: the screen drawn at each change, the mouse as a finger.
// Returns the exit code.
int runWindow(double zoom);
