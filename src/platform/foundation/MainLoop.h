#pragma once
// The app's run loop: every piece of app logic runs on it, and every platform callback is delivered
// through it. Two clocks: the real one (the window) and a virtual one (tests, the headless runner),
// where time moves only through advance().
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <deque>
#include <thread>

namespace foundation {

class MainLoop {
public:
    using Task = std::function<void()>;
    using TimerId = std::uint64_t;

    // The one loop of the process.
    static MainLoop& main();

    // Drops every task and timer and chooses the clock; tests call it before each case.
    void reset(bool virtualClock);
    bool isVirtual() const { return virtual_; }

    // Seconds on the loop's clock (monotonic; starts near 0).
    double now() const;
    // Seconds since 1970 as the app should see them: the system's in real mode, a fixed start plus
    // the virtual time in virtual mode, so dates in tests are reproducible.
    double wallTime() const;
    void setVirtualWallStart(double epochSeconds) { virtualWallStart_ = epochSeconds; }

    // Any thread: run the task on the loop, after what was posted before it.
    void post(Task task);
    // Loop thread only: one-shot and repeating timers; cancel() of an unknown or fired id is harmless.
    TimerId after(double seconds, Task task);
    TimerId every(double seconds, Task task);
    void cancel(TimerId id);
    bool isScheduled(TimerId id) const;

    // Platform work in flight (an HTTP request, a file job). The worker calls beginWork() before it
    // starts and endWork() after it has posted its result, so runUntilIdle() can wait for it.
    void beginWork();
    void endWork();
    int workInFlight() const;

    // Runs posted tasks and timers that are due, waiting for in-flight work until nothing is left.
    void runUntilIdle();
    // Virtual clock: moves time forward by `seconds`, firing due timers in time order, each at its time.
    void advance(double seconds);

    // Real clock: runs until quit().
    void run();
    void quit();
    // One turn for an outer loop (the GTK window): runs what is posted and due; returns the
    // seconds until the next timer, or a negative value when none is scheduled.
    double processDue();
    // Called from any thread when a task is posted, so an outer loop can wake up.
    void setWakeup(std::function<void()> wakeup);

    bool isLoopThread() const { return std::this_thread::get_id() == loopThread_; }
    void adoptCurrentThread() { loopThread_ = std::this_thread::get_id(); }

private:
    MainLoop();
    struct Timer {
        double interval = 0;  // 0 for one-shot
        Task task;
    };
    bool runPosted();               // true when it ran anything
    bool fireOneDueTimer(double upTo);
    double nextTimerTime() const;

    mutable std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<Task> posted_;
    int inFlight_ = 0;
    bool quit_ = false;
    std::function<void()> wakeup_;

    bool virtual_ = false;
    double virtualNow_ = 0;
    double virtualWallStart_ = 1767225600;  // 2026-01-01 00:00:00 UTC
    double realStart_ = 0;
    std::thread::id loopThread_;

    // Keyed by (due time, sequence) so equal times fire in the order they were set.
    std::map<std::pair<double, std::uint64_t>, TimerId> queue_;
    std::map<TimerId, std::pair<std::pair<double, std::uint64_t>, Timer>> timers_;
    std::uint64_t nextSeq_ = 1;
    TimerId nextId_ = 1;
};

}  // namespace foundation
