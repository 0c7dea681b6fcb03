#pragma once
// The agreement line of both registration screens: the tick box and "注册即同意《用户协议》" with the
// agreement's name in blue. The line only draws the tick; the screen decides what a tap changes.
#include <functional>
#include <memory>

#include "platform/ui/View.h"

namespace ui {
class Button;
}

class ClauseLineView : public ui::View {
public:
    static std::shared_ptr<ClauseLineView> create(ui::Rect frame);
    explicit ClauseLineView(ui::Rect frame) : ui::View(frame) {}

    void setTicked(bool ticked);
    bool isTicked() const { return ticked_; }

    std::function<void()> onTick;    // a tap on the box
    std::function<void()> onClause;  // a tap on the text

private:
    void build();
    std::shared_ptr<ui::Button> tick_;
    bool ticked_ = true;
};
