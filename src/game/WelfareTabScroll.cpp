/*
 * Keeps a column of parts inside one scroll view and decides when that view may scroll. The order
 * of parts_ is the order on screen, and each part's position follows from the one before it.
 * initScroll() has to run first, because the other methods use mainScroll unchecked.
 */
#include "game/WelfareTabScroll.h"

#include "platform/foundation/NotificationCenter.h"

void WelfareTabScroll::initScroll(const std::string& identifier) {
    setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    mainScroll = std::make_shared<ui::ScrollView>(ui::Rect{0, 0, frame().width(), frame().height()});
    mainScroll->setShowsVerticalScrollIndicator(false);
    mainScroll->setAlwaysBounceVertical(true);
    mainScroll->setIdentifier(identifier);
    mainScroll->setDelegate(std::static_pointer_cast<WelfareTabScroll>(sharedView()));
    addSubview(mainScroll);
}

void WelfareTabScroll::setPageSize(ui::Size size) {
    setFrame({frame().origin.x, frame().origin.y, size.width, size.height});
    mainScroll->setFrame({0, 0, size.width, size.height});
    // The parts were laid out for the old size, so the tab is rebuilt; before a game is set only
    // the frames change.
    if (gameModel) setGameModel(gameModel);
}

void WelfareTabScroll::clearStack() {
    for (auto& p : parts_) p->removeFromSuperview();
    parts_.clear();
    mainScrollH = 0;
}

void WelfareTabScroll::stack(const std::shared_ptr<ui::View>& part, double height, bool hidden) {
    // A hidden part still takes up the height it was given.
    const double y = parts_.empty() ? 0 : parts_.back()->frame().maxY();
    part->setFrame({0, y, part->frame().width(), height});
    part->setHidden(hidden);
    parts_.push_back(part);
    mainScroll->addSubview(part);
}

// With parts 100, 80 and 60 high, d = 40 on the second makes it 120 and moves the third from y 180
// to 220. A part that isn't in the stack changes nothing.
void WelfareTabScroll::restack(const ui::View& part, double d) {
    bool below = false;
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        auto& p = parts_[i];
        ui::Rect r = p->frame();
        if (p.get() == &part) {
            p->setFrame({r.origin.x, r.origin.y, r.width(), r.height() + d});
            below = true;
        } else if (below) {
            p->setFrame({r.origin.x, parts_[i - 1]->frame().maxY(), r.width(), r.height()});
        }
    }
    if (below) setContentHeight(mainScrollH + d);
}

void WelfareTabScroll::setContentHeight(double h) {
    mainScrollH = h;
    mainScroll->setContentSize({frame().width(), mainScrollH});
}

void WelfareTabScroll::scrollViewDidScroll(ui::ScrollView& sv) {
    // Putting the offset back to 0 also meets the test below, so leaveTop is posted while locked
    // too.
    if (!vcCanScroll) sv.setContentOffset({0, 0}, false);
    if (sv.contentOffset().y <= 0) {
        vcCanScroll = false;
        sv.setContentOffset({0, 0}, false);
        foundation::NotificationCenter::defaultCenter().post("leaveTop");
    }
}
