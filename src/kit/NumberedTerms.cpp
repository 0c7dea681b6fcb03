/*
 * Stacks numbered items down a view, each one a badge and a wrapped text, with y carrying the
 * running position from item to item. The caller gets the final y back to place what follows.
 */
#include "kit/NumberedTerms.h"

#include "kit/Kit.h"
#include "shell/ToolClass.h"

namespace {
constexpr double kBadge = 12, kTextLeft = 18, kLineSpace = 1;
}

std::shared_ptr<ui::Label> NumberedTerms::badge(ui::Rect frame, int number) {
    auto l = Kit::label(frame, 11, 0xFFFFFF);
    l->setText(std::to_string(number));
    l->setTextAlignment(ui::TextAlignment::Center);
    l->setBackgroundColor(ui::Color::fromHex(0x666667));
    l->setCornerRadius(frame.width() / 2);
    l->setClipsToBounds(true);
    return l;
}

double NumberedTerms::add(const std::shared_ptr<ui::View>& into, double x, double top, double width,
                          const std::vector<std::string>& items, double gap) {
    const ui::Font font = ui::Font::system(12);
    const double textW = width - kTextLeft;
    double y = top;
    int n = 0;
    for (const auto& item : items) {
        into->addSubview(badge({x, y + 2, kBadge, kBadge}, ++n));
        // Measured with the same font, width and line spacing as the label below, since this
        // height also sets where the next item starts.
        const double h = ToolClass::getSpaceLabelHeight(item, font, textW, 0, kLineSpace).height;
        auto text = Kit::label({x + kTextLeft, y, textW, h}, font, 0x999999);
        text->setNumberOfLines(0);
        text->setAttributedText(ToolClass::getAttributedStringWithLineSpace(kLineSpace, 0, font, item));
        into->addSubview(text);
        y += h + gap;
    }
    // Takes off the gap added after the last item: from top 0, heights 20 and 30 with gap 8 return
    // 58.
    return y - gap;
}
