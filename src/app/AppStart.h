#pragma once
// The app's entry for the runners: the delegate the application launches (AppDelegate of src/shell,
// which starts the tab bar).
#include <memory>

#include "platform/ui/AppDelegate.h"

std::shared_ptr<ui::AppDelegate> makeAppDelegate();
