/*
 * Rotates views with repeating timers on the main loop, keeping one record per view address and
 * key in a shared map. start saves the view's transform and schedules a timer that computes the
 * angle from elapsed time; stop cancels the timer and restores that transform. Records hold views
 * weakly, and those of destroyed views are removed by the timer itself or by isSpinning.
 */
#include "platform/ui/Spin.h"

#include <cmath>
#include <map>
#include <numbers>
#include <utility>

#include "platform/foundation/MainLoop.h"

namespace ui {

namespace {

// About thirty steps a second: smooth in a recording, cheap on the virtual clock.
constexpr double kStep = 1.0 / 30;

struct Turn {
    std::weak_ptr<View> view;
    foundation::MainLoop::TimerId timer = 0;
    Transform base;
};

std::map<std::pair<const View*, std::string>, Turn>& turns() {
    static std::map<std::pair<const View*, std::string>, Turn> all;
    return all;
}

}  // namespace

bool Spin::start(const std::shared_ptr<View>& view, const std::string& key, double period) {
    // isSpinning also clears a stale record, so a new view at a reused address can start.
    if (!view || isSpinning(*view, key)) return false;
    auto& loop = foundation::MainLoop::main();
    const auto id = std::make_pair(static_cast<const View*>(view.get()), key);
    const double began = loop.now();
    const Transform base = view->transform();
    std::weak_ptr<View> weak = view;
    Turn turn{weak, 0, base};
    turn.timer = loop.every(kStep, [id, weak, began, base, period] {
        auto v = weak.lock();
        if (!v) {
            // The timer's id is not known when the closure is made, so it is looked up in the map.
            auto it = turns().find(id);
            if (it != turns().end()) {
                foundation::MainLoop::main().cancel(it->second.timer);
                turns().erase(it);
            }
            return;
        }
        double turnsDone = period > 0 ? (foundation::MainLoop::main().now() - began) / period : 0;
        // Elapsed time sets the angle, so late ticks do not slow the turn. With a period of 2, 5
        // seconds make 2.5 turns, and the fraction 0.5 gives pi. A period of zero or less holds
        // the angle at 0.
        double angle = 2 * std::numbers::pi * (turnsDone - std::floor(turnsDone));
        v->setTransform(Transform::rotation(angle).concat(base));
    });
    turns()[id] = turn;
    return true;
}

bool Spin::isSpinning(const View& view, const std::string& key) {
    auto it = turns().find({&view, key});
    if (it == turns().end()) return false;
    // A gone view, or a loop reset that dropped the timer, ends the spin.
    if (it->second.view.expired() || !foundation::MainLoop::main().isScheduled(it->second.timer)) {
        foundation::MainLoop::main().cancel(it->second.timer);
        turns().erase(it);
        return false;
    }
    return true;
}

void Spin::stop(View& view, const std::string& key) {
    auto it = turns().find({&view, key});
    if (it == turns().end()) return;
    foundation::MainLoop::main().cancel(it->second.timer);
    // Copied out because erasing the record invalidates the iterator.
    Transform base = it->second.base;
    bool alive = !it->second.view.expired();
    turns().erase(it);
    // An expired record belonged to an earlier view at this address, so its transform must not be
    // put on this one.
    if (alive) view.setTransform(base);
}

}  // namespace ui
