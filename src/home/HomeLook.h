#pragma once
// The rules the home pages and their rows apply alike: small screens, measured text widths, the round
// label's colour. (Their views come from the kit's builders.)
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"

class GameModel;

class HomeLook {
public:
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
