/*
 * Asks the user to bind a mobile before going on, and leads to the binding page. showOver creates
 * the gate, gives it the navigation step and adds it to the host; the confirm button reaches that
 * step through to_bondMob. Callers get the gate back and can change its texts.
 */
#include "welfare/MobGetGiftTipView.h"

#include "account/BindMobVC.h"
#include "kit/Kit.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

std::shared_ptr<MobGetGiftTipView> MobGetGiftTipView::create(ui::Rect frame) {
    auto v = std::make_shared<MobGetGiftTipView>(frame);
    v->initSubview();
    return v;
}

std::shared_ptr<MobGetGiftTipView> MobGetGiftTipView::showOver(ui::View& host,
                                                              const std::shared_ptr<ui::ViewController>& screen) {
    auto gate = create(host.bounds());
    // The gate sits in the host's view tree and may outlive the screen; if the screen is gone,
    // nothing is pushed.
    std::weak_ptr<ui::ViewController> weak = screen;
    gate->setBindClick([weak] {
        auto s = weak.lock();
        if (!s) return;
        auto bind = std::make_shared<BindMobVC>();
        bind->setFlag("1");
        if (auto nav = s->navigationController()) nav->push(bind, true);
    });
    host.addSubview(gate);
    return gate;
}

void MobGetGiftTipView::initSubview() {
    OverlayView::Options o;
    o.cardHeight = 170;
    build(o);
    auto box = card();
    const double w = box->frame().width();
    // Scales with the screen: 15 at a width of 375, about 16.6 at 414.
    const double fontSize = ui::Screen::width() * 15 / 375;

    auto strip = Kit::line({0, 0, w, 40}, 0xFF982C);
    box->addSubview(strip);
    strip->addSubview(Kit::imageView({(w - 90) / 2, 10, 20, 20}, "zrv_home_tip"));
    titleLabel = Kit::label({(w - 90) / 2 + 25, 0, 70, 40}, 16, 0xFFFFFF);
    titleLabel->setTextAlignment(ui::TextAlignment::Center);
    titleLabel->setText("领取提示");
    strip->addSubview(titleLabel);

    tipLab = Kit::label({0, 60, w, 50}, fontSize, 0x666666);
    tipLab->setTextAlignment(ui::TextAlignment::Center);
    tipLab->setNumberOfLines(0);
    tipLab->setAdjustsFontSizeToFitWidth(true);
    tipLab->setMinimumScaleFactor(0.5);
    tipLab->setText("绑定手机后\n即可领取海量礼包福利！");
    box->addSubview(tipLab);

    std::weak_ptr<MobGetGiftTipView> weak = std::static_pointer_cast<MobGetGiftTipView>(sharedView());
    setActions({{"取消", 0x999999, {}, true},
                {"前往绑定", 0xFF982C,
                 [weak] {
                     if (auto s = weak.lock()) s->to_bondMob();
                 },
                 false}},
               40, fontSize);
}

void MobGetGiftTipView::to_bondMob() {
    // Closing may release the last owner of this view, so it is held until bindClick has been read
    // and run.
    auto keep = sharedView();
    close();
    // Runs after close, so the gate is dismissed before the new page is pushed. With no bindClick
    // set, the button simply closes.
    if (auto click = bindClick) click();
}
