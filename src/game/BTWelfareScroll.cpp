/*
 * Builds the welfare tab from a game record and passes taps in its sections on to the screen.
 * setGameModel works out each section's height from the data, creates the sections from top to
 * bottom and stacks them; the sum sets the content height. A section that opens or closes calls
 * back with a height, which restack applies to it. The other callbacks go to the weakly held
 * delegate and are dropped when it is gone.
 */
#include "game/BTWelfareScroll.h"

#include "platform/ui/Screen.h"

namespace {

// Activities and guides: hidden without entries, three rows at most before the expand button.
double actHeight(std::size_t n) {
    // One entry gives 85 and three give 165; four or more give 200, the collapsed height whatever
    // the count.
    if (n == 0) return 0;
    if (n <= 3) return 40.0 * static_cast<double>(n) + 45;
    return 200;
}

}  // namespace

std::shared_ptr<BTWelfareScroll> BTWelfareScroll::create(ui::Rect frame) {
    auto v = std::make_shared<BTWelfareScroll>(frame);
    v->initScroll("BTWelfareScroll.mainScroll");
    return v;
}

void BTWelfareScroll::setGameModel(std::shared_ptr<GameModel> model) {
    // A null model becomes an empty GameModel, so the code below can read it without checks.
    gameModel = model ? std::move(model) : std::make_shared<GameModel>();
    clearStack();
    const double W = ui::Screen::width();
    const GameModel& g = *gameModel;
    auto me = std::static_pointer_cast<BTWelfareScroll>(sharedView());

    // A text sent empty still shows its section; only a missing key hides it.
    const bool hasWelfare = g.hasKey("zhuanshuyouxifuli");
    const bool hasRebate = g.hasKey("zhuanshuchongzhifanli");
    welfareView = WelfareView::create({0, 0, W, hasWelfare ? 165.0 : 0.0}, gameModel);
    welfareView->setDelegate(me);
    stack(welfareView, hasWelfare ? 165 : 0, !hasWelfare);
    rebateView = RebateView::create({0, 0, W, hasRebate ? 165.0 : 0.0}, gameModel);
    rebateView->setDelegate(me);
    stack(rebateView, hasRebate ? 165 : 0, !hasRebate);

    // This must be the list ChargeActView shows for type 1, or height and rows disagree; the
    // guides below pair gonglv_list with type 2 in the same way.
    const double actH = actHeight(g.dujiahuodong.size());
    actView = ChargeActView::create({0, 0, W, actH}, gameModel, 1);
    actView->setDelegate(me);
    stack(actView, actH, actH == 0);

    const double S = GameInfoView::stripHeight(W);
    const double L = GameInfoView::introHeight(W, g);
    // An introduction taller than 49 starts at a fixed S + 159; a shorter one is fitted, so an L
    // of 30 gives S + 100.
    const double infoH = L > 49 ? S + 159 : S + L + 70;
    infoView = GameInfoView::create({0, 0, W, infoH}, gameModel);
    infoView->setDelegate(me);
    stack(infoView, infoH);

    // Height of a server or gift section without entries, scaled with the width: 375 gives 135.5 +
    // 40 = 175.5.
    const double none = W * 271 / 750 + 40;
    const std::size_t servers = g.serverlist.size();
    const double serverH = servers > 0 ? 40.0 * static_cast<double>(servers) + 50 : none;
    serverView = GameServerView::create({0, 0, W, serverH}, gameModel);
    stack(serverView, serverH);

    const std::size_t gifts = g.cardlist.size();
    // Two gifts give 210, three 290, and more than three a fixed 340.
    const double giftH = gifts == 0 ? none : gifts <= 3 ? 80.0 * static_cast<double>(gifts) + 50 : 340;
    giftView = GiftView::create({0, 0, W, giftH}, gameModel);
    giftView->setDelegate(me);
    stack(giftView, giftH);

    const double glH = actHeight(g.gonglv_list.size());
    glView = ChargeActView::create({0, 0, W, glH}, gameModel, 2);
    glView->setDelegate(me);
    stack(glView, glH, glH == 0);

    recoView = RecoGameView::create({0, 0, W, 280}, gameModel);
    recoView->setDelegate(me);
    stack(recoView, 280);

    // Must add up the same heights as were stacked. At width 375 with no texts, activities,
    // guides, servers or gifts it is infoH + 631, so the content height is infoH + 781.
    const double sum = (hasWelfare ? 165 : 0) + (hasRebate ? 165 : 0) + actH + infoH + serverH + giftH + glH + 280;
    setContentHeight(sum + 150);
}

void BTWelfareScroll::setVcCanScroll(bool can) {
    vcCanScroll = can;
    if (!can) mainScroll->setContentOffset({0, 0}, false);
}

void BTWelfareScroll::showMoreWelfare(double height, const std::string&) { restack(*welfareView, height); }
void BTWelfareScroll::showMoreRebate(double height, const std::string&) { restack(*rebateView, height); }
// Activities and guides both report here, so the view passed in tells which one to restack. Five
// entries send 80 on opening and -80 on closing.
void BTWelfareScroll::chargeActView_showMore(double height, const std::string&, ChargeActView& view) {
    restack(view, height);
}
void BTWelfareScroll::gameInfoView_showMore(double height, const std::string&) { restack(*infoView, height); }
void BTWelfareScroll::gameServerView_showMore(double height, const std::string&) { restack(*serverView, height); }
void BTWelfareScroll::giftView_showMore(double height, const std::string&) { restack(*giftView, height); }

void BTWelfareScroll::rebateView_toApply() {
    if (auto d = delegate.lock()) d->btWelfareScroll_toApplyRebate();
}
void BTWelfareScroll::chargeActView_to_actDetail(std::shared_ptr<ActModel> act, ChargeActView&) {
    if (auto d = delegate.lock()) d->btWelfareScroll_toActDetail(std::move(act));
}
void BTWelfareScroll::giftView_toLogin() {
    if (auto d = delegate.lock()) d->btWelfareScroll_toLogin();
}
void BTWelfareScroll::giftView_toBindMobile() {
    if (auto d = delegate.lock()) d->btWelfareScroll_toBindMobile();
}
void BTWelfareScroll::giftView_toMyGift() {
    if (auto d = delegate.lock()) d->btWelfareScroll_toMyGift();
}
void BTWelfareScroll::giftView_toGiftDetail(std::shared_ptr<GiftModel> gift) {
    if (auto d = delegate.lock()) d->btWelfareScroll_toGiftDetail(std::move(gift));
}
void BTWelfareScroll::recoGameView_to_gameDetial(std::shared_ptr<GameModel> game) {
    if (auto d = delegate.lock()) d->btWelfareScroll_toGameDetail(std::move(game));
}
