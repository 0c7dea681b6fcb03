/*
 * Lays out three equal picture buttons on a grey strip, with a heading under it and a hairline at
 * the bottom. Each button reports its position through btnClick, which is looked up at the moment
 * of the tap, so it can be set or replaced after creation.
 */
#include "home/BtnSectionFooterView.h"

#include "kit/Kit.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"

namespace {
// Identifiers for the scripts that tap the image-only buttons.
const char* const kPictures[] = {"zrv_home_dt", "zrv_home_kfb", "zrv_home_phb"};
}

std::shared_ptr<BtnSectionFooterView> BtnSectionFooterView::create(ui::Rect frame) {
    auto v = std::make_shared<BtnSectionFooterView>(frame);
    v->initSubview();
    return v;
}

BtnSectionFooterView::BtnSectionFooterView(ui::Rect frame) : ui::TableViewHeaderFooterView("sectionHeader") {
    setFrame(frame);
}

double BtnSectionFooterView::height() {
    // 46 is two side margins of 15 plus two gaps of 8. At a width of 376 a picture is 110 by 65,
    // and the height is 145: a strip of 95 and a heading of 50. initSubview repeats this
    // arithmetic, so change both together.
    const double a = (ui::Screen::width() - 46) / 3;
    return a * 65 / 110 + 80;
}

void BtnSectionFooterView::initSubview() {
    const double W = ui::Screen::width();
    const double a = (W - 46) / 3;
    const double b = a * 65 / 110;
    setBackgroundColor(ui::Color::white());
    // The pictures' ground; it holds the buttons, so it takes touches (unlike a kit line).
    auto strip = std::make_shared<ui::View>(ui::Rect{0, 0, W, b + 30});
    strip->setBackgroundColor(ui::Color::fromHex(0xF7F7F7));
    addSubview(strip);
    std::weak_ptr<BtnSectionFooterView> weak = std::static_pointer_cast<BtnSectionFooterView>(sharedView());
    double x = 15;
    for (int i = 0; i < 3; ++i) {
        auto btn = std::make_shared<ui::Button>(ui::Rect{x, 15, a, b});
        btn->setBackgroundImageNamed(kPictures[i]);
        btn->setIdentifier(kPictures[i]);
        const int index = i + 1;
        btn->addAction(ui::TouchUpInside, [weak, index](ui::Control&) {
            if (auto self = weak.lock(); self && self->btnClick) self->btnClick(index);
        });
        strip->addSubview(btn);
        x += a + 8;
    }
    auto heading = Kit::label({15, strip->frame().maxY(), 200, 50}, 16, 0x666666);
    heading->setText("精选 · 大家都在玩");
    addSubview(heading);
    // Placed from the frame's own height, so it meets the bottom of the heading only if the host
    // passed height().
    addSubview(Kit::line({0, frame().height() - 0.5, W, 0.5}, 0xEEEEEE));
}
