#pragma once
// The base of gesture recognisers. The window hands every touch of a sequence to the recognisers
// of the touched view and its ancestors (deepest first) before the view itself. A recogniser that
// recognises makes the others fail unless one of the pair recognises together with the other, and
// (by default) cancels the touch in the view.
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/Touch.h"

namespace ui {

class View;
class GestureRecognizer;

class GestureRecognizerDelegate {
public:
    virtual ~GestureRecognizerDelegate() = default;
    virtual bool gestureRecognizerShouldBegin(GestureRecognizer& g) { (void)g; return true; }
    virtual bool shouldRecognizeSimultaneously(GestureRecognizer& g, GestureRecognizer& other) {
        (void)g; (void)other;
        return false;
    }
    virtual bool shouldReceiveTouch(GestureRecognizer& g, const Touch& t) { (void)g; (void)t; return true; }
};

class GestureRecognizer : public std::enable_shared_from_this<GestureRecognizer> {
public:
    enum class State { Possible, Began, Changed, Ended, Cancelled, Failed };
    using Action = std::function<void(GestureRecognizer&)>;

    virtual ~GestureRecognizer() = default;

    // Actions run in order on every Began, Changed and Ended (a discrete gesture only on Ended).
    void addAction(Action a) { actions_.push_back(std::move(a)); }
    void removeAllActions() { actions_.clear(); }

    State state() const { return state_; }
    std::shared_ptr<View> view() const { return view_.lock(); }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool e) { enabled_ = e; }
    bool cancelsTouchesInView() const { return cancelsTouches_; }
    void setCancelsTouchesInView(bool c) { cancelsTouches_ = c; }
    // Recognise together with any other recogniser of the same touch.
    bool recognizesSimultaneously() const { return simultaneous_; }
    void setRecognizesSimultaneously(bool s) { simultaneous_ = s; }
    void setDelegate(std::weak_ptr<GestureRecognizerDelegate> d) { delegate_ = std::move(d); }
    std::shared_ptr<GestureRecognizerDelegate> delegate() const { return delegate_.lock(); }

    // Where the touch is now, in a view's coordinates (null: the window's).
    Point locationIn(const View* v) const;
    // True when this and `other` may both be recognised.
    bool canRecognizeWith(GestureRecognizer& other);

    // Driven by the window.
    using Arbiter = std::function<bool(GestureRecognizer&)>;
    void beginTracking(Arbiter arbiter);
    virtual void touchBegan(const Touch& t);
    virtual void touchMoved(const Touch& t);
    virtual void touchEnded(const Touch& t);
    virtual void touchCancelled(const Touch& t);
    // Back to Possible after the sequence ends.
    virtual void reset();
    bool isActive() const { return state_ == State::Began || state_ == State::Changed; }
    bool hasRecognized() const { return state_ == State::Began || state_ == State::Changed || state_ == State::Ended; }
    void fail();

    void setView(const std::shared_ptr<View>& v) { view_ = v; }

protected:
    // Moves the state; Began and Ended from Possible ask the delegate and the window first.
    void setState(State s);
    virtual bool isDiscrete() const { return false; }
    Touch lastTouch_;

private:
    void runActions();
    State state_ = State::Possible;
    std::weak_ptr<View> view_;
    std::vector<Action> actions_;
    bool enabled_ = true;
    bool cancelsTouches_ = true;
    bool simultaneous_ = false;
    std::weak_ptr<GestureRecognizerDelegate> delegate_;
    Arbiter arbiter_;
};

}  // namespace ui
