#pragma once
// The comment rules pop-up: how comments are judged and rewarded, on the kit's overlay. The card is
// as tall as its texts (taller on narrow phones, where they wrap) and centred; only "关闭" closes it.
// Openers make it over the view they cover (a navigation container's or the current screen's) and
// add it on top.
#include <memory>
#include <string>

#include "kit/OverlayView.h"

class CommentRuleView : public OverlayView {
public:
    static std::shared_ptr<CommentRuleView> create(ui::Rect frame);
    explicit CommentRuleView(ui::Rect frame) : OverlayView(frame) {}

    // Makes one over the view and adds it on top.
    static std::shared_ptr<CommentRuleView> showOver(const std::shared_ptr<ui::View>& host);

    // The section heading: an accent dot and the title in bold.
    static std::shared_ptr<ui::View> createView(const std::string& title, ui::Rect frame);
};
