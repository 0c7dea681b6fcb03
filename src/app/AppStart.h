#pragma once
// The app's entry for the runners: the delegate the application launches. Until the real start-up
// (AppDelegate with the tab bar) exists, this is a placeholder demo screen; swapping it is a change
// of this one function.
#include <memory>

#include "platform/ui/AppDelegate.h"

std::shared_ptr<ui::AppDelegate> makeAppDelegate();
