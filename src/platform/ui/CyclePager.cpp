/*
 * Items are laid out in slots inside a horizontal scroll view, and slot_ names the slot being
 * shown or moved to. When looping, the items are laid out three times and the pager rests in the
 * middle copy. Timer turns, drags and scrollToIndex() move the offset; once the movement stops,
 * settle() reads the slot back, returns it to the middle copy and reports the item. The methods
 * rely on scroll_, which create() sets, so a pager should be made through create().
 */
#include "platform/ui/CyclePager.h"

#include <algorithm>
#include <cmath>

namespace ui {

std::shared_ptr<CyclePager> CyclePager::create(Rect frame) {
    auto p = std::make_shared<CyclePager>(frame);
    p->scroll_ = std::make_shared<ScrollView>(Rect{0, 0, frame.width(), frame.height()});
    p->scroll_->setShowsHorizontalScrollIndicator(false);
    p->scroll_->setShowsVerticalScrollIndicator(false);
    p->scroll_->setScrollsToTop(false);
    p->scroll_->setClipsToBounds(true);
    // The delegate is a shared_ptr to the pager itself, which is not available inside the
    // constructor; hence this set-up in create().
    p->scroll_->setDelegate(std::static_pointer_cast<ScrollViewDelegate>(p));
    p->addSubview(p->scroll_);
    return p;
}

CyclePager::~CyclePager() {
    if (timer_) foundation::MainLoop::main().cancel(timer_);
}

void CyclePager::setFrame(const Rect& frame) {
    View::setFrame(frame);
    // scroll_ is null until create() has set it. A new size changes the pitch and the item frames,
    // so the items are rebuilt, which also goes back to item 0.
    if (scroll_) {
        scroll_->setFrame({0, 0, frame.width(), frame.height()});
        reloadData();
    }
}

void CyclePager::setAutoScrollInterval(double seconds) {
    interval_ = seconds;
    restartTimer();
}

void CyclePager::setItems(int count, std::function<std::shared_ptr<View>(int, Rect)> makeItem) {
    count_ = std::max(0, count);
    makeItem_ = std::move(makeItem);
    reloadData();
}

void CyclePager::reloadData() {
    // The loop runs over a copy of the list, as removing a view changes subviews().
    for (const auto& v : std::vector<ViewPtr>(scroll_->subviews())) v->removeFromSuperview();
    copies_ = infiniteLoop && count_ > 1 ? 3 : 1;
    // With width 375, itemInset 50 and spacing 10, items are 325 wide, lead is 25 and the pitch is
    // 335. Slot 1 starts at x = 360, so an offset of 335 shows it at 25, centred.
    const double w = frame().width(), itemW = w - itemInset, lead = itemInset / 2;
    const int slots = count_ * copies_;
    for (int s = 0; s < slots && makeItem_; ++s) {
        const int index = s % count_;
        auto item = makeItem_(index, Rect{lead + s * pitch(), 0, itemW, frame().height()});
        if (!item) continue;
        // The pager owns the scroll view and so its items; a strong pointer in the tap handler
        // would form a cycle and keep them all alive.
        std::weak_ptr<CyclePager> weak = std::static_pointer_cast<CyclePager>(sharedView());
        item->onTap([weak, index] {
            if (auto self = weak.lock(); self && self->onSelect) self->onSelect(index);
        });
        scroll_->addSubview(item);
    }
    // The width makes the last slot's offset the furthest one: with the numbers above, 3 slots
    // give 50 + 1005 - 10 = 1045, and 1045 - 375 = 670 = 2 * 335.
    scroll_->setContentSize({slots > 0 ? 2 * lead + slots * pitch() - spacing : w, frame().height()});
    slot_ = copies_ == 3 ? count_ : 0;
    scroll_->setContentOffset({offsetFor(slot_), 0}, false);
    restartTimer();
}

int CyclePager::currentIndex() const { return count_ > 0 ? slot_ % count_ : 0; }

double CyclePager::offsetFor(int slot) const { return slot * pitch(); }

int CyclePager::slotAt(double offsetX) const {
    const int slots = count_ * copies_;
    if (slots == 0) return 0;
    return std::clamp(static_cast<int>(std::lround(offsetX / pitch())), 0, slots - 1);
}

void CyclePager::scrollToIndex(int index, bool animated) {
    if (count_ == 0) return;
    const int base = copies_ == 3 ? count_ : 0;
    // The double modulo brings any index into range, negative ones too: with 5 items, -1 becomes
    // 4. slot_ changes at once, so currentIndex() names the destination while the animation still
    // runs.
    slot_ = base + ((index % count_) + count_) % count_;
    scroll_->setContentOffset({offsetFor(slot_), 0}, animated);
    if (!animated) settle();
}

// With 4 items, slot 3 becomes 7 and slot 8 becomes 4. Both slots of a pair show the same item, so
// the jump without animation is not seen. The callback runs even when the pager settles on the
// item it was already on.
void CyclePager::settle() {
    slot_ = slotAt(scroll_->contentOffset().x);
    if (copies_ == 3) {
        // Back into the middle copy, so both directions go on without end.
        if (slot_ < count_) slot_ += count_;
        else if (slot_ >= 2 * count_) slot_ -= count_;
        scroll_->setContentOffset({offsetFor(slot_), 0}, false);
    }
    if (onScrollToIndex && count_ > 0) onScrollToIndex(slot_ % count_);
}

void CyclePager::restartTimer() {
    auto& loop = foundation::MainLoop::main();
    if (timer_) loop.cancel(timer_);
    timer_ = 0;
    if (interval_ <= 0 || count_ < 2) return;
    std::weak_ptr<CyclePager> weak = std::static_pointer_cast<CyclePager>(sharedView());
    timer_ = loop.every(interval_, [weak] {
        auto self = weak.lock();
        // Dragging cancels the timer, but setItems() or setAutoScrollInterval() can start it again
        // during a drag, so each tick checks as well.
        if (!self || self->scroll_->isDragging()) return;
        const int slots = self->count_ * self->copies_;
        const int next = self->slot_ + 1 < slots ? self->slot_ + 1 : 0;
        self->slot_ = next;
        self->scroll_->setContentOffset({self->offsetFor(next), 0}, true);
    });
}

void CyclePager::scrollViewWillBeginDragging(ScrollView&) {
    dragTarget_ = slot_;
    if (timer_) foundation::MainLoop::main().cancel(timer_);
    timer_ = 0;
}

void CyclePager::scrollViewWillEndDragging(ScrollView&, Point velocity, Point& targetOffset) {
    // One item at most per swipe, then it rests on that item.
    int target = slotAt(targetOffset.x);
    // slot_ is still the slot from before the drag. From slot 5, a forward flick projected to slot
    // 8 is cut to 6, and one projected to 5 is raised to 6; with no velocity the nearest slot
    // wins, within one step.
    if (velocity.x > 0) target = std::max(target, slot_ + 1);
    if (velocity.x < 0) target = std::min(target, slot_ - 1);
    target = std::clamp(target, slot_ - 1, slot_ + 1);
    target = std::clamp(target, 0, std::max(0, count_ * copies_ - 1));
    targetOffset.x = offsetFor(target);
    dragTarget_ = target;
}

void CyclePager::scrollViewDidEndDragging(ScrollView&, bool) {
    // Glide straight onto the chosen item rather than coasting towards it.
    scroll_->setContentOffset({offsetFor(dragTarget_), 0}, true);
    restartTimer();
}

void CyclePager::scrollViewDidEndDecelerating(ScrollView&) { settle(); }

void CyclePager::scrollViewDidEndScrollingAnimation(ScrollView&) { settle(); }

}  // namespace ui
