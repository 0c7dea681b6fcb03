/*
 * Lays out the points capsule from the given frame and wires its refresh button to the caller's
 * callback. setPoints writes into a label that only create makes, so a pill has to come from
 * create, not from the bare constructor.
 */
#include "points/PointsPill.h"

#include "kit/Kit.h"

std::shared_ptr<PointsPill> PointsPill::create(ui::Rect frame, const std::string& identifier,
                                               std::function<void()> refresh) {
    auto pill = std::make_shared<PointsPill>(frame);
    const double w = frame.width(), h = frame.height();
    pill->setBackgroundColor(ui::Color::white());
    pill->setCornerRadius(h / 2);
    pill->setBorder(1, ui::Color::fromHex(0xFF982C));
    pill->addSubview(Kit::imageView({10, (h - 16) / 2, 16, 16}, "zrv_task_gold3"));
    // The label gets what the coin and the button leave: 144 of a width of 205.
    pill->pointLab = Kit::label({31, 0, w - 31 - 30, h}, 13, 0xFF982C);
    pill->pointLab->setAdjustsFontSizeToFitWidth(true);
    pill->pointLab->setMinimumScaleFactor(0.5);
    pill->addSubview(pill->pointLab);
    pill->refreshBtn = std::make_shared<ui::Button>(ui::Rect{w - 30, (h - 30) / 2, 30, 30});
    pill->refreshBtn->setImageNamed("zrv_task_fresh2");
    pill->refreshBtn->setIdentifier(identifier);
    pill->refreshBtn->addAction(ui::TouchUpInside, [refresh = std::move(refresh)](ui::Control&) {
        // Calling an empty std::function would throw, so a pill without a callback ignores the
        // tap.
        if (refresh) refresh();
    });
    pill->addSubview(pill->refreshBtn);
    return pill;
}

void PointsPill::setPoints(const std::string& points) { pointLab->setText("我的积分：" + points); }
