#pragma once
// What the two contact pop-ups share: the header of the card, their section titles (an accent dot
// and a bold title) and their lines (12 pt, line spacing 2, 5 apart), laid out from a top.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kit/OverlayView.h"

namespace ServicePopupText {

struct Line {
    std::string text;
    std::uint32_t colour;
};
struct Section {
    std::string title;  // empty: lines only
    std::vector<Line> lines;
};

// The options of a contact pop-up with the given title and card height.
OverlayView::Options options(const std::string& title, double cardHeight);
// The height the sections take on a card of that width (from the top of the first section).
double height(const std::vector<Section>& sections, double cardWidth);
// Lays the sections on the card from `top`.
void add(OverlayView& popup, const std::vector<Section>& sections, double top);

}  // namespace ServicePopupText
