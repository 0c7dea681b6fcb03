#pragma once
// The look the home pages and their rows share: their few builders and the rules they apply alike
// (small screens, measured text widths, the round label's colour).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class GameModel;

class HomeLook {
public:
    static std::shared_ptr<ui::Label> label(ui::Rect frame, double size, std::uint32_t colour, bool bold = false);
    // A picture view with rounded, clipped corners (radius 0: square).
    static std::shared_ptr<ui::ImageView> picture(ui::Rect frame, double radius = 0);
    static std::shared_ptr<ui::View> line(ui::Rect frame, std::uint32_t colour);

    // A screen exactly 480 or 568 points high: tags use 8-point text there.
    static bool isSmallScreen();
    // The width a one-line text needs with that font and letter spacing, wrapped at maxWidth.
    static double textWidth(const std::string& text, const ui::Font& font, double kern, double maxWidth);
    // The round label's colour: 0xFF982C for a game without `game_button_color`; the server's colour
    // when it has one; none (the platform's default) when its text is not a colour.
    static std::optional<ui::Color> buttonColour(const GameModel& game);
    // Text and border of a round label in that colour.
    static void paintRound(ui::Label& label, const GameModel& game);
};
