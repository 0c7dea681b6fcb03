#pragma once
// One staff member of the scoring card: a fixed avatar, the name and, once rated, the badge "已评".
// The look follows is_scored; `rect` is the button's place in the grid when no panel is open.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class ScoreButton : public ui::Button {
public:
    static std::shared_ptr<ScoreButton> create(ui::Rect frame);
    explicit ScoreButton(ui::Rect frame) : ui::Button(frame) {}

    std::int32_t kid = 0;
    std::int32_t is_scored = 0;
    ui::Rect rect;
    std::shared_ptr<ui::ImageView> headImg;
    std::shared_ptr<ui::Label> titleLab;
    std::shared_ptr<ui::Label> pingLab;

    void setIs_scored(std::int32_t scored);
    // The tapped look while its panel is open; the next setIs_scored takes it away.
    void highlight();

private:
    void initSubview();
};
