/*
 * Builds a square-style button for a staff member and switches it between three looks: unrated,
 * rated and tapped. initSubview creates the parts and ends in the unrated look; setIs_scored
 * stores the state and redraws from it, while highlight paints over the look without changing the
 * state.
 */
#include "service/ScoreButton.h"

#include "kit/Kit.h"
#include "platform/ui/Screen.h"
#include "shell/ToolClass.h"

std::shared_ptr<ScoreButton> ScoreButton::create(ui::Rect frame) {
    auto b = std::make_shared<ScoreButton>(frame);
    b->initSubview();
    return b;
}

void ScoreButton::initSubview() {
    const double side = frame().width();
    setBackgroundColor(ui::Color::white());
    setCornerRadius(5);
    setBorder(1, ToolClass::colorWithHex(0xEEEEEE));
    // The avatar is centred across, at x 25 in a button 100 wide. Its top scales with the screen
    // height: 15 on a screen 667 high, about 16.6 on one 736 high.
    headImg = Kit::imageView({(side - 50) / 2, ui::Screen::height() * 15 / 667, 50, 50}, "zrv_ser_head2");
    // The parts ignore touches so that a tap on them counts as a tap on the button.
    headImg->setUserInteractionEnabled(false);
    addSubview(headImg);
    titleLab = Kit::label({0, headImg->frame().maxY() + 10, side, 20}, 13, 0x666666);
    titleLab->setTextAlignment(ui::TextAlignment::Center);
    titleLab->setUserInteractionEnabled(false);
    addSubview(titleLab);
    pingLab = Kit::label({headImg->frame().maxX() - 10, headImg->frame().y() - 5, 30, 15}, 11, 0xFFFFFF);
    pingLab->setText("已评");
    pingLab->setTextAlignment(ui::TextAlignment::Center);
    pingLab->setBackgroundColor(ToolClass::colorWithHex(0xFF982C));
    pingLab->setCornerRadius(7.5);
    pingLab->setClipsToBounds(true);
    pingLab->setUserInteractionEnabled(false);
    addSubview(pingLab);
    // Has to come last, as it uses the labels and the image created above.
    setIs_scored(0);
}

void ScoreButton::setIs_scored(std::int32_t scored) {
    is_scored = scored;
    const bool rated = scored != 0;
    setBackgroundColor(rated ? ToolClass::colorWithHex(0xF2F2F2) : ui::Color::white());
    setBorder(1, ToolClass::colorWithHex(0xEEEEEE));
    titleLab->setTextColor(ToolClass::colorWithHex(rated ? 0x999999 : 0x666666));
    headImg->setImageNamed(rated ? "zrv_ser_head1" : "zrv_ser_head2");
    pingLab->setHidden(!rated);
}

// Leaves is_scored, the avatar and the badge alone, so calling setIs_scored with the stored value
// restores the former look.
void ScoreButton::highlight() {
    setBackgroundColor(ToolClass::colorWithHex(0xFFFAF6));
    setBorder(1, ToolClass::colorWithHex(0xFF982C));
    titleLab->setTextColor(ToolClass::colorWithHex(0xFF982C));
}
