#pragma once
// "帮助": the six writing tips of the feedback form over the whole navigation view. Only "我知道了"
// closes it; a tap elsewhere does nothing.
#include <memory>
#include <string>
#include <vector>

#include "kit/OverlayView.h"

class QuestionHelpView : public OverlayView {
public:
    static std::shared_ptr<QuestionHelpView> create(ui::Rect frame);
    explicit QuestionHelpView(ui::Rect frame) : OverlayView(frame) {}

    static const std::vector<std::string>& tips();

private:
    void initSubview();
};
