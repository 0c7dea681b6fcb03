#pragma once
// One withdrawal option of the amount grid: the money over its price in points on a white ground,
// with a 1-point border; the chosen option is drawn in the accent colour. It answers every tap (no
// throttle): choosing is harmless.
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

class MoneyButton : public ui::Button {
public:
    static std::shared_ptr<MoneyButton> create(ui::Rect frame);
    explicit MoneyButton(ui::Rect frame) : ui::Button(frame) {}

    // Chosen: both labels and the border 0xFF982C; plain: 0x333333 over 0x999999, border 0xEEEEEE.
    void setChosen(bool chosen);
    bool isChosen() const { return chosen_; }

    std::shared_ptr<ui::Label> numLab;    // "%@" of `rmb`
    std::shared_ptr<ui::Label> pointLab;  // "%@积分" of `intergral`

private:
    bool chosen_ = false;
};
