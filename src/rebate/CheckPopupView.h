#pragma once
// The look the three verification pop-ups share: the accent title strip whose text starts with nine
// blanks so that it clears the icon 50 points left of the card's centre, dashed separators, the
// orange dots in front of the captions and the 13-point texts scaled with the screen's width. Taps on
// the dim area do nothing: only the pop-up's own buttons close it.
#include <memory>
#include <string>

#include "kit/OverlayView.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"

class CheckPopupView : public OverlayView {
public:
    explicit CheckPopupView(ui::Rect frame) : OverlayView(frame) {}

    static constexpr double textLeft = 20;     // separators and plain lines
    static constexpr double captionLeft = 38;  // captions behind a dot
    static constexpr double buttonHeight = 44;

    // The 13-point text scaled by the screen's width over 375.
    static ui::Font scaledFont();

protected:
    // The card with its strip: nine blanks, then the title; the icon beside it.
    void buildCard(double cardHeight, const std::string& title, const std::string& icon);
    // A dashed line from the left text edge to 40 short of the card's width; answers its bottom.
    double drawDashLine(double y);
    // A dot 17 below `above`; answers the frame of the caption in front of it (from captionLeft).
    ui::Rect createPoint(double above);
    // The dot with its caption (bold 14 or the scaled 13).
    std::shared_ptr<ui::Label> createPoint(double above, const std::string& caption, bool bold);
    // A label across the text width.
    std::shared_ptr<ui::Label> line(double y, double height, const std::string& text, std::uint32_t colour,
                                    bool bold = false, bool centred = false);
};
