#pragma once
// The app's entry for the runners: the delegate the application launches (AppDelegate of src/shell,
// which starts the tab bar), and the window's answer sheet for the outside apps.
#include <memory>

#include "platform/ui/AppDelegate.h"

std::shared_ptr<ui::AppDelegate> makeAppDelegate();
// The window only: a person answers for WeChat, QQ, Alipay and the push service on a sheet.
void installOutsideAppSheet();
