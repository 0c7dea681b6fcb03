/*
 * Adds an icon with its title, or a top hairline, to a section the caller owns; no state is kept
 * here.
 */
#include "game/WelfareHeader.h"

#include "kit/Kit.h"

std::shared_ptr<ui::Label> WelfareHeader::add(ui::View& section, const std::string& icon, const std::string& title,
                                              double titleWidth, bool shrinks) {
    section.addSubview(Kit::imageView({20, 15, 25, 25}, icon));
    auto label = Kit::label({50, 15, titleWidth, 25}, 15, 0x333333, true);
    label->setText(title);
    if (shrinks) {
        label->setAdjustsFontSizeToFitWidth(true);
        // Lets the 15-point title go down to 7.5 points.
        label->setMinimumScaleFactor(0.5);
    }
    section.addSubview(label);
    return label;
}

void WelfareHeader::addTopLine(ui::View& section) {
    // The width is read once, so give the section its frame first.
    section.addSubview(Kit::line({0, 0, section.frame().width(), 0.5}));
}
