#pragma once
// A single tap: the finger goes down and up without moving more than 10 points.
#include "platform/ui/GestureRecognizer.h"

namespace ui {

class TapGestureRecognizer : public GestureRecognizer {
public:
    static constexpr double allowedMovement = 10;
    void touchBegan(const Touch& t) override;
    void touchMoved(const Touch& t) override;
    void touchEnded(const Touch& t) override;

protected:
    bool isDiscrete() const override { return true; }

private:
    Point start_;
};

}  // namespace ui
