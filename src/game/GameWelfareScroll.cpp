#include "game/GameWelfareScroll.h"

#include <algorithm>

#include "kit/Kit.h"
#include "platform/foundation/NotificationCenter.h"
#include "shell/ToolClass.h"

std::shared_ptr<GameWelfareScroll> GameWelfareScroll::create(ui::Rect frame) {
    auto v = std::make_shared<GameWelfareScroll>(frame);
    v->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    v->mainScroll = std::make_shared<ui::ScrollView>(ui::Rect{0, 0, frame.width(), frame.height()});
    v->mainScroll->setShowsVerticalScrollIndicator(false);
    v->mainScroll->setAlwaysBounceVertical(true);
    v->mainScroll->setIdentifier("GameWelfareScroll.mainScroll");
    v->mainScroll->setDelegate(v);
    v->addSubview(v->mainScroll);
    return v;
}

void GameWelfareScroll::setPageSize(ui::Size size) {
    setFrame({frame().origin.x, frame().origin.y, size.width, size.height});
    mainScroll->setFrame({0, 0, size.width, size.height});
    if (gameModel) setGameModel(gameModel);
}

void GameWelfareScroll::setGameModel(std::shared_ptr<GameModel> model) {
    gameModel = std::move(model);
    if (des_) des_->removeFromSuperview();
    const double w = frame().width();
    auto card = std::make_shared<ui::View>(ui::Rect{0, 10, w, 0});
    card->setBackgroundColor(ui::Color::white());
    auto title = Kit::label({15, 10, w - 30, 20}, 15, 0x333333, true);
    title->setText("游戏介绍");
    card->addSubview(title);
    const ui::Font font = ui::Font::system(13);
    const double h = ToolClass::getSpaceLabelHeight(gameModel->gamedes, font, w - 30, 0, 5).height;
    des_ = Kit::label({15, 40, w - 30, h}, font, 0x666666);
    des_->setNumberOfLines(0);
    des_->setAttributedText(ToolClass::getAttributedStringWithLineSpace(5, 0, font, gameModel->gamedes));
    des_->setIdentifier("GameWelfareScroll.gamedes");
    card->addSubview(des_);
    card->setFrame({0, 10, w, h + 55});
    auto old = mainScroll->subviews();
    for (auto& sub : old) sub->removeFromSuperview();
    mainScroll->addSubview(card);
    mainScroll->setContentSize({w, std::max(card->frame().maxY() + 10, frame().height() + 1)});
}

void GameWelfareScroll::setVcCanScroll(bool can) {
    vcCanScroll = can;
    if (!can) mainScroll->setContentOffset({0, 0}, false);
}

void GameWelfareScroll::scrollViewDidScroll(ui::ScrollView& sv) {
    if (!vcCanScroll) sv.setContentOffset({0, 0}, false);
    if (sv.contentOffset().y <= 0) {
        vcCanScroll = false;
        sv.setContentOffset({0, 0}, false);
        foundation::NotificationCenter::defaultCenter().post("leaveTop");
    }
}
