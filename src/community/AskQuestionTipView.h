#pragma once
// "问答须知": the rules of the question boards on a card over the navigation container, sized by its
// texts (an introduction, the manners as two picture lines, the daily limits); only "我知道了"
// closes it.
#include <memory>
#include <vector>

#include "kit/OverlayView.h"
#include "platform/ui/RichLabel.h"

class AskQuestionTipView : public OverlayView {
public:
    static std::shared_ptr<AskQuestionTipView> create(ui::Rect frame);
    explicit AskQuestionTipView(ui::Rect frame) : OverlayView(frame) {}

    // Opens it over a screen's navigation container.
    static std::shared_ptr<AskQuestionTipView> showOver(ui::ViewController& screen);

    // The two manners lines.
    std::vector<std::shared_ptr<ui::RichLabel>> markupLines;
};
