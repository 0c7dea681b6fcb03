#pragma once
// Turns the shared keyboard avoidance off while a screen shows (screens with their own input
// bars): the screen calls engage() when it is about to appear and release() when it is about to
// disappear. While any such switch is engaged, avoidance stays off, so a push from one such screen
// to another keeps it off whatever order their appear and disappear events come in; the last one
// going turns it back on. A switch that goes away while engaged lets go too.
class KeyboardAvoidanceOff {
public:
    enum class Scope {
        AvoidanceAndToolbar,  // moving views above the keyboard, and the "完成" bar
        TextViews,            // only leaving multi-line text views (and their clipping) alone
    };
    explicit KeyboardAvoidanceOff(Scope scope = Scope::AvoidanceAndToolbar) : scope_(scope) {}
    ~KeyboardAvoidanceOff() { release(); }
    KeyboardAvoidanceOff(const KeyboardAvoidanceOff&) = delete;
    KeyboardAvoidanceOff& operator=(const KeyboardAvoidanceOff&) = delete;

    void engage();
    void release();
    bool isEngaged() const { return on_; }

    // Tests: forget every holder.
    static void reset();

private:
    Scope scope_;
    bool on_ = false;
};
