#pragma once
// The window's answer sheet for the outside apps: a question that a person answers in the other app
// on a phone (a WeChat or QQ share, a payment, an install, a sign-in elsewhere) shows an action sheet
// "成功" / "失败" / "取消" in a window of its own above everything (the launch cover too), so every
// answer path can be tried by hand. A tap on the dimmed area answers "取消". Questions asked while a
// sheet is up wait their turn. The services nobody sees (the push service's registration) answer by
// themselves unless the setting "ask_all_outside_answers" is on.
#include <memory>
#include <string>

#include "platform/services/OutsideApps.h"

namespace services {

class OutsideAppSheet {
public:
    // Makes the sheet the chooser of OutsideApps (until OutsideApps::reset()); reads the setting.
    static void install();
    // Whether a person on a phone answers a question of `app` (not so for the push service).
    static bool personAnswers(const std::string& app);
    // Whether a sheet is on screen.
    static bool isShowing();
    // Tests: drops the sheet and the waiting questions.
    static void reset();
};

}  // namespace services
