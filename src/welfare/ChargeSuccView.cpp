/*
 * Builds the card of the charge pop-up and reports one of its two buttons to the delegate. The
 * object is made first and filled afterwards, because initSubview asks for the shared pointer of
 * the view itself.
 */
#include "welfare/ChargeSuccView.h"

#include "kit/Kit.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

std::shared_ptr<ChargeSuccView> ChargeSuccView::create(ui::Rect frame, const std::string& num, int) {
    auto v = std::make_shared<ChargeSuccView>(frame, num);
    v->initSubview();
    return v;
}

void ChargeSuccView::initSubview() {
    OverlayView::Options o;
    o.cardHeight = 210;
    // Twelve spaces leave room for the tick before the words.
    o.title = "            充值成功";
    o.titleHeight = 50;
    o.titleSize = 15;
    o.titleBold = false;
    o.titleGround = 0xFF7D74;
    build(o);
    auto box = card();
    const double w = box->frame().width();
    // Measured from the card's middle to stand before the centred title: on a card 300 wide the
    // tick covers x 110 to 130.
    box->addSubview(Kit::imageView({w / 2 - 40, 15, 20, 20}, "bt_mine_tick"));
    box->addSubview(Kit::imageView({(w - 88) / 2, 70, 88, 50}, "bt_mine_gold2"));

    auto line = Kit::label({10, 120, w - 20, 30}, 13, 0x666666);
    line->setText("您充入了" + amount + "平台币");
    line->setTextAlignment(ui::TextAlignment::Center);
    line->setAdjustsFontSizeToFitWidth(true);
    line->setIdentifier("ChargeSuccView.amount");
    box->addSubview(line);

    // The action is stored in the view, so a strong pointer here would let the view keep itself
    // alive.
    std::weak_ptr<ChargeSuccView> weak = std::static_pointer_cast<ChargeSuccView>(sharedView());
    setActions({{"立即查看", 0x999999,
                 [weak] {
                     if (auto s = weak.lock()) s->to_check();
                 }},
                {"再充一笔", 0xFF7D74, {}}},
               50, 13);
}

void ChargeSuccView::to_check() {
    // The delegate is held weakly; once it is gone the tap reports nothing.
    if (auto d = delegate.lock()) d->chargeSuccView_to_detail(1);
}
