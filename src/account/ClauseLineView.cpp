/*
 * Draws a tick button and a text button side by side and forwards their taps to the onTick and
 * onClause callbacks. A tap does not change the tick by itself; the owner calls setTicked for
 * that.
 */
#include "account/ClauseLineView.h"

#include "platform/ui/Button.h"
#include "shell/ToolClass.h"

std::shared_ptr<ClauseLineView> ClauseLineView::create(ui::Rect frame) {
    // build() needs a shared pointer to the view, which does not exist yet inside the constructor,
    // so the two steps are separate.
    auto v = std::make_shared<ClauseLineView>(frame);
    v->build();
    return v;
}

void ClauseLineView::build() {
    std::weak_ptr<ClauseLineView> weak = std::static_pointer_cast<ClauseLineView>(sharedView());
    const double h = frame().height();
    tick_ = std::make_shared<ui::Button>(ui::Rect{0, 0, h, h});
    tick_->setImageNamed("bt_login_tick2");
    tick_->setIdentifier("clause-tick");
    tick_->setTimeInterval(-1);
    tick_->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto self = weak.lock(); self && self->onTick) self->onTick();
    });
    addSubview(tick_);

    const std::string text = "注册即同意《用户协议》";
    auto clause = std::make_shared<ui::Button>(ui::Rect{h, 0, frame().width() - h, h});
    auto title = ToolClass::labelColor(text, ToolClass::colorWithHex(0x666666), 11, 0);
    // Positions count characters, not bytes: the 5 before the opening bracket are skipped and the
    // 6 from 《 to 》 coloured. The font call below covers all 11, so new wording needs new numbers.
    title.setColor(ToolClass::colorWithHex(0x009BF8), 5, 6);
    title.setFont(ui::Font::system(13), 0, 11);
    clause->setAttributedTitle(title);
    clause->contentHorizontalAlignment = ui::ContentHorizontalAlignment::Left;
    clause->setIdentifier("clause-text");
    clause->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto self = weak.lock(); self && self->onClause) self->onClause();
    });
    addSubview(clause);
}

void ClauseLineView::setTicked(bool ticked) {
    ticked_ = ticked;
    tick_->setImageNamed(ticked ? "bt_login_tick2" : "bt_login_tick1");
}
