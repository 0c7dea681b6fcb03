// The app's start-up: the application delegate with the tab bar (src/shell).
#include "app/AppStart.h"

#include "shell/AppDelegate.h"

std::shared_ptr<ui::AppDelegate> makeAppDelegate() { return std::make_shared<AppDelegate>(); }

void installOutsideAppSheet() { AppDelegate::installOutsideAppSheet(); }
