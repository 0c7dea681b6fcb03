/*
 * Runs tasks from two sources: posted_, which any thread may fill under mutex_, and the timers,
 * which take no lock and so belong to the loop thread. A timer sits in two maps, queue_ ordered by
 * due time and timers_ found by id, joined by the stored key, so both must change together. run()
 * and processDue() serve the real clock, while advance() steps the virtual one from timer to
 * timer.
 */
#include "platform/foundation/MainLoop.h"

#include <chrono>

namespace foundation {

namespace {
double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

MainLoop::MainLoop() : realStart_(steadySeconds()), loopThread_(std::this_thread::get_id()) {}

MainLoop& MainLoop::main() {
    static MainLoop* loop = new MainLoop();  // lives as long as the process; never destroyed
    return *loop;
}

void MainLoop::reset(bool virtualClock) {
    std::deque<Task> oldPosted;
    {
        std::lock_guard lock(mutex_);
        oldPosted.swap(posted_);
        quit_ = false;
    }
    auto oldTimers = std::move(timers_);
    timers_.clear();
    queue_.clear();
    virtual_ = virtualClock;
    virtualNow_ = 0;
    realStart_ = steadySeconds();
    loopThread_ = std::this_thread::get_id();
    // oldPosted and oldTimers are destroyed here, outside the lock, since their captures may post.
}

double MainLoop::now() const {
    return virtual_ ? virtualNow_ : steadySeconds() - realStart_;
}

double MainLoop::wallTime() const {
    if (virtual_) return virtualWallStart_ + virtualNow_;
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

void MainLoop::post(Task task) {
    std::function<void()> wake;
    {
        std::lock_guard lock(mutex_);
        posted_.push_back(std::move(task));
        // Copied under the lock but called after its release, so the callback may itself take the
        // lock, for example through post().
        wake = wakeup_;
    }
    cv_.notify_all();
    if (wake) wake();
}

MainLoop::TimerId MainLoop::after(double seconds, Task task) {
    if (seconds < 0) seconds = 0;
    TimerId id = nextId_++;
    auto key = std::make_pair(now() + seconds, nextSeq_++);
    queue_[key] = id;
    timers_[id] = {key, Timer{0, std::move(task)}};
    return id;
}

MainLoop::TimerId MainLoop::every(double seconds, Task task) {
    if (seconds <= 0) seconds = 0.001;
    TimerId id = after(seconds, std::move(task));
    timers_[id].second.interval = seconds;
    return id;
}

void MainLoop::cancel(TimerId id) {
    auto it = timers_.find(id);
    if (it == timers_.end()) return;
    queue_.erase(it->second.first);
    timers_.erase(it);
}

bool MainLoop::isScheduled(TimerId id) const { return timers_.count(id) != 0; }

void MainLoop::beginWork() {
    std::lock_guard lock(mutex_);
    ++inFlight_;
}

void MainLoop::endWork() {
    {
        std::lock_guard lock(mutex_);
        --inFlight_;
    }
    cv_.notify_all();
}

int MainLoop::workInFlight() const {
    std::lock_guard lock(mutex_);
    return inFlight_;
}

void MainLoop::setWakeup(std::function<void()> wakeup) {
    std::lock_guard lock(mutex_);
    wakeup_ = std::move(wakeup);
}

bool MainLoop::runPosted() {
    std::deque<Task> batch;
    {
        std::lock_guard lock(mutex_);
        // Tasks run without the lock, and what they post waits for the next batch, so a task that
        // keeps posting itself can't hold this call forever.
        batch.swap(posted_);
    }
    for (auto& t : batch) {
        if (t) t();
    }
    return !batch.empty();
}

double MainLoop::nextTimerTime() const {
    return queue_.empty() ? -1 : queue_.begin()->first.first;
}

bool MainLoop::fireOneDueTimer(double upTo) {
    if (queue_.empty()) return false;
    auto first = queue_.begin();
    if (first->first.first > upTo) return false;
    TimerId id = first->second;
    queue_.erase(first);
    auto& entry = timers_[id];
    Task task = entry.second.task;  // copy: the task may cancel its own timer
    if (entry.second.interval > 0) {
        // The next due time counts from the last one, not from now, so delays don't add up: a 0.5
        // s timer due at 2.0 but fired at 2.3 is next due at 2.5. It is queued again before the
        // task runs, so a cancel() from the task finds it.
        auto key = std::make_pair(entry.first.first + entry.second.interval, nextSeq_++);
        entry.first = key;
        queue_[key] = id;
    } else {
        timers_.erase(id);
    }
    if (task) task();
    return true;
}

void MainLoop::runUntilIdle() {
    for (;;) {
        bool ran = runPosted();
        while (fireOneDueTimer(now())) ran = true;
        if (ran) continue;
        std::unique_lock lock(mutex_);
        // Looked at again under the lock, as a worker may have posted since runPosted(). Workers
        // post before endWork(), so an empty list with a zero count means no result is still to
        // come.
        if (!posted_.empty()) continue;
        if (inFlight_ == 0) return;
        cv_.wait(lock, [this] { return !posted_.empty() || inFlight_ == 0; });
    }
}

void MainLoop::advance(double seconds) {
    runUntilIdle();
    if (!virtual_) return;
    double target = virtualNow_ + seconds;
    // From time 0 with a repeating timer of 0.4 s, advance(1) stops at 0.4 and 0.8, runs what each
    // firing posted, and leaves the clock at 1.
    for (;;) {
        double next = nextTimerTime();
        if (next < 0 || next > target) break;
        if (next > virtualNow_) virtualNow_ = next;
        fireOneDueTimer(virtualNow_);
        runUntilIdle();
    }
    virtualNow_ = target;
    runUntilIdle();
}

double MainLoop::processDue() {
    runPosted();
    // Read once, so a repeating timer whose task outlasts its interval can't keep the turn going:
    // its due time soon passes t.
    double t = now();
    while (fireOneDueTimer(t)) runPosted();
    double next = nextTimerTime();
    return next < 0 ? -1 : std::max(0.0, next - now());
}

void MainLoop::run() {
    for (;;) {
        double wait = processDue();
        std::unique_lock lock(mutex_);
        // Cleared on the way out so run() can be called again; a quit() made before run() ends it
        // after one turn.
        if (quit_) {
            quit_ = false;
            return;
        }
        if (!posted_.empty()) continue;
        if (wait < 0) {
            cv_.wait(lock, [this] { return !posted_.empty() || quit_; });
        } else {
            cv_.wait_for(lock, std::chrono::duration<double>(wait), [this] { return !posted_.empty() || quit_; });
        }
    }
}

void MainLoop::quit() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    cv_.notify_all();
}

}  // namespace foundation
