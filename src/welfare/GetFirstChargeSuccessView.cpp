/*
 * Fills the card shown after a claim with the game, the amount and the expiry date, and passes one
 * button on to the delegate. The texts are fixed when the view is created; later changes to the
 * model do not reach them.
 */
#include "welfare/GetFirstChargeSuccessView.h"

#include "data/GameModel.h"
#include "welfare/FirstChargeTexts.h"

std::shared_ptr<GetFirstChargeSuccessView> GetFirstChargeSuccessView::create(
    ui::Rect frame, const std::shared_ptr<GameModel>& gameModel, const std::string& date) {
    auto v = std::make_shared<GetFirstChargeSuccessView>(frame);
    v->initSubview(gameModel, date);
    return v;
}

void GetFirstChargeSuccessView::initSubview(const std::shared_ptr<GameModel>& gameModel, const std::string& date) {
    // Without a model the texts are still built, with nothing in place of the name and the amount.
    const std::string game = gameModel ? gameModel->gamename : "";
    const std::string amount = gameModel ? gameModel->shouchong_amount : "";
    OverlayView::Options o;
    o.cardHeight = 220;
    o.title = "领取成功";
    o.titleGround = 0xFF8173;
    build(o);
    // Values go in by position: the first text takes game then amount, the second date then game.
    FirstChargeTexts::addLines(*this, {FirstChargeTexts::fill("成功领取《%@》%@元首充币", {game, amount}),
                                       FirstChargeTexts::fill("请于%@有效期内进入%@游戏使用，以免逾期失效", {date, game}),
                                       "若遗忘首充使用方式，请点击下方“我的首充”进入查看"});
    std::weak_ptr<GetFirstChargeSuccessView> weak = std::static_pointer_cast<GetFirstChargeSuccessView>(sharedView());
    // The button closes the pop-up first, then this runs.
    setActions({{"我的首充", 0xFF8173,
                 [weak] {
                     // Nothing is reported if the pop-up or its delegate no longer exists.
                     auto s = weak.lock();
                     if (!s) return;
                     if (auto d = s->delegate.lock()) d->to_myFirstCharge();
                 },
                 true},
                {"先玩游戏", 0x999999, {}, true}},
               40, 15);
}
