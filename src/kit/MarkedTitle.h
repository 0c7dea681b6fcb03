#pragma once
// A one-line title with a small mark right after it (the "new" picture): the title is as wide as its
// text but ends where the mark, gap points after it, still ends at limitX (a longer title is cut with
// "…"); the mark moves to the title's end, so it never covers text.
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class MarkedTitle {
public:
    static void place(ui::Label& title, ui::View& mark, double limitX, double gap = 3);
};
