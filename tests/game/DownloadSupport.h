#pragma once
// Helpers of the download tests: a free loopback port, pumping the loop while real transfers run.
#include <chrono>
#include <thread>

#include "devserver/Loopback.h"
#include "platform/foundation/MainLoop.h"

namespace test {

using devserver::freeLoopbackPort;

// Runs the loop's posted work until `done` holds (real transfers in flight), at most `seconds`.
template <class F>
bool pumpUntil(F done, double seconds = 20) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        foundation::MainLoop::main().processDue();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    foundation::MainLoop::main().processDue();
    return true;
}

}  // namespace test
