#pragma once
// The user level badge: the picture `zrv_user_vbg` holding the icon `zrv_user_v` and the level's
// name, 1 to 5 "青铜" "白银" "黄金" "白金" "钻石"; level 0 hides it. Frames, font size and colour vary
// per screen (the style); so does another level (shown with the text it had, or emptied). Also the
// four medal pictures in their display order.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class LevelBadge : public ui::ImageView {
public:
    struct Style {
        ui::Rect icon{5, 3, 10, 10};
        ui::Rect name{14, 0, 20, 16};
        double fontSize = 8;
        std::uint32_t colour = 0xFF982C;  // some screens: 0xDB6D0A
        bool otherLevelEmpties = false;   // a level past 5: empty text instead of the text it had
    };

    static std::shared_ptr<LevelBadge> create(ui::Rect frame, const Style& style);
    static std::shared_ptr<LevelBadge> create(ui::Rect frame) { return create(frame, Style{}); }
    explicit LevelBadge(ui::Rect frame) : ui::ImageView(frame) {}

    void setLevel(int level);
    std::shared_ptr<ui::Label> nameLabel() const { return name_; }

    // "青铜" ... "钻石" for 1 to 5; none otherwise.
    static std::optional<std::string> levelName(int level);
    // "hao_%d" (pay), "qian_%d" (sign), "ping_%d" (comment), "zhu_%d" (answer), in that order.
    static std::array<std::string, 4> medalImages(int payLevel, int signLevel, int commentLevel, int answerLevel);

private:
    Style style_;
    std::shared_ptr<ui::Label> name_;
};
