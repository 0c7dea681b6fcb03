#pragma once
// Numbered terms on a pop-up's card (the seller's notices): each item a round 12-point badge (white
// 11-point digit on 0x666667) and its text in 12-point 0x999999 with 1 point of line spacing,
// wrapped to the width left after the badge.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class NumberedTerms {
public:
    // Adds the items into `into` from (x, top) over `width`, `gap` apart; returns the y under the last.
    static double add(const std::shared_ptr<ui::View>& into, double x, double top, double width,
                      const std::vector<std::string>& items, double gap = 8);
    // One round badge with the number (`createNum:`).
    static std::shared_ptr<ui::Label> badge(ui::Rect frame, int number);
};
