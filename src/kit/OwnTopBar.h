#pragma once
// The white top bar of a screen that hides the system bar: a back button ("bt_back", identifier
// "own-back") and a title (16 pt 0x666666) that also goes back when tapped, over a 1-point 0xEEEEEE
// line along its bottom. The screen adds its own buttons at the right.
#include <functional>
#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class OwnTopBar : public ui::View {
public:
    // frame: the bar with the status bar included; statusHeight: where the 44-point row starts.
    static std::shared_ptr<OwnTopBar> create(ui::Rect frame, double statusHeight, std::function<void()> back);
    explicit OwnTopBar(ui::Rect frame) : ui::View(frame) {}

    std::shared_ptr<ui::Button> backBtn;
    std::shared_ptr<ui::Label> titleLab;
};
