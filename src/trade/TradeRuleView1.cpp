/*
 * Covers a host view with a card holding a rules picture, a tick row and a confirm button, and
 * lets that button close the card only while the row is ticked. showOver makes the view first and
 * calls fill afterwards, because the button handlers need a weak pointer to an object that already
 * has a shared owner. The tick's state lives in the button's selected flag, which tickSellRule
 * flips and then mirrors in the icon and the confirm button.
 */
#include "trade/TradeRuleView1.h"

#include "kit/Kit.h"

namespace {
constexpr double kTickH = 20, kKnowW = 150, kKnowH = 40;
}

std::shared_ptr<TradeRuleView1> TradeRuleView1::showOver(const std::shared_ptr<ui::View>& host) {
    auto v = std::make_shared<TradeRuleView1>(host ? host->bounds() : ui::Rect{});
    v->setIdentifier("TradeRuleView1");
    v->fill();
    if (host) host->addSubview(v);
    return v;
}

void TradeRuleView1::fill() {
    const double cw = frame().width() - 40;
    const double picH = cw * 1253 / 930;
    Options o;
    // Below the picture come 10 + 20 + 15 + 40 + 20 = 105 points, so the confirm button ends 20
    // above the card's lower edge.
    o.cardHeight = picH + 10 + kTickH + 15 + kKnowH + 20;
    build(o);
    auto c = card();
    c->addSubview(Kit::imageView({0, 0, cw, picH}, "zrv_tra_rule1"));

    std::weak_ptr<TradeRuleView1> weak = std::static_pointer_cast<TradeRuleView1>(sharedView());
    tickBtn = std::make_shared<ui::Button>(ui::Rect{20, picH + 10, 100, kTickH});
    tickBtn->setIdentifier("TradeRuleView1.tick");
    tickImg = Kit::imageView({0, (kTickH - 14) / 2, 14, 14}, "zrv_tra_untick1");
    tickBtn->addSubview(tickImg);
    auto read = Kit::label({20, 0, 80, kTickH}, 12, 0x333333, true);
    read->setText("我已阅读");
    tickBtn->addSubview(read);
    tickBtn->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->tickSellRule();
    });
    c->addSubview(tickBtn);

    knowBtn = Kit::button({(cw - kKnowW) / 2, picH + 10 + kTickH + 15, kKnowW, kKnowH}, "我已知晓", 15, 0xFFFFFF,
                          0xC1C1C1, kKnowH / 2);
    knowBtn->setClipsToBounds(true);
    knowBtn->setIdentifier("TradeRuleView1.know");
    knowBtn->setUserInteractionEnabled(false);
    knowBtn->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->knowClick();
    });
    c->addSubview(knowBtn);
}

void TradeRuleView1::tickSellRule() {
    const bool on = !tickBtn->isSelected();
    tickBtn->setSelected(on);
    tickImg->setImageNamed(on ? "zrv_tra_tick" : "zrv_tra_untick1");
    if (on) {
        knowBtn->setBackgroundImageNamed("zrv_tra_btnbg");
    } else {
        // The picture has to go as well, or it would stay drawn over the grey.
        knowBtn->setBackgroundImage(nullptr);
        knowBtn->setBackgroundColor(ui::Color::fromHex(0xC1C1C1));
    }
    knowBtn->setUserInteractionEnabled(on);
}

void TradeRuleView1::knowClick() { close(); }
