#pragma once
// The outer page of the detail screens: it shares every drag with the gestures under it, so the
// page and the tab page under the finger both see a vertical drag; the screen's offset pinning
// decides which one moves.
#include "platform/ui/ScrollView.h"

class BaseScrollView : public ui::ScrollView {
public:
    explicit BaseScrollView(ui::Rect frame = {}) : ui::ScrollView(frame) {}
    bool shouldRecognizeSimultaneously(ui::GestureRecognizer& g, ui::GestureRecognizer& other) override;
};
