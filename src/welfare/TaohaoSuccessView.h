#pragma once
// The result of a tao: a code already issued to somebody else, to copy and try in the game.
#include <memory>
#include <string>

#include "kit/OverlayView.h"

class TaohaoSuccessView : public OverlayView {
public:
    // -initWithFrame:num: over the frame (the bounds of the view it covers), for the code.
    static std::shared_ptr<TaohaoSuccessView> create(ui::Rect frame, const std::string& num);
    TaohaoSuccessView(ui::Rect frame, std::string num) : OverlayView(frame), code(std::move(num)) {}

    std::string code;

    void copyDHM();

private:
    void initSubview();
};
