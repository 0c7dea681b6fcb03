/*
 * Turns changes made inside a block into timed transitions on views. animate pushes its settings
 * on a stack, runs the block and pops them; capture reads the top entry, stamps the transition
 * with start, duration and curve, and adds it to the view. A main-loop timer then finishes the
 * group and runs its completion.
 */
#include "platform/ui/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/View.h"

namespace ui {

namespace {
struct Capture {
    double duration = 0;
    AnimationOptions options;
    std::shared_ptr<AnimationGroup> group;
};
std::vector<Capture>& stack() {
    static std::vector<Capture> s;
    return s;
}
}  // namespace

void AnimationGroup::finish(bool finished) {
    if (done) return;
    done = true;
    foundation::MainLoop::main().cancel(timer);
    if (completion) {
        // Moving the completion out first releases the group's hold on it, and done already blocks
        // a second run if the callback leads back here.
        auto c = std::move(completion);
        c(finished);
    }
}

double ViewTransition::progress(double now) const {
    if (duration <= 0 || now >= start + duration) return 1;
    if (now <= start) return 0;
    return Animation::ease(curve, (now - start) / duration);
}

double Animation::ease(AnimationCurve curve, double t) {
    t = std::clamp(t, 0.0, 1.0);
    switch (curve) {
        case AnimationCurve::Linear: return t;
        case AnimationCurve::EaseIn: return t * t;
        case AnimationCurve::EaseOut: return t * (2 - t);
        // The two halves meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
        case AnimationCurve::EaseInOut: return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t;
    }
    return t;
}

void Animation::animate(double duration, const std::function<void()>& changes,
                        std::function<void(bool)> completion) {
    animate(duration, AnimationOptions{}, changes, std::move(completion));
}

void Animation::animate(double duration, const AnimationOptions& options, const std::function<void()>& changes,
                        std::function<void(bool)> completion) {
    auto group = std::make_shared<AnimationGroup>();
    group->completion = std::move(completion);
    stack().push_back({std::max(duration, 0.0), options, group});
    if (changes) changes();
    stack().pop_back();
    // The completion runs when the time is over, even when nothing changed (as on the phone).
    group->timer = foundation::MainLoop::main().after(std::max(options.delay, 0.0) + std::max(duration, 0.0),
                                                      [group] { group->finish(true); });
}

void Animation::performWithoutAnimation(const std::function<void()>& changes) {
    // Setting the outer entries aside makes isCapturing false for the block, yet an animate call
    // nested in it still records through its own entry.
    auto saved = std::move(stack());
    stack().clear();
    if (changes) changes();
    stack() = std::move(saved);
}

// The innermost block decides, so a zero-duration animate inside a longer one records nothing.
bool Animation::isCapturing() { return !stack().empty() && stack().back().duration > 0; }

void Animation::capture(View& view, ViewTransition t) {
    if (!isCapturing()) return;
    const Capture& c = stack().back();
    t.start = foundation::MainLoop::main().now() + std::max(c.options.delay, 0.0);
    t.duration = c.duration;
    t.curve = c.options.curve;
    t.interactive = c.options.allowUserInteraction;
    t.group = c.group;
    view.addTransition(std::make_shared<ViewTransition>(t));
}

}  // namespace ui
