/*
 * Counts down towards a deadline held per purpose instead of decrementing a number. start() sets
 * the deadline, follow() sets a one-shot timer to the next whole second, and tick() shows what is
 * left and calls follow() again until finish() unlocks the button. The remaining time is worked
 * out anew from the clock at each step, so late timers do not add up.
 */
#include "kit/CodeCountdown.h"

#include <cmath>
#include <map>
#include <vector>

#include "net/ReplyCheck.h"

namespace {

constexpr double kSlack = 1e-6;  // clock values are sums of doubles

// The list holds weak pointers, so the entry of a destroyed countdown expires and is swept by the
// next start() or finish() of the purpose.
struct PurposeLock {
    double deadline = 0;
    std::vector<std::weak_ptr<CodeCountdown>> locked;
};

std::map<std::string, PurposeLock>& locks() {
    static std::map<std::string, PurposeLock> map;
    return map;
}

double now() { return foundation::MainLoop::main().now(); }

}  // namespace

std::shared_ptr<CodeCountdown> CodeCountdown::attach(const std::shared_ptr<ui::Button>& button, Options options) {
    return std::shared_ptr<CodeCountdown>(new CodeCountdown(button, std::move(options)));
}

CodeCountdown::CodeCountdown(const std::shared_ptr<ui::Button>& button, Options options)
    : button_(button), options_(std::move(options)) {}

CodeCountdown::~CodeCountdown() { foundation::MainLoop::main().cancel(timer_); }

void CodeCountdown::reply(const Json& reply) {
    if (ReplyCheck::isOk(reply)) {
        start();
    } else {
        ReplyCheck::showToast(ReplyCheck::msg(reply));
    }
}

Success CodeCountdown::onReply() {
    std::weak_ptr<CodeCountdown> weak = weak_from_this();
    return [weak](const Json& r) {
        if (auto self = weak.lock()) self->reply(r);
    };
}

void CodeCountdown::start() {
    auto& lock = locks()[options_.purpose];
    lock.deadline = now() + lockSeconds;
    // Taking itself out first keeps this object in the list just once when it is started again.
    std::erase_if(lock.locked, [this](const std::weak_ptr<CodeCountdown>& w) {
        auto c = w.lock();
        return !c || c.get() == this;
    });
    lock.locked.push_back(weak_from_this());

    locked_ = true;
    if (auto b = button_.lock()) {
        b->setEnabled(false);
        if (options_.lockedBackground) b->setBackgroundColor(*options_.lockedBackground);
        if (options_.lockedTitleColor) b->setTitleColor(*options_.lockedTitleColor);
    }
    ReplyCheck::showToast("短信已发送，请注意查收!");
    // Every button of the purpose still locked moves to the new deadline.
    for (const auto& w : lock.locked) {
        if (auto c = w.lock()) c->follow();
    }
}

void CodeCountdown::follow() {
    auto& loop = foundation::MainLoop::main();
    loop.cancel(timer_);
    double left = locks()[options_.purpose].deadline - now();
    if (left <= kSlack) {
        finish();
        return;
    }
    // With 59 left, whole is 59 and the wait 59 - 58 = 1; with 57.4 left they are 58 and 0.4. The
    // slack makes 58.0000001 count as 58 and not 59, or the timer would fire almost at once and
    // show the same number twice.
    double whole = std::ceil(left - kSlack);
    std::weak_ptr<CodeCountdown> weak = weak_from_this();
    timer_ = loop.after(left - (whole - 1), [weak] {
        if (auto self = weak.lock()) self->tick();
    });
}

void CodeCountdown::tick() {
    // Rounds because the timer fires close to a whole second, where truncation would turn
    // 57.9999999 into 57.
    long left = std::lround(locks()[options_.purpose].deadline - now());
    if (left <= 0) {
        finish();
        return;
    }
    if (auto b = button_.lock()) b->setTitle("重发（" + std::to_string(left) + "）");
    follow();
}

void CodeCountdown::finish() {
    foundation::MainLoop::main().cancel(timer_);
    timer_ = 0;
    locked_ = false;
    auto& lock = locks()[options_.purpose];
    std::erase_if(lock.locked, [this](const std::weak_ptr<CodeCountdown>& w) {
        auto c = w.lock();
        return !c || c.get() == this;
    });
    if (auto b = button_.lock()) {
        b->setEnabled(true);
        b->setTitle("发送验证码");
        if (options_.endBackground) b->setBackgroundColor(*options_.endBackground);
        if (options_.endTitleColor) b->setTitleColor(*options_.endTitleColor);
    }
}
