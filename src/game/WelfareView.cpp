/*
 * Fills the shared text section with one game's welfare HTML and forwards its height changes.
 */
#include "game/WelfareView.h"

std::shared_ptr<WelfareView> WelfareView::create(ui::Rect frame, std::shared_ptr<GameModel> game) {
    auto v = std::make_shared<WelfareView>(frame);
    // A null game becomes a default model, so the HTML can be read below without a check.
    v->gameModel = game ? std::move(game) : std::make_shared<GameModel>();
    v->setBackgroundColor(ui::Color::white());
    v->build("bt_home_fl", "变态福利", v->gameModel->zhuanshuyouxifuli, "查看全部福利", frame.height(), "WelfareView");
    return v;
}

void WelfareView::report(double change) {
    if (auto d = delegate.lock()) d->showMoreWelfare(change, "welfare");
}
