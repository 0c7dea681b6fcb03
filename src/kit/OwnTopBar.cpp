/*
 * Assembles the bar from a back button, a centred title and a bottom line, all placed below the
 * status bar's height. Button and title share one back callback.
 */
#include "kit/OwnTopBar.h"

#include "kit/Kit.h"

std::shared_ptr<OwnTopBar> OwnTopBar::create(ui::Rect frame, double statusHeight, std::function<void()> back) {
    auto bar = std::make_shared<OwnTopBar>(frame);
    const double W = frame.width();
    // A 64-point frame with a 20-point status bar leaves a 44-point row.
    const double rowH = frame.height() - statusHeight;
    bar->setBackgroundColor(ui::Color::white());
    bar->backBtn = std::make_shared<ui::Button>(ui::Rect{0, statusHeight, 50, rowH});
    bar->backBtn->setImageNamed("bt_back");
    bar->backBtn->setIdentifier("own-back");
    bar->backBtn->addAction(ui::TouchUpInside, [back](ui::Control&) {
        // An empty callback is allowed; the tap then does nothing.
        if (back) back();
    });
    bar->addSubview(bar->backBtn);
    // Equal 60-point margins keep the title centred on the bar and clear of the back button.
    bar->titleLab = Kit::label({60, statusHeight, W - 120, rowH}, 16, 0x666666);
    bar->titleLab->setTextAlignment(ui::TextAlignment::Center);
    bar->titleLab->setIdentifier("OwnTopBar.title");
    bar->titleLab->onTap([back] {
        if (back) back();
    });
    bar->addSubview(bar->titleLab);
    bar->addSubview(Kit::line({0, frame.height() - 1, W, 1}));
    return bar;
}
