/*
 * Shows rows a count-down each second, all measured from one shared moment, resetAt_, and runs
 * expiry callbacks once the time is up. bind() puts a row's display function in rows_ and the
 * expiry callback in records_ by key, so a record can still expire after its row is gone. tick()
 * refreshes the rows first, then fires what is due. reset() moves the zero point and raises
 * epoch_, which silences the earlier bindings.
 */
#include "kit/CountdownTicker.h"

#include <cmath>
#include <cstdio>

namespace {
// Added before rounding down, so a clock reading of 2.9999995 s counts as 3, not 2.
constexpr double kSlack = 1e-6;
}

std::shared_ptr<CountdownTicker> CountdownTicker::create() {
    auto ticker = std::shared_ptr<CountdownTicker>(new CountdownTicker());
    ticker->resetAt_ = foundation::MainLoop::main().now();
    return ticker;
}

CountdownTicker::~CountdownTicker() { stop(); }

void CountdownTicker::start() {
    if (timer_) return;
    std::weak_ptr<CountdownTicker> weak = weak_from_this();
    // Ticks fall on whole seconds after the last reset.
    double now = foundation::MainLoop::main().now();
    double sinceReset = now - resetAt_;
    // Started 2.3 s after a reset, the first tick comes 0.7 s later, at 3.
    double first = 1 - (sinceReset - std::floor(sinceReset + kSlack));
    if (first <= kSlack) first = 1;
    timer_ = foundation::MainLoop::main().after(first, [weak] {
        auto self = weak.lock();
        if (!self) return;
        // Stored before tick() runs, so a callback that stops or resets the ticker cancels this
        // repeating timer.
        self->timer_ = foundation::MainLoop::main().every(1, [weak] {
            if (auto s = weak.lock()) s->tick();
        });
        self->tick();
    });
}

void CountdownTicker::stop() {
    foundation::MainLoop::main().cancel(timer_);
    timer_ = 0;
}

void CountdownTicker::reset() {
    resetAt_ = foundation::MainLoop::main().now();
    ++epoch_;
    ranOut_.clear();
    records_.clear();
    if (timer_) {
        stop();
        start();
    }
}

int CountdownTicker::elapsed() const {
    return static_cast<int>(std::floor(foundation::MainLoop::main().now() - resetAt_ + kSlack));
}

void CountdownTicker::bind(const std::shared_ptr<void>& row, const std::string& key, int seconds, Show show,
                           Expired expired) {
    unbind(row);
    rows_.push_back({row, row.get(), seconds, epoch_, show});
    // Binding a key again in the same epoch replaces its time and callback, but a key already in
    // ranOut_ does not fire again.
    records_[key] = {seconds, std::move(expired)};
    if (seconds <= 0) ranOut_.insert(key);
    if (show) show(seconds - elapsed());
}

void CountdownTicker::unbind(const std::shared_ptr<void>& row) {
    std::erase_if(rows_, [&](const Binding& b) { return b.rowId == row.get() || b.row.expired(); });
}

void CountdownTicker::tick() {
    std::erase_if(rows_, [](const Binding& b) { return b.row.expired(); });
    const int epoch = epoch_;
    const int passed = elapsed();
    // A row's callbacks may reset the ticker or bind rows anew: work on a copy and stop at a new epoch.
    auto rows = rows_;
    for (const auto& b : rows) {
        if (epoch_ != epoch) return;
        if (b.epoch != epoch || b.row.expired()) continue;
        if (b.show) b.show(b.seconds - passed);
    }
    // Gathered first, because a callback may bind or reset and so change records_ during the loop.
    std::vector<Expired> due;
    for (const auto& [key, record] : records_) {
        if (record.seconds - passed <= 0 && ranOut_.insert(key).second && record.expired) due.push_back(record.expired);
    }
    for (const auto& fire : due) {
        if (epoch_ != epoch) return;
        fire();
    }
}

std::string CountdownTicker::daysOrClock(int s) {
    char buf[64];
    // 172800 s gives 2 days, 172799 s gives 47:59:59: the hours run past 24.
    if (s >= 172800) {
        std::snprintf(buf, sizeof buf, "还剩%d天", s / 86400);
    } else {
        std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", s / 3600, (s / 60) % 60, s % 60);
    }
    return buf;
}

std::string CountdownTicker::secondsOrMinutes(int s) {
    char buf[64];
    if (s < 60) {
        std::snprintf(buf, sizeof buf, "（还剩%d秒）", s);
    } else {
        std::snprintf(buf, sizeof buf, "（还剩%d:%d）", s / 60, s % 60);
    }
    return buf;
}
