/*
 * Fills text templates and stacks lines of text on a pop-up's card. addLines needs the card to
 * exist, so it comes after the pop-up's build.
 */
#include "welfare/FirstChargeTexts.h"

#include "kit/Kit.h"
#include "kit/OverlayView.h"

#include <algorithm>

// "《%@》%@元" with {"A", "6"} gives "《A》6元". Only the format is searched, so a "%@" inside a value
// stays as text, and spare values are ignored.
std::string FirstChargeTexts::fill(const std::string& format, const std::vector<std::string>& values) {
    std::string out;
    std::size_t next = 0, from = 0;
    for (std::size_t at = format.find("%@"); at != std::string::npos; at = format.find("%@", from)) {
        out += format.substr(from, at - from);
        if (next < values.size()) out += values[next];
        ++next;
        from = at + 2;
    }
    return out + format.substr(from);
}

void FirstChargeTexts::addLines(OverlayView& popup, const std::vector<std::string>& lines) {
    auto card = popup.card();
    const double w = card->frame().width() - 30;
    double y = popup.contentTop() + 12;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto label = Kit::label({15, y, w, 20}, 14, 0x666666);
        label->setNumberOfLines(0);
        label->setText(lines[i]);
        // A short line still takes 20 points; one measured at 34 moves the next down by 42.
        double h = std::max(20.0, label->sizeThatFits({w, 1000}).height);
        label->setFrame({15, y, w, h});
        card->addSubview(label);
        y += h + 8;
    }
}
