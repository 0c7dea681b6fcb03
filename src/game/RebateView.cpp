/*
 * Fills the text section of the base class with the game's rebate HTML and adds an apply button to
 * it. A tap and a height change both leave through the weakly held delegate, and are dropped once
 * it is gone.
 */
#include "game/RebateView.h"

#include "game/WelfareHeader.h"
#include "platform/ui/Button.h"

std::shared_ptr<RebateView> RebateView::create(ui::Rect frame, std::shared_ptr<GameModel> game) {
    auto v = std::make_shared<RebateView>(frame);
    // A null game becomes an empty model, so the reads below need no check.
    v->gameModel = game ? std::move(game) : std::make_shared<GameModel>();
    v->setBackgroundColor(ui::Color::white());
    v->build("zrv_mob_coupon", "充值返利", v->gameModel->zhuanshuchongzhifanli, "查看全部返利", 165, "RebateView");
    const double W = frame.width();
    WelfareHeader::addTopLine(*v->textView);
    // Scales with the width: 15 at 375, 16.56 at 414.
    v->titleLab->setFont(ui::Font::boldSystem(W * 15 / 375));
    auto apply = std::make_shared<ui::Button>(ui::Rect{W - 95, 15, 75, 25});
    apply->setBackgroundImageNamed("zrv_home_btnbg");
    apply->setTitle("申请返利");
    apply->setFont(ui::Font::boldSystem(14));
    apply->setTitleColor(ui::Color::white());
    apply->setIdentifier("RebateView.apply");
    // The view owns the button and the button owns this action, so a strong pointer would keep the
    // view alive for good.
    std::weak_ptr<RebateView> weak = v;
    apply->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->toApply();
    });
    v->textView->addSubview(apply);
    return v;
}

void RebateView::toApply() {
    if (auto d = delegate.lock()) d->rebateView_toApply();
}

void RebateView::report(double change) {
    if (auto d = delegate.lock()) d->showMoreRebate(change, "rebate");
}
