/*
 * Builds a row in two steps, construction and then initSubview(), and sends each change of choice
 * through one setter so that the stored flag and the tick picture stay in step.
 */
#include "rebate/CancelReasonView.h"

#include "kit/Kit.h"

std::shared_ptr<CancelReasonView> CancelReasonView::create(ui::Rect frame) {
    auto v = std::make_shared<CancelReasonView>(frame);
    v->initSubview();
    return v;
}

void CancelReasonView::initSubview() {
    const double W = frame().width(), H = frame().height();
    setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    setCornerRadius(5);
    tickImg = Kit::imageView({15, (H - 15) / 2, 15, 15});
    addSubview(tickImg);
    desLab = Kit::label({40, 0, W - 50, H}, 13, 0x666666);
    // A long reason takes the row's two lines, then ends in "…".
    desLab->setNumberOfLines(2);
    addSubview(desLab);
    // Goes through the setter so that the tick has a picture before the first choice.
    setIs_choosed(0);
}

void CancelReasonView::setIs_choosed(int chosen) {
    is_choosed = chosen;
    tickImg->setImageNamed(chosen ? "zrv_mob_tick2" : "zrv_mob_untick");
}
