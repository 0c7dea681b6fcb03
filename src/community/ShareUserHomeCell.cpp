/*
 * Draws one row of a vertical time line from a text and the row's position. The measured text
 * height t drives the layout: cellHeight gives the table t + 40, and setCellData sizes the bubble,
 * the label and the line segment from the same t. Both measure through textHeight, so row and
 * bubble can't disagree. The type passed to setCellData is a Position, as positionOf returns it.
 */
#include "community/ShareUserHomeCell.h"

#include "kit/Kit.h"
#include "platform/ui/Screen.h"
#include "shell/ToolClass.h"

namespace {

const ui::Font& textFont() {
    static const ui::Font font = ui::Font::system(14);
    return font;
}

// The text's height in the bubble: width W - 77, no kern, line spacing 2.
double textHeight(const std::string& text) {
    // The width must stay equal to contentLab's: the bubble is W - 57 wide with 10 free on each
    // side, so 318 and 298 on a screen 375 wide.
    return ToolClass::getSpaceLabelHeight(text, textFont(), ui::Screen::width() - 77, 0, 2).height;
}

}  // namespace

ShareUserHomeCell::ShareUserHomeCell(const std::string& reuseIdentifier) : ui::TableViewCell(reuseIdentifier) {
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(ui::Color::white());
    auto cv = contentView();
    cv->setBackgroundColor(ui::Color::white());

    lineView = Kit::line({20.5, 0, 1, 0}, 0xEEEEEE);
    cv->addSubview(lineView);
    pointImg = Kit::imageView({17, 24, 8, 8}, "zrv_user_point2");
    cv->addSubview(pointImg);

    bubbleView = std::make_shared<ui::View>(ui::Rect{42, 10, ui::Screen::width() - 57, 20});
    bubbleView->setBackgroundColor(ui::Color::fromHex(0xFFF6ED));
    bubbleView->setCornerRadius(5);
    bubbleView->setBorder(1, ui::Color::fromHex(0xFF8F19));
    contentLab = Kit::label({10, 10, ui::Screen::width() - 77, 0}, 14, 0xFF8F19);
    contentLab->setNumberOfLines(0);
    contentLab->setIdentifier("ShareUserHomeCell.text");
    bubbleView->addSubview(contentLab);
    cv->addSubview(bubbleView);
    // Over the bubble's left border, so the pointer joins it.
    triImg = Kit::imageView({31, 20, 16, 16}, "zrv_user_tra1");
    cv->addSubview(triImg);
}

int ShareUserHomeCell::positionOf(int row, int count) {
    if (row == 0) return First;
    return row == count - 1 ? Last : Middle;
}

// The 40 is 10 above the bubble, 10 inside it at the top and at the bottom, and 10 below it. A
// text 34 high gives a bubble of 54 in a row of 74.
double ShareUserHomeCell::cellHeight(const std::string& text) { return textHeight(text) + 40; }

void ShareUserHomeCell::setCellData(const std::string& text, int type) {
    const double W = ui::Screen::width();
    const double t = textHeight(text);
    bubbleView->setFrame({42, 10, W - 57, t + 20});
    contentLab->setFrame({10, 10, W - 77, t});
    contentLab->setAttributedText(ToolClass::getAttributedStringWithLineSpace(2, 0, textFont(), text));
    contentLab->setTextColor(ui::Color::fromHex(0xFF8F19));

    // Segments of neighbouring rows meet at the row edges. First starts at the point, y 24, and
    // its t + 16 reaches the row's bottom at t + 40; Last runs from the top down to its point.
    switch (type) {
        case First:
            lineView->setFrame({20.5, 24, 1, t + 16});
            break;
        case Last:
            lineView->setFrame({20.5, 0, 1, 24});
            break;
        default:
            lineView->setFrame({20.5, 0, 1, t + 40});
            break;
    }
    // Both sizes share the centre (21, 28), on the line's axis: 15 + 6 and 17 + 4 across, 22 + 6
    // and 24 + 4 down. Both branches set image and frame, because a reused cell may come from
    // another position.
    if (type == Middle) {
        pointImg->setImageNamed("zrv_user_point1");
        pointImg->setFrame({15, 22, 12, 12});
    } else {
        pointImg->setImageNamed("zrv_user_point2");
        pointImg->setFrame({17, 24, 8, 8});
    }
}
