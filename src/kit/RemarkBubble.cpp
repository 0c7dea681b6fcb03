/*
 * Measures the remark first, since its wrapped size sets the label's width and the bubble's
 * height, then adds mask and bubble to the host as siblings, the bubble on top. The two are tied
 * by weak pointers only: the bubble finds its mask through mask_, and the mask's tap finds the
 * bubble through a weak capture.
 */
#include "kit/RemarkBubble.h"

#include <algorithm>

#include "kit/Kit.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/DimmingView.h"
#include "platform/ui/TextLayout.h"

std::shared_ptr<RemarkBubble> RemarkBubble::show(const std::shared_ptr<ui::View>& host, double rowTop,
                                                 const std::string& text, const Options& options) {
    const double W = host ? host->frame().width() : 0, H = host ? host->frame().height() : 0;
    const ui::Font font = ui::Font::system(options.fontSize);
    ui::TextAttributes attrs;
    attrs.font = font;
    attrs.kern = 0.5;
    ui::AttributedString measured(text, attrs);
    measured.paragraph().lineBreakMode = ui::LineBreakMode::CharWrap;
    const ui::Size size = ui::TextLayout::measure(measured, font, {W - 40, 1000}, ui::LineBreakMode::CharWrap);
    const double D = std::max(40.0, size.height + 10);
    // On a host 667 high, a row top of 417 still puts the bubble below, 418 puts it above.
    const bool above = rowTop > H - 250;

    auto mask = std::make_shared<ui::DimmingView>(ui::Rect{0, 0, W, H}, 0);
    mask->setIdentifier("RemarkBubble.mask");
    // The extra 5 points hold the pointer: at y = D under the label when above, otherwise at 0
    // with the label moved down to 5.
    auto bubble = std::make_shared<RemarkBubble>(ui::Rect{0, above ? rowTop - 30 : rowTop + 30, W, D + 5});
    bubble->above_ = above;
    bubble->mask_ = mask;
    // The bubble lies over the mask, so it must let touches through for a tap on it to reach the
    // mask.
    bubble->setUserInteractionEnabled(false);
    bubble->setIdentifier("RemarkBubble");

    // A triangle of the label's ground, pointing up at the row below it or down at the row above it.
    auto pointer = Kit::imageView({W - options.pointerRight, above ? D : 0, 10, 5},
                                  above ? "bt_bubble_down" : "bt_bubble_up");
    pointer->setIdentifier("RemarkBubble.pointer");
    bubble->addSubview(pointer);
    // A text 100 wide on a 375-point host gives a label from x 255 to 365.
    auto label = Kit::label({W - size.width - 20, above ? 0.0 : 5.0, size.width + 10, D}, font, 0xCE8225);
    label->setBackgroundColor(ui::Color::fromHex(0xFFE6BC));
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setNumberOfLines(0);
    label->setLineBreakMode(ui::LineBreakMode::CharWrap);
    label->setCornerRadius(3);
    label->setClipsToBounds(true);
    label->setText(text);
    bubble->addSubview(label);

    std::weak_ptr<RemarkBubble> weak = bubble;
    mask->onTap = [weak] {
        if (auto self = weak.lock()) self->dismiss();
    };
    if (host) {
        host->addSubview(mask);
        host->addSubview(bubble);
    }
    return bubble;
}

void RemarkBubble::dismiss() {
    // Removal may drop the last strong reference to the bubble, so this one holds it until the
    // function returns.
    auto keep = sharedView();
    if (auto m = mask_.lock()) m->removeFromSuperview();
    removeFromSuperview();
}
