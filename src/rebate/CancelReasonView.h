#pragma once
// One reason of the withdrawal sheet: a grey rounded row with a tick mark at its left and the reason
// text after it.
#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class CancelReasonView : public ui::Button {
public:
    static std::shared_ptr<CancelReasonView> create(ui::Rect frame);
    explicit CancelReasonView(ui::Rect frame) : ui::Button(frame) {}

    std::shared_ptr<ui::Label> desLab;
    std::shared_ptr<ui::ImageView> tickImg;
    int is_choosed = 0;
    // 1 chosen, 0 not; swaps the tick picture.
    void setIs_choosed(int chosen);

private:
    void initSubview();
};
