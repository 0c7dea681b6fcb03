/*
 * Counts the engaged switches of each scope across the process and turns that scope's two avoider
 * settings back on only when its count is zero; on_ lets one switch count at most once, however
 * often engage() is called.
 */
#include "kit/KeyboardAvoidanceOff.h"

#include "platform/ui/KeyboardAvoider.h"

namespace {
// Indexed by Scope's numeric value.
int holders[2] = {0, 0};

void apply(KeyboardAvoidanceOff::Scope scope) {
    auto& avoider = ui::KeyboardAvoider::shared();
    const bool free = holders[static_cast<int>(scope)] == 0;
    if (scope == KeyboardAvoidanceOff::Scope::AvoidanceAndToolbar) {
        avoider.setEnabled(free);
        avoider.setEnableAutoToolbar(free);
    } else {
        avoider.setAdjustsTextViews(free);
        avoider.setFixesTextViewClipping(free);
    }
}
}  // namespace

void KeyboardAvoidanceOff::engage() {
    if (on_) return;
    on_ = true;
    ++holders[static_cast<int>(scope_)];
    apply(scope_);
}

void KeyboardAvoidanceOff::release() {
    if (!on_) return;
    on_ = false;
    --holders[static_cast<int>(scope_)];
    apply(scope_);
}

void KeyboardAvoidanceOff::reset() { holders[0] = holders[1] = 0; }
