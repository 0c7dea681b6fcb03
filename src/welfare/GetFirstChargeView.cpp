/*
 * Asks for confirmation and then claims a game's first charge for the signed-in account. The texts
 * are built from the user and the model at creation, while the claim reads the stored user again
 * on the tap. The pop-up stays open during the request, and the reply decides whether it closes.
 */
#include "welfare/GetFirstChargeView.h"

#include "data/GameModel.h"
#include "data/TempData.h"
#include "data/UserModel.h"
#include "kit/Kit.h"
#include "net/ServerController.h"
#include "platform/foundation/Log.h"
#include "shell/ToolClass.h"
#include "welfare/FirstChargeTexts.h"

std::shared_ptr<GetFirstChargeView> GetFirstChargeView::create(ui::Rect frame, std::shared_ptr<GameModel> gameModel) {
    auto v = std::make_shared<GetFirstChargeView>(frame);
    // The model has to be set before initSubview, which reads the game's name and amount from it.
    v->model = std::move(gameModel);
    v->initSubview();
    return v;
}

void GetFirstChargeView::initSubview() {
    auto user = TempData::getuserdata();
    const std::string name = user ? user->username : "";
    const std::string game = model ? model->gamename : "";
    const std::string amount = model ? model->shouchong_amount : "";
    OverlayView::Options o;
    o.cardHeight = 220;
    o.title = "领取首充";
    o.titleGround = 0xFF8173;
    build(o);
    FirstChargeTexts::addLines(*this, {FirstChargeTexts::fill("确定使用当前账号%@领取《%@》%@元首充礼包", {name, game, amount}),
                                       FirstChargeTexts::fill("①使用账号%@登录该游戏，选择%@元充值档", {name, amount}),
                                       "②使用平台币付款方式进行支付即可"});
    std::weak_ptr<GetFirstChargeView> weak = std::static_pointer_cast<GetFirstChargeView>(sharedView());
    // The last value of each action says whether the tap closes the pop-up: true for the first
    // button, false for the claim, which closes only on a good reply.
    setActions({{"我在看看", 0x999999, {}, true},
                {"立即领取", 0xFF8173,
                 [weak] {
                     if (auto s = weak.lock()) s->getFirstCharge();
                 },
                 false}},
               40, 15);
}

// Without a signed-in user or a model no request is sent.
void GetFirstChargeView::getFirstCharge() {
    auto user = TempData::getuserdata();
    if (!user || !model) return;
    std::weak_ptr<GetFirstChargeView> weak = std::static_pointer_cast<GetFirstChargeView>(sharedView());
    ServerController::getFirstCharge(
        user->username, user->token, model->gameid,
        [weak](const Json& reply) {
            auto s = weak.lock();
            if (!s) return;
            // Only the state "ok" counts as success; a missing or different state shows the
            // message and leaves the card open for another try.
            if (foundation::str(reply, "state") != "ok") {
                ToolClass::showMessage(foundation::str(reply, "msg"));
                return;
            }
            // The delegate is taken before closing and called after it, so the success pop-up is
            // not added while this one is still up.
            auto delegate = s->delegate.lock();
            s->close();
            if (delegate) delegate->addGetSuccessView();
        },
        [](const NetError&) {});
}
