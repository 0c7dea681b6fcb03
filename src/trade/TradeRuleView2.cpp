/*
 * Builds a rules card whose confirm button stays disabled until the tick row is on, and closes it
 * on confirmation. create returns the view without adding it to a parent, so the caller has to
 * place it. Each tap on the row runs tickSellRule, which flips ticked and brings the icon, the
 * button's look and its enabled state into line with it.
 */
#include "trade/TradeRuleView2.h"

#include "kit/Kit.h"
#include "platform/ui/Label.h"

std::shared_ptr<TradeRuleView2> TradeRuleView2::create(ui::Rect frame) {
    auto v = std::make_shared<TradeRuleView2>(frame);
    v->setIdentifier("TradeRuleView2");
    const double W = frame.width() - 40;
    const double picH = W * 1250 / 930;
    Options o;
    o.cardHeight = picH + 90;
    o.maskTap = MaskTap::Nothing;
    v->build(o);
    auto card = v->card();
    card->addSubview(Kit::imageView({0, 0, W, picH}, "zrv_tra_rule2"));

    v->tickBtn = std::make_shared<ui::Button>(ui::Rect{20, picH + 10, 200, 20});
    v->tickBtn->setIdentifier("TradeRuleView2.tick");
    v->tickImg = Kit::imageView({0, 3, 14, 14}, "zrv_tra_untick1");
    // The icon and the label lie on top of the button; with their interaction off, a tap on either
    // one still lands on the row.
    v->tickImg->setUserInteractionEnabled(false);
    v->tickBtn->addSubview(v->tickImg);
    auto read = Kit::label({20, 0, 180, 20}, 12, 0x333333, true);
    read->setText("我已阅读");
    read->setUserInteractionEnabled(false);
    v->tickBtn->addSubview(read);
    v->tickBtn->addTarget(v, &TradeRuleView2::tickSellRule, ui::TouchUpInside);
    card->addSubview(v->tickBtn);

    v->knowBtn = Kit::button({(W - 150) / 2, picH + 40, 150, 40}, "我记住了", 15, 0xFFFFFF, 0xC1C1C1, 20);
    v->knowBtn->setIdentifier("TradeRuleView2.know");
    v->knowBtn->setEnabled(false);
    v->knowBtn->addTarget(v, &TradeRuleView2::knowClick, ui::TouchUpInside);
    card->addSubview(v->knowBtn);
    return v;
}

void TradeRuleView2::tickSellRule() {
    ticked = !ticked;
    tickImg->setImageNamed(ticked ? "zrv_tra_tick" : "zrv_tra_untick1");
    if (ticked) {
        knowBtn->setBackgroundColor(ui::Color::white());
        knowBtn->setBackgroundImageNamed("zrv_tra_btnbg");
    } else {
        knowBtn->setBackgroundColor(ui::Color::fromHex(0xC1C1C1));
        knowBtn->setBackgroundImage(nullptr);
    }
    knowBtn->setEnabled(ticked);
}

void TradeRuleView2::knowClick() { close(); }
