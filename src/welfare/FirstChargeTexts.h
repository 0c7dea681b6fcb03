#pragma once
// What the first-charge pop-ups share: their "%@" texts filled in order, and the grey lines of their
// cards under the title strip.
#include <string>
#include <vector>

class OverlayView;

class FirstChargeTexts {
public:
    // Each "%@" takes the next value; missing values leave it empty.
    static std::string fill(const std::string& format, const std::vector<std::string>& values);
    // The lines in 0x666666 between the card's title strip and its buttons, each as high as its text.
    static void addLines(OverlayView& popup, const std::vector<std::string>& lines);
};
