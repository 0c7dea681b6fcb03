/*
 * Draws progress as a coloured view inside a track. fraction_ is the only progress state:
 * setProgressValue() stores it and layoutSubviews() works out both frames from it, so the share
 * survives a resize. Use create(), since the constructor leaves both layers null.
 */
#include "game/ZYProGressView.h"

#include <algorithm>
#include <cstdlib>

std::shared_ptr<ZYProGressView> ZYProGressView::create(ui::Rect frame) {
    auto v = std::make_shared<ZYProGressView>(frame);
    v->setBackgroundColor(ui::Color::clear());
    v->viewBottom = std::make_shared<ui::View>(ui::Rect{0, 0, frame.width(), frame.height()});
    v->viewBottom->setBackgroundColor(ui::Color::fromHex(0x8E8E93));
    v->viewBottom->setCornerRadius(3);
    v->viewBottom->setClipsToBounds(true);
    v->addSubview(v->viewBottom);
    v->viewTop = std::make_shared<ui::View>(ui::Rect{0, 0, 0, frame.height()});
    v->viewTop->setBackgroundColor(ui::Color::fromHex(0xFF0000));
    v->viewTop->setCornerRadius(3);
    // The fill is a child of the clipping track, so it can't show outside the track's rounded
    // corners.
    v->viewBottom->addSubview(v->viewTop);
    return v;
}

void ZYProGressView::setProgressValue(const std::string& value) {
    // Text that isn't a number reads as 0 and "1.7" is held to 1; "0.45" on a 200-point bar gives
    // a 90-point fill.
    fraction_ = std::clamp(std::atof(value.c_str()), 0.0, 1.0);
    layoutSubviews();
}

void ZYProGressView::setProgressColor(ui::Color colour) { viewTop->setBackgroundColor(colour); }

void ZYProGressView::setBottomColor(ui::Color colour) { viewBottom->setBackgroundColor(colour); }

double ZYProGressView::fraction() const { return fraction_; }

void ZYProGressView::layoutSubviews() {
    ui::View::layoutSubviews();
    viewBottom->setFrame({0, 0, frame().width(), frame().height()});
    viewTop->setFrame({0, 0, frame().width() * fraction_, frame().height()});
}
