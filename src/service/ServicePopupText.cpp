/*
 * Measures and lays out titled text sections for the pop-up cards. height and add walk the
 * sections with the same steps, so a caller can size a card with height, build it, and then let
 * add fill it. A changed gap, font or spacing has to reach both walks, which is why they share the
 * constants and lineHeight.
 */
#include "service/ServicePopupText.h"

#include "kit/Kit.h"
#include "platform/ui/Font.h"
#include "shell/ToolClass.h"

namespace ServicePopupText {

namespace {
constexpr double kSide = 20;
constexpr double kTitleH = 20;
constexpr double kGap = 5;
constexpr double kSectionGap = 10;

// Font, kern 0 and spacing 2 repeat those of the attributed text in add; a difference would make
// lines overlap or drift apart.
double lineHeight(const std::string& text, double width) {
    return ToolClass::getSpaceLabelHeight(text, ui::Font::system(12), width, 0, 2).height;
}
}  // namespace

OverlayView::Options options(const std::string& title, double cardHeight) {
    OverlayView::Options o;
    o.cardHeight = cardHeight;
    o.title = title;
    o.titleSize = 16;
    o.titleBold = false;
    o.titleIcon = "zrv_ser_link2";
    o.maskTap = OverlayView::MaskTap::Nothing;
    return o;
}

double height(const std::vector<Section>& sections, double cardWidth) {
    double h = 0;
    for (const auto& s : sections) {
        if (!s.title.empty()) h += kTitleH + kGap;
        for (const auto& l : s.lines) h += lineHeight(l.text, cardWidth - 2 * kSide) + kGap;
        h += kSectionGap;
    }
    return h;
}

// The card must already be built, since its width sets the wrapping.
void add(OverlayView& popup, const std::vector<Section>& sections, double top) {
    auto card = popup.card();
    const double W = card->frame().width() - 2 * kSide;
    double y = top;
    for (const auto& s : sections) {
        if (!s.title.empty()) {
            // Centres the dot on the title: 8 down in a row 20 high.
            auto dot = Kit::line({kSide, y + (kTitleH - 4) / 2, 4, 4}, 0xFF982C);
            dot->setCornerRadius(2);
            card->addSubview(dot);
            // The title moves 10 right to clear the dot and is 10 narrower, so it ends at the same
            // right edge as the lines.
            auto title = Kit::label({kSide + 10, y, W - 10, kTitleH}, 14, 0x333333, true);
            title->setText(s.title);
            card->addSubview(title);
            y += kTitleH + kGap;
        }
        for (const auto& l : s.lines) {
            const double h = lineHeight(l.text, W);
            auto lab = Kit::label({kSide, y, W, h}, 12, l.colour);
            lab->setNumberOfLines(0);
            auto att = ToolClass::getAttributedStringWithLineSpace(2, 0, ui::Font::system(12), l.text);
            // The colour is set over the full length of the attributed text, which replaces the
            // label's plain text.
            att.setColor(ToolClass::colorWithHex(l.colour), 0, att.length());
            lab->setAttributedText(att);
            card->addSubview(lab);
            y += h + kGap;
        }
        y += kSectionGap;
    }
}

}  // namespace ServicePopupText
