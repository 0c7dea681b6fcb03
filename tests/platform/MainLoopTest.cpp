/*
 * Checks the timers, clocks and cross-thread work of the process-wide main loop. All tests but the
 * last stay on a virtual clock, which moves only when advance is called, so long spans pass at
 * once. The fixture resets the loop before and after each test, so timers and clock settings do
 * not carry over.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/foundation/MainLoop.h"

using foundation::MainLoop;

class MainLoopTest : public ::testing::Test {
protected:
    void SetUp() override { loop().reset(true); }
    void TearDown() override { loop().reset(true); }
    static MainLoop& loop() { return MainLoop::main(); }
};

TEST_F(MainLoopTest, VirtualTimersFireInTimeOrderEachAtItsTime) {
    std::vector<std::pair<int, double>> fired;
    loop().after(3.0, [&] { fired.push_back({3, loop().now()}); });
    loop().after(1.0, [&] { fired.push_back({1, loop().now()}); });
    loop().after(1.0, [&] { fired.push_back({2, loop().now()}); });  // same time: order of setting
    loop().advance(0.5);
    EXPECT_TRUE(fired.empty());
    // 0.5 + 2.5 lands exactly on 3.0: a timer due at the very end of an advance still fires.
    loop().advance(2.5);
    ASSERT_EQ(fired.size(), 3u);
    EXPECT_EQ(fired[0], std::make_pair(1, 1.0));
    EXPECT_EQ(fired[1], std::make_pair(2, 1.0));
    EXPECT_EQ(fired[2], std::make_pair(3, 3.0));
    EXPECT_DOUBLE_EQ(loop().now(), 3.0);
}

TEST_F(MainLoopTest, RepeatingTimerAndCancelFromInsideItself) {
    int ticks = 0;
    MainLoop::TimerId id = 0;
    // id is captured by reference because it is assigned only after every() returns.
    id = loop().every(1.0, [&] {
        if (++ticks == 59) loop().cancel(id);
    });
    loop().advance(100);
    EXPECT_EQ(ticks, 59);
    EXPECT_FALSE(loop().isScheduled(id));
    loop().cancel(id);  // harmless twice
}

TEST_F(MainLoopTest, TimersSetByATimerWithinTheAdvanceStillFire) {
    std::vector<double> at;
    loop().after(1.0, [&] {
        at.push_back(loop().now());
        // Counted from the firing timer's own time, 1.0, not from the end of the advance, hence
        // 2.0.
        loop().after(1.0, [&] { at.push_back(loop().now()); });
    });
    loop().advance(5);
    EXPECT_EQ(at, (std::vector<double>{1.0, 2.0}));
}

TEST_F(MainLoopTest, RunUntilIdleWaitsForWorkOfOtherThreads) {
    std::atomic<bool> delivered{false};
    loop().beginWork();
    std::thread worker([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        // Posted before endWork: in the other order the loop could find itself idle and return
        // without delivering.
        loop().post([&] { delivered = true; });
        loop().endWork();
    });
    loop().runUntilIdle();
    worker.join();
    EXPECT_TRUE(delivered);
    EXPECT_EQ(loop().workInFlight(), 0);
}

TEST_F(MainLoopTest, WallTimeFollowsTheVirtualClock) {
    loop().setVirtualWallStart(1000);
    double w0 = loop().wallTime();
    loop().advance(86400);
    EXPECT_DOUBLE_EQ(loop().wallTime() - w0, 86400);
}

TEST_F(MainLoopTest, RealClockRunsTimersAndQuits) {
    loop().reset(false);
    bool fired = false;
    loop().after(0.01, [&] {
        fired = true;
        loop().quit();
    });
    loop().run();
    EXPECT_TRUE(fired);
}
