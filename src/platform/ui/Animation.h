#pragma once
// Animations of frame, alpha, transform and background colour on the loop's clock.
// Inside animate()'s block, setters change the view's value at once (what layout and hit testing
// read) and record a transition from what was on screen; the presentation values (what is drawn)
// move to the new value over the duration and reach it exactly when the time is over. Then the
// completion runs; a completion may start the next animation (chaining).
#include <functional>
#include <memory>

#include "platform/foundation/MainLoop.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Transform.h"

namespace ui {

class View;

enum class AnimationCurve { EaseInOut, EaseIn, EaseOut, Linear };

struct AnimationOptions {
    double delay = 0;
    AnimationCurve curve = AnimationCurve::EaseInOut;
    bool allowUserInteraction = false;  // otherwise hit testing skips views while they animate
};

struct AnimationGroup {
    std::function<void(bool)> completion;
    foundation::MainLoop::TimerId timer = 0;
    bool done = false;
    void finish(bool finished);
};

struct ViewTransition {
    enum class Property { Frame, BoundsOrigin, Alpha, Transform, BackgroundColor };
    Property property = Property::Alpha;
    Rect fromRect, toRect;
    double fromValue = 0, toValue = 0;
    Transform fromTransform, toTransform;
    Color fromColor, toColor;
    double start = 0;  // loop time when the movement starts (after the delay)
    double duration = 0;
    AnimationCurve curve = AnimationCurve::EaseInOut;
    bool interactive = false;
    std::weak_ptr<AnimationGroup> group;  // owned by its timer, so a view never keeps it alive

    bool isActive(double now) const { return now < start + duration; }
    double progress(double now) const;  // 0...1 with the curve applied
};

class Animation {
public:
    static void animate(double duration, const std::function<void()>& changes,
                        std::function<void(bool finished)> completion = {});
    static void animate(double duration, const AnimationOptions& options, const std::function<void()>& changes,
                        std::function<void(bool finished)> completion = {});
    static void performWithoutAnimation(const std::function<void()>& changes);

    // Called by View's setters: records a transition when inside an animate() block.
    static bool isCapturing();
    static void capture(View& view, ViewTransition transition);

    static double ease(AnimationCurve curve, double t);
};

}  // namespace ui
