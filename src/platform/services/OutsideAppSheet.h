#pragma once
// The window's answer sheet for the outside apps: each question of OutsideApps (a share, a payment,
// the push service's registration) shows an action sheet "成功" / "失败" / "取消" in a window of its
// own above everything (the launch cover too), so every answer path can be tried by hand. A tap on
// the dimmed area answers "取消". Questions asked while a sheet is up wait their turn.
#include <memory>

#include "platform/services/OutsideApps.h"

namespace services {

class OutsideAppSheet {
public:
    // Makes the sheet the chooser of OutsideApps (until OutsideApps::reset()).
    static void install();
    // Whether a sheet is on screen.
    static bool isShowing();
    // Tests: drops the sheet and the waiting questions.
    static void reset();
};

}  // namespace services
