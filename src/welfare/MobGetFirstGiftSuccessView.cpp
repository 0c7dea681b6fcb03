/*
 * Puts a success card and a separate close button on an overlay, in two steps: create makes the
 * view, then initSubview fills it. The split is needed because the button callbacks take a weak
 * pointer from sharedView, which a constructor can't supply. Both buttons end in close, and the
 * main one runs checkCoupon first.
 */
#include "welfare/MobGetFirstGiftSuccessView.h"

#include "kit/Kit.h"

std::shared_ptr<MobGetFirstGiftSuccessView> MobGetFirstGiftSuccessView::create(ui::Rect frame) {
    auto v = std::make_shared<MobGetFirstGiftSuccessView>(frame);
    v->initSubview();
    return v;
}

void MobGetFirstGiftSuccessView::initSubview() {
    // A 370-point column raised 50 points from the middle: the picture over a white band.
    OverlayView::Options o;
    // The 180-point picture plus the 190-point band; change them together.
    o.cardHeight = 370;
    build(o);
    auto column = card();
    column->setBackgroundColor(ui::Color::clear());
    column->setCornerRadius(0);
    auto r = column->frame();
    column->setFrame({r.x(), r.y() - 50, r.width(), r.height()});
    const double w = r.width();

    column->addSubview(Kit::imageView({0, 0, w, 180}, "bt_mob_nav2"));
    auto band = Kit::line({0, 180, w, 190}, 0xFFFFFF);
    band->setCornerRadius(5, ui::CornerBottomLeft | ui::CornerBottomRight);
    band->setUserInteractionEnabled(true);  // it holds the button
    column->addSubview(band);

    auto title = Kit::label({10, 20, w - 20, 25}, 18, 0xFF3F21, true);
    title->setTextAlignment(ui::TextAlignment::Center);
    title->setAdjustsFontSizeToFitWidth(true);
    title->setMinimumScaleFactor(0.5);
    title->setText("恭喜您，成功领取首充优惠券！");
    band->addSubview(title);
    auto note = Kit::label({10, 55, w - 20, 20}, 13, 0x999999);
    note->setTextAlignment(ui::TextAlignment::Center);
    note->setText("（可在礼券中心查看优惠券哦）");
    band->addSubview(note);

    auto check = Kit::button({(w - 170) / 2, 105, 170, 44}, "查看我的优惠券", 16, 0xFFFFFF, 0xFF9736, 22);
    band->addSubview(check);

    const double H = frame().height();
    // Placed on the overlay and measured from its bottom edge, not from the card: in a frame 667
    // high it spans 472 to 527.
    auto closeBtn = std::make_shared<ui::Button>(ui::Rect{(frame().width() - 55) / 2, H - 140 - 55, 55, 55});
    closeBtn->setImageNamed("bt_mob_close");
    closeBtn->setIdentifier("MobGetFirstGiftSuccessView.close");
    addSubview(closeBtn);

    std::weak_ptr<MobGetFirstGiftSuccessView> weak =
        std::static_pointer_cast<MobGetFirstGiftSuccessView>(sharedView());
    check->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        auto s = weak.lock();
        if (!s) return;
        // Read at the tap, so it may be set after create. The local copy keeps the function alive
        // even if running it replaces checkCoupon.
        if (auto run = s->checkCoupon) run();
        s->close();
    });
    closeBtn->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->close();
    });
}
