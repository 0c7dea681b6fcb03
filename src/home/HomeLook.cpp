/*
 * Settles the looks that home pages share from the screen, a font or a game's data; paintRound
 * draws with whatever buttonColour decides.
 */
#include "home/HomeLook.h"

#include "data/GameModel.h"
#include "platform/ui/Screen.h"
#include "shell/ToolClass.h"

bool HomeLook::isSmallScreen() {
    const double h = ui::Screen::height();
    return h == 480 || h == 568;
}

double HomeLook::textWidth(const std::string& text, const ui::Font& font, double kern, double maxWidth) {
    return ToolClass::getSpaceLabelHeight(text, font, maxWidth, kern, 0).width;
}

std::optional<ui::Color> HomeLook::buttonColour(const GameModel& game) {
    if (!game.hasKey("game_button_color")) return ToolClass::colorWithHex(0xFF982C);
    return ToolClass::colorWithHexString(game.game_button_color);
}

void HomeLook::paintRound(ui::Label& label, const GameModel& game) {
    const auto colour = buttonColour(game);
    // A colour that cannot be parsed leaves black text and a clear border, so the label stays
    // readable without a visible ring.
    label.setTextColor(colour.value_or(ui::Color::black()));
    label.setBorder(1, colour.value_or(ui::Color::clear()));
}
