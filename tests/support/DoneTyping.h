#pragma once
// Ends the editing as a person does before reaching a field or button the keyboard covers: taps
// the keyboard bar's "完成" when it is up, then lets the screen settle back.
#include "platform/foundation/MainLoop.h"
#include "platform/ui/Automation.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/KeyboardAvoider.h"

namespace test {

inline void doneTyping() {
    auto& loop = foundation::MainLoop::main();
    // The bar comes up on the loop's next turn after the focus moved.
    loop.runUntilIdle();
    const auto& bar = ui::KeyboardAvoider::shared().toolbarView();
    if (!bar || !bar->superview()) return;
    if (auto done = bar->viewWithTag(1)) ui::Automation::tap(done);
    loop.runUntilIdle();
    loop.advance(ui::Keyboard::animationDuration + 0.05);
    loop.runUntilIdle();
}

}  // namespace test
