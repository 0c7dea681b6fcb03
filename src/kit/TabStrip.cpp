/*
 * Keeps one selection in step across tab buttons, an underline and an optional pager. Taps, calls
 * from code and swipes all end in choose, whose flags say whether the pager scrolls, whether the
 * move is animated and whether the host is told. The strip puts itself in as the pager's delegate
 * and hands each callback to the former delegate first. It holds its views and that delegate
 * weakly, and the tab actions hold the strip weakly too, so the caller must keep the returned
 * pointer for taps to work.
 */
#include "kit/TabStrip.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Animation.h"

std::shared_ptr<TabStrip> TabStrip::attach(std::vector<std::shared_ptr<ui::Button>> tabs,
                                           std::shared_ptr<ui::View> underline, std::shared_ptr<ui::ScrollView> pager,
                                           Options options, OnSelect onSelect, int initial) {
    auto strip = std::shared_ptr<TabStrip>(new TabStrip());
    strip->options_ = std::move(options);
    strip->onSelect_ = std::move(onSelect);
    strip->underline_ = underline;
    std::weak_ptr<TabStrip> weak = strip;
    for (size_t i = 0; i < tabs.size(); ++i) {
        strip->tabs_.push_back(tabs[i]);
        tabs[i]->addAction(ui::ControlEvent::TouchUpInside, [weak, i](ui::Control&) {
            if (auto s = weak.lock()) s->select(static_cast<int>(i));
        });
    }
    if (pager) {
        strip->pager_ = pager;
        // Read before setDelegate replaces it; afterwards the pager would return the strip itself.
        if (auto previous = pager->delegate()) strip->forward_ = previous;
        pager->setDelegate(strip);
    }
    const bool outside = initial < 0 || initial >= static_cast<int>(tabs.size());
    // With three tabs, an initial index of 5 becomes 2, or leaves selected_ at -1 if noneOutside
    // is set. Testing for no tabs first also keeps clamp's upper bound from being -1, below its
    // lower one.
    if (!tabs.empty() && !(outside && strip->options_.noneOutside)) {
        strip->choose(std::clamp(initial, 0, static_cast<int>(tabs.size()) - 1), true, false, false);
    }
    return strip;
}

// Selecting the current tab again is not filtered out: the host is told once more, with first
// false.
void TabStrip::select(int index) {
    if (index < 0 || index >= static_cast<int>(tabs_.size())) return;
    choose(index, true, options_.pagerAnimated, true);
}

void TabStrip::show(int index, bool animated) {
    if (index < 0 || index >= static_cast<int>(tabs_.size())) return;
    choose(index, true, animated, false);
}

void TabStrip::setColors(ui::Color selected, ui::Color normal) {
    options_.selectedColor = selected;
    options_.normalColor = normal;
    restyle();
}

void TabStrip::restyle() {
    // A tab whose button is gone is skipped but keeps its slot, so the other indices still match
    // their pages.
    for (size_t i = 0; i < tabs_.size(); ++i) {
        auto tab = tabs_[i].lock();
        if (!tab) continue;
        bool on = static_cast<int>(i) == selected_;
        tab->setTitleColor(on ? options_.selectedColor : options_.normalColor);
        if (const auto& font = on ? options_.selectedFont : options_.normalFont) tab->setFont(*font);
    }
}

// The index must be in range, as tabs_[index] is unchecked; each caller tests or clamps it
// beforehand.
void TabStrip::choose(int index, bool scrollPager, bool animated, bool notify) {
    selected_ = index;
    // The insertion succeeds only for an index not yet in the set. Quiet selections through show
    // count too, so a later tap on such a tab reports first as false.
    bool first = seen_.insert(index).second;
    restyle();
    auto underline = underline_.lock();
    auto tab = tabs_[index].lock();
    if (underline && tab) {
        ui::Rect to = underline->frame();
        if (options_.underlineFrame) {
            to = options_.underlineFrame(index, *tab, *underline);
        } else {
            // An underline 30 wide under a tab 80 wide at x 100 goes to 100 + 25 = 125.
            to.origin.x = tab->frame().origin.x + (tab->frame().size.width - to.size.width) / 2;
        }
        // Only the underline moves, so the tabs keep taking taps meanwhile.
        if (animated) {
            ui::Animation::animate(options_.glide, [underline, to] { underline->setFrame(to); });
        } else {
            underline->setFrame(to);
        }
    }
    if (scrollPager) {
        if (auto pager = pager_.lock()) {
            double w = pager->frame().size.width;
            pager->setContentOffset({index * w, pager->contentOffset().y}, animated);
        }
    }
    if (notify && onSelect_) onSelect_(index, first);
}

void TabStrip::swipedTo(double offsetX, ui::ScrollView& sv) {
    double w = sv.frame().size.width;
    if (w <= 0 || tabs_.empty()) return;
    // At a width of 375 an offset of 740 gives page 1 and 750 gives page 2. Truncation goes
    // towards zero, so a slight pull past the left edge, such as -50, still gives 0.
    int index = static_cast<int>(std::trunc(offsetX / w));
    const int count = static_cast<int>(tabs_.size());
    if (index < 0 || index >= count) {
        if (options_.outside == Outside::Ignore) return;
        index = count - 1;
    }
    // The pager is where the finger left it: only the strip follows.
    choose(index, false, true, true);
}

void TabStrip::scrollViewDidScroll(ui::ScrollView& sv) {
    if (auto f = forward_.lock()) f->scrollViewDidScroll(sv);
}

void TabStrip::scrollViewWillBeginDragging(ui::ScrollView& sv) {
    if (auto f = forward_.lock()) f->scrollViewWillBeginDragging(sv);
}

void TabStrip::scrollViewWillEndDragging(ui::ScrollView& sv, ui::Point velocity, ui::Point& target) {
    // The former delegate runs first because it may change target; the page is then worked out
    // from the value it leaves.
    if (auto f = forward_.lock()) f->scrollViewWillEndDragging(sv, velocity, target);
    if (options_.swipeAt == SwipeAt::DragEnd && &sv == pager_.lock().get()) swipedTo(target.x, sv);
}

void TabStrip::scrollViewDidEndDragging(ui::ScrollView& sv, bool willDecelerate) {
    if (auto f = forward_.lock()) f->scrollViewDidEndDragging(sv, willDecelerate);
}

void TabStrip::scrollViewDidEndDecelerating(ui::ScrollView& sv) {
    if (auto f = forward_.lock()) f->scrollViewDidEndDecelerating(sv);
    if (options_.swipeAt == SwipeAt::DecelerationEnd && &sv == pager_.lock().get()) swipedTo(sv.contentOffset().x, sv);
}

void TabStrip::scrollViewDidEndScrollingAnimation(ui::ScrollView& sv) {
    if (auto f = forward_.lock()) f->scrollViewDidEndScrollingAnimation(sv);
}

bool TabStrip::scrollViewShouldScrollToTop(ui::ScrollView& sv) {
    auto f = forward_.lock();
    return f ? f->scrollViewShouldScrollToTop(sv) : true;
}

void TabStrip::scrollViewDidScrollToTop(ui::ScrollView& sv) {
    if (auto f = forward_.lock()) f->scrollViewDidScrollToTop(sv);
}
