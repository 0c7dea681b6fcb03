#pragma once
// The expand button of the welfare and gift sections: the section's own title and an arrow while
// collapsed, "收起" and the arrow turned by half a turn while expanded (selected).
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"

class CheckAllBtn : public ui::Button {
public:
    // -initWithFrame:, with the collapsed title ("查看全部活动", ...).
    static std::shared_ptr<CheckAllBtn> create(ui::Rect frame, const std::string& title);
    explicit CheckAllBtn(ui::Rect frame) : ui::Button(frame) {}

    std::shared_ptr<ui::ImageView> arrImg;

    // Selected is expanded: the title follows by state, the arrow turns.
    void setSelected(bool selected) override;
    // Keeps the arrow at its place when the button moves or changes size.
    void layoutSubviews() override;
};
