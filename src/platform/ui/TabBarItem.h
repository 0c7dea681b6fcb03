#pragma once
// A slot of the tab bar: title, picture and selected picture (drawn untinted), title colours per
// state, a badge.
#include <optional>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"

namespace ui {

struct TabBarItem {
    std::string title;
    ImagePtr image;
    ImagePtr selectedImage;
    Color titleColor = Color::fromHex(0x999999);
    Color selectedTitleColor = Color::fromHex(0x007AFF);
    Font font = Font::system(10);
    std::string badgeValue;  // empty: no badge
    int tag = 0;
};

}  // namespace ui
