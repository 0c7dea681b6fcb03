#pragma once
// The common rebate questions as a pop-up over the navigation container: a tap on a question, or
// "查看全部" (question 0), reports the index through questionClick and closes; "我知道了" only closes.
// Taps on the dimmed backdrop do nothing.
#include <functional>
#include <memory>

#include "kit/OverlayView.h"

namespace ui {
class ViewController;
}

class RebateQuestionView : public OverlayView {
public:
    // -initWithFrame: over the frame (the bounds of the view it covers).
    static std::shared_ptr<RebateQuestionView> create(ui::Rect frame);
    explicit RebateQuestionView(ui::Rect frame) : OverlayView(frame) {}

    // Lays the pop-up over the screen's navigation container; a chosen question n pushes the help
    // screen on its questions with row n on top. What every rebate screen's "常见问题" does.
    static std::shared_ptr<RebateQuestionView> showFor(ui::ViewController& screen);

    std::function<void(int index)> questionClick;
    void setQuestionClick(std::function<void(int)> f) { questionClick = std::move(f); }

    void btnClick(int tag);
    void check();

private:
    void initSubview();
};
