/*
 * Builds the notice card around its text: the items are laid out first, and the height they need
 * decides the card's.
 */
#include "trade/TradeChooseGameTipView.h"

#include "kit/Kit.h"
#include "kit/NumberedTerms.h"

namespace {
const std::vector<std::string> kItems = {
    "单机游戏和H5游戏暂不支持交易；",
    "已下线的游戏，角色无法出售；",
    "部分低版本老游戏无法交易（无小号等...）；",
    "因游戏商限制而不支持交易的游戏。",
};
}

std::shared_ptr<TradeChooseGameTipView> TradeChooseGameTipView::showOver(ui::ViewController& screen) {
    auto host = OverlayView::hostFor(screen);
    auto v = create(host->bounds());
    host->addSubview(v);
    return v;
}

std::shared_ptr<TradeChooseGameTipView> TradeChooseGameTipView::create(ui::Rect frame) {
    auto v = std::make_shared<TradeChooseGameTipView>(frame);
    v->setIdentifier("TradeChooseGameTipView");
    const double cw = frame.width() - 40;

    // The card follows its content: lay the items out on a holder first.
    auto body = std::make_shared<ui::View>(ui::Rect{0, 40, cw, 0});
    auto lead = Kit::label({15, 15, cw - 30, 17}, 12, 0x666666);
    lead->setText("以下情况暂时无法提供角色出售服务：");
    body->addSubview(lead);
    // The items start at 42, which is 10 below the lead line's end at 32; the lower edge that
    // comes back sizes the body and the card.
    const double bottom = NumberedTerms::add(body, 15, 42, cw - 30, kItems);
    body->setFrame({0, 40, cw, bottom + 15});

    Options o;
    // Title 40, items, margin 15 and button 45: a bottom of 140 gives a card of 240.
    o.cardHeight = 40 + bottom + 15 + 45;
    o.title = "温馨提示";
    o.titleIcon = "zrv_tra_tip";
    o.titleSize = 16;
    o.titleBold = false;
    v->build(o);
    v->card()->addSubview(body);
    // This 45 is the one counted in cardHeight.
    v->setActions({{"我知道了", 0x666666, {}, true}}, 45, 15);
    return v;
}
