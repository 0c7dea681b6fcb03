#pragma once
// The header the welfare sections share: a 25-point icon at (20, 15) and the bold 15-point title
// beside it (shrinking to fit unless told not to); content starts at y 50.
#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class WelfareHeader {
public:
    static std::shared_ptr<ui::Label> add(ui::View& section, const std::string& icon, const std::string& title,
                                          double titleWidth = 150, bool shrinks = true);
    // The 0.5-point hairline across the top of a section.
    static void addTopLine(ui::View& section);
};
