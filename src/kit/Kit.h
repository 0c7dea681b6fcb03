#pragma once
// The small builders every screen uses: a label from size and colour, a hairline, a picture view and
// a titled button. Colours are the 0xRRGGBB values the screens' descriptions give.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class Kit {
public:
    // A label in the system font (bold when asked), or in a given font.
    static std::shared_ptr<ui::Label> label(ui::Rect frame, double size, std::uint32_t colour, bool bold = false);
    static std::shared_ptr<ui::Label> label(ui::Rect frame, const ui::Font& font, std::uint32_t colour);
    // A hairline (any thin frame) in the colour; bands and separators are 0xEEEEEE.
    static std::shared_ptr<ui::View> line(ui::Rect frame, std::uint32_t colour = 0xEEEEEE);
    // A picture view showing a package picture (nothing when the name is empty); with corners of
    // that radius, clipped, when cornerRadius > 0.
    static std::shared_ptr<ui::ImageView> imageView(ui::Rect frame, const std::string& name = "",
                                                    double cornerRadius = 0);
    // A button with a title in the system font and colour, on a ground colour when given, rounded
    // when cornerRadius > 0.
    static std::shared_ptr<ui::Button> button(ui::Rect frame, const std::string& title, double size,
                                              std::uint32_t titleColour,
                                              std::optional<std::uint32_t> ground = std::nullopt,
                                              double cornerRadius = 0);
};
