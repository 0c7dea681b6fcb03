/*
 * Measures the title's whole text on one line, clamps that width to the room left before limitX,
 * then sets the mark behind it.
 */
#include "kit/MarkedTitle.h"

#include <algorithm>

void MarkedTitle::place(ui::Label& title, ui::View& mark, double limitX, double gap) {
    const ui::Rect t = title.frame();
    const double own = title.sizeThatFits({1e6, t.height()}).width;
    // From x 10 with limitX 200, a 20-wide mark and gap 3, at most 167 remain; a negative rest
    // becomes 0.
    const double w = std::max(0.0, std::min(own, limitX - mark.frame().width() - gap - t.x()));
    title.setFrame({t.x(), t.y(), w, t.height()});
    const ui::Rect m = mark.frame();
    mark.setFrame({t.x() + w + gap, m.y(), m.width(), m.height()});
}
