/*
 * Supplies the pieces from which a pop-up stacks its content from top to bottom. buildCard() has
 * to run first, because the drawing helpers take their width from card() and add their views to
 * it. No running position is stored: the caller passes each y in, and drawDashLine() hands back
 * the bottom of its line for the next step.
 */
#include "rebate/CheckPopupView.h"

#include "kit/Kit.h"
#include "platform/ui/DashedLineView.h"
#include "platform/ui/Screen.h"

ui::Font CheckPopupView::scaledFont() { return ui::Font::system(13 * ui::Screen::width() / 375); }

void CheckPopupView::buildCard(double cardHeight, const std::string& title, const std::string& icon) {
    Options o;
    o.cardHeight = cardHeight;
    o.title = "         " + title;
    o.titleSize = 18;
    o.titleBold = true;
    build(o);
    const double w = card()->frame().width();
    // On a card 300 wide the icon spans x 100 to 120, in the gap the title's leading blanks leave.
    auto image = Kit::imageView({w / 2 - 50, 10, 20, 20}, icon);
    image->setIdentifier("CheckPopupView.icon");
    card()->addSubview(image);
}

double CheckPopupView::drawDashLine(double y) {
    const double w = card()->frame().width();
    auto dash = std::make_shared<ui::DashedLineView>(ui::Rect{textLeft, y, w - 40, 1});
    dash->lineColor = ui::Color::fromHex(0xEEEEEE);
    dash->lineWidth = 1;
    dash->dash = {3, 1};
    card()->addSubview(dash);
    return y + 1;
}

ui::Rect CheckPopupView::createPoint(double above) {
    const double w = card()->frame().width();
    // Dot and caption share a centre line. With `above` at 100 the dot covers 117 to 123 and the
    // caption 110 to 130, both centred on 120.
    const double y = above + 17;
    auto dot = std::make_shared<ui::View>(ui::Rect{textLeft, y, 6, 6});
    dot->setBackgroundColor(ui::Color::fromHex(0xFF982C));
    dot->setCornerRadius(3);
    card()->addSubview(dot);
    return {captionLeft, y - 7, w - captionLeft - textLeft, 20};
}

std::shared_ptr<ui::Label> CheckPopupView::createPoint(double above, const std::string& caption, bool bold) {
    const ui::Rect frame = createPoint(above);
    auto label = bold ? Kit::label(frame, 14, 0x666666, true) : Kit::label(frame, scaledFont(), 0x666666);
    label->setText(caption);
    card()->addSubview(label);
    return label;
}

std::shared_ptr<ui::Label> CheckPopupView::line(double y, double height, const std::string& text,
                                                std::uint32_t colour, bool bold, bool centred) {
    const double w = card()->frame().width();
    auto label = bold ? Kit::label({textLeft, y, w - 2 * textLeft, height}, 14, colour, true)
                      : Kit::label({textLeft, y, w - 2 * textLeft, height}, scaledFont(), colour);
    // Zero lifts the limit on lines, but the frame keeps the height passed in, so the caller has
    // to allow for wrapped text in the font chosen above: bold stays at 14 while plain text scales
    // with the screen.
    label->setNumberOfLines(0);
    label->setLineBreakMode(ui::LineBreakMode::CharWrap);
    label->setText(text);
    if (centred) label->setTextAlignment(ui::TextAlignment::Center);
    card()->addSubview(label);
    return label;
}
