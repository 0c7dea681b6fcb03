/*
 * Lets a gesture run alongside any other, whichever two are asked about.
 */
#include "game/BaseScrollView.h"

bool BaseScrollView::shouldRecognizeSimultaneously(ui::GestureRecognizer&, ui::GestureRecognizer&) { return true; }
