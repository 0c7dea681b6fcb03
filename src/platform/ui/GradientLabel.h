#pragma once
// A label whose letters are painted with a linear gradient instead of its text colour: what a
// gradient layer masked by a label's layer shows on the phone (gradient-coloured titles).
#include <optional>

#include "platform/ui/Label.h"
#include "platform/ui/ViewStyle.h"

namespace ui {

class GradientLabel : public Label {
public:
    explicit GradientLabel(Rect frame = {}) : Label(frame) {}

    // In the label's own coordinates; none: the text colour.
    const std::optional<Gradient>& textGradient() const { return textGradient_; }
    void setTextGradient(std::optional<Gradient> g) { textGradient_ = std::move(g); }

private:
    std::optional<Gradient> textGradient_;
};

}  // namespace ui
