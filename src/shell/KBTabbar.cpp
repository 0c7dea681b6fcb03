/*
 * Lays one large button over the toolkit's tab bar: layout recentres it after the base class has
 * done its own, and hit testing asks the button before the bar.
 */
#include "shell/KBTabbar.h"

#include <cmath>
#include <limits>

#include "platform/ui/Screen.h"

std::shared_ptr<KBTabbar> KBTabbar::create() {
    auto bar = std::make_shared<KBTabbar>();
    bar->centerBtn = std::make_shared<ui::Button>(ui::Rect{0, 0, 65, 65});
    bar->centerBtn->setImageNamed("center");
    bar->centerBtn->setIdentifier("centerBtn");
    bar->addSubview(bar->centerBtn);
    return bar;
}

void KBTabbar::layoutSubviews() {
    ui::TabBar::layoutSubviews();
    if (!centerBtn) return;
    const double eps = std::numeric_limits<double>::epsilon();
    bool notched = std::fabs(ui::Screen::height() - 812) < eps || std::fabs(ui::Screen::width() - 812) < eps;
    double w = frame().width();
    double h = frame().height();
    // With a bar 50 points high the centre lies at y 15, so the 65-point button spans -17.5 to
    // 47.5.
    centerBtn->setCenter({w / 2, h * (notched ? 0.2 : 0.3)});
    bringSubviewToFront(centerBtn);
}

std::shared_ptr<ui::View> KBTabbar::hitTest(ui::Point p) {
    if (isHidden() || !centerBtn) return ui::TabBar::hitTest(p);
    // The point arrives in the bar's coordinates and pointInside() needs the button's own.
    ui::Point local = centerBtn->convertPointFrom(p, this);
    if (centerBtn->pointInside(local)) return centerBtn;
    return ui::TabBar::hitTest(p);
}
