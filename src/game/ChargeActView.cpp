/*
 * Shows a game's activities (type 1) or guides (other types) as rows 40 high, at most three until
 * the button under them is tapped. create sets the model and type before initSubview, which picks
 * the list by type. The rows' indices refer to actAry, both for drawing and for taps. checkMore
 * rebuilds the rows and tells the delegate how much the height changes; it does not alter this
 * view's own frame.
 */
#include "game/ChargeActView.h"

#include <algorithm>

#include "game/WelfareHeader.h"
#include "kit/Kit.h"
#include "kit/MarkedTitle.h"
#include "platform/ui/Button.h"

namespace {

const char* collapsedTitle(int type) { return type == 1 ? "查看全部活动" : "查看全部攻略"; }

}  // namespace

std::shared_ptr<ChargeActView> ChargeActView::create(ui::Rect frame, std::shared_ptr<GameModel> game, int actType) {
    auto v = std::make_shared<ChargeActView>(frame);
    v->gameModel = game ? std::move(game) : std::make_shared<GameModel>();
    v->type = actType;
    v->setBackgroundColor(ui::Color::white());
    v->initSubview();
    return v;
}

void ChargeActView::initSubview() {
    const double W = frame().width();
    WelfareHeader::addTopLine(*this);
    if (type == 1) WelfareHeader::add(*this, "zrv_home_gameAct", "独家活动");
    else WelfareHeader::add(*this, "zrv_home_gl", "游戏攻略");
    actAry = type == 1 ? gameModel->dujiahuodong : gameModel->gonglv_list;

    // Nothing shows it today: only the BT tab builds activities, for BT games.
    if (gameModel->game_type == 3 && foundation::toInt(Json(gameModel->fl_shenqingtianshu)) >= 1 && type == 1) {
        auto apply = std::make_shared<ui::Button>(ui::Rect{W - 95, 15, 75, 25});
        apply->setBackgroundImageNamed("zrv_home_btnbg");
        apply->setTitle("奖励申请");
        apply->setFont(ui::Font::boldSystem(14));
        apply->setTitleColor(ui::Color::white());
        // The view owns the button and the button its handler, so a strong pointer here would form
        // a cycle that keeps the view alive.
        std::weak_ptr<ChargeActView> weak = std::static_pointer_cast<ChargeActView>(sharedView());
        apply->addAction(ui::TouchUpInside, [weak](ui::Control&) {
            if (auto s = weak.lock()) s->applyClick();
        });
        addSubview(apply);
    }

    buildRows(std::min<std::size_t>(actAry.size(), 3));
    if (actAry.size() > 3) {
        // Three rows start at 50 and end at 50 + 3 * 40 = 170, right where the button begins.
        moreBtn = CheckAllBtn::create({0, 170, W, 20}, collapsedTitle(type));
        moreBtn->setIdentifier("ChargeActView.more");
        std::weak_ptr<ChargeActView> weak = std::static_pointer_cast<ChargeActView>(sharedView());
        moreBtn->addAction(ui::TouchUpInside, [weak](ui::Control&) {
            if (auto s = weak.lock()) s->checkMore();
        });
        addSubview(moreBtn);
    }
}

// Replaces the whole container, so rows never pile up. count must not exceed actAry.size(), as
// entries are read unchecked; checkMore can pass 3 because its button exists only with more than
// three entries.
void ChargeActView::buildRows(std::size_t count) {
    const double W = frame().width();
    if (actView) actView->removeFromSuperview();
    actView = std::make_shared<ui::View>(ui::Rect{0, 50, W, 40.0 * static_cast<double>(count)});
    std::weak_ptr<ChargeActView> weak = std::static_pointer_cast<ChargeActView>(sharedView());
    for (std::size_t i = 0; i < count; ++i) {
        auto act = ActModel::modelWithDict(actAry[i]);
        auto row = std::make_shared<ui::Button>(ui::Rect{0, 40.0 * static_cast<double>(i), W, 40});
        row->setTag(static_cast<int>(i));
        auto badge = Kit::label({20, 10, 60, 20}, 11, 0xFFFFFF);
        badge->setBackgroundColor(ui::Color::fromHex(0xFF6D6D));
        badge->setCornerRadius(10);
        badge->setClipsToBounds(true);
        badge->setTextAlignment(ui::TextAlignment::Center);
        badge->setText(act->title2);
        row->addSubview(badge);
        auto title = Kit::label({90, 10, W - 140, 20}, 13, 0x666666);
        title->setText(act->title);
        row->addSubview(title);
        if (act->is_newest == "1") {
            // The mark follows the title, which is cut before it rather than covered.
            auto mark = Kit::imageView({0, 5, 25, 15}, "zrv_home_new");
            row->addSubview(mark);
            // The limit is the title's right edge, W - 50: at width 375 that is 325, 20 short of
            // the arrow at 345.
            MarkedTitle::place(*title, *mark, 90 + W - 140);
        }
        row->addSubview(Kit::imageView({W - 30, 13, 14, 14}, "bt_right"));
        const int index = static_cast<int>(i);
        row->addAction(ui::TouchUpInside, [weak, index](ui::Control&) {
            if (auto s = weak.lock()) s->actClick(index);
        });
        actView->addSubview(row);
    }
    addSubview(actView);
}

void ChargeActView::actClick(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= actAry.size()) return;
    // A new model is made from the entry at each tap; the row's handler keeps only the index.
    auto act = ActModel::modelWithDict(actAry[static_cast<std::size_t>(index)]);
    if (auto d = delegate.lock()) d->chargeActView_to_actDetail(act, *this);
}

void ChargeActView::checkMore() {
    if (!moreBtn) return;
    const double n = static_cast<double>(actAry.size());
    // The button's selected state is the only record of whether the list is open, so it is read
    // before setSelected changes it.
    const bool expand = !moreBtn->isSelected();
    buildRows(expand ? actAry.size() : 3);
    // Needs the container buildRows has just made: five rows end at 50 + 200 = 250, three at 170.
    moreBtn->setFrame({0, actView->frame().maxY(), frame().width(), 20});
    moreBtn->setSelected(expand);
    // Keeps this view alive until the delegate returns, even if the call drops the last other
    // owner.
    auto keep = sharedView();
    // Sends the signed change, not the new height: five entries give 80 on opening and -80 on
    // closing.
    if (auto d = delegate.lock()) d->chargeActView_showMore(expand ? 40 * n - 120 : 120 - 40 * n, "act", *this);
}

void ChargeActView::applyClick() {
    if (auto d = delegate.lock()) d->chargeActView_toH5ApplyPrize(*this);
}
