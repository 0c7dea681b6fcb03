#pragma once
// A flick past the end of a list as a finger makes it: a short fast drag up across what is shown of
// the list, then the glide run out on the virtual clock a frame at a time, with the loop idle between
// frames, so replies arrive while the list still moves (as the headless runner's `wait` does).
#include "platform/foundation/MainLoop.h"
#include "platform/ui/Automation.h"
#include "platform/ui/ScrollView.h"

namespace test {

inline void runFrames(double seconds) {
    auto& loop = foundation::MainLoop::main();
    loop.runUntilIdle();
    for (double t = 0; t < seconds; t += 1.0 / 60) {
        loop.advance(1.0 / 60);
        loop.runUntilIdle();
    }
}

inline void flickPastTheEnd(const ui::ScrollView& list) {
    const ui::Rect r = ui::Automation::visibleRect(list);
    const double x = r.midX();
    ui::Automation::drag({x, r.maxY() - r.height() * 0.1}, {x, r.y() + r.height() * 0.1}, 0.05);
    runFrames(6);
}

}  // namespace test
