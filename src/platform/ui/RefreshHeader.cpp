/*
 * Turns scroll offsets into refresh states and makes room for the header while it refreshes.
 * scrollViewDidChange() moves between Idle and Pulling during a drag and starts the refresh once
 * the finger is off; stateDidChange() then adds the header's height to the top inset, and takes it
 * away at the end.
 */
#include "platform/ui/RefreshHeader.h"

#include <algorithm>

#include "platform/ui/ScrollView.h"

namespace ui {

std::shared_ptr<RefreshHeader> RefreshHeader::create(Callback onRefresh) {
    return std::make_shared<RefreshHeader>(std::move(onRefresh));
}

RefreshHeader::RefreshHeader(Callback onRefresh) : RefreshControl(std::move(onRefresh)) {
    setTitle("下拉可以刷新", RefreshState::Idle);
    setTitle("松开即可刷新", RefreshState::Pulling);
    setTitle("正在刷新...", RefreshState::Refreshing);
}

void RefreshHeader::scrollViewDidChange(ScrollView& sv) {
    setFrame({0, -frame().height(), sv.frame().width(), frame().height()});
    if (isHidden() || state() == RefreshState::Refreshing) return;
    double top = sv.contentInset().top;
    // The distance pulled past the resting top: with a top inset of 0 and an offset of -60 it is
    // 60, past the default height of 54, so Idle becomes Pulling.
    double pull = -(sv.contentOffset().y + top);
    if (sv.isDragging()) {
        if (state() == RefreshState::Idle && pull >= frame().height()) setState(RefreshState::Pulling);
        else if (state() == RefreshState::Pulling && pull < frame().height()) setState(RefreshState::Idle);
    } else if (state() == RefreshState::Pulling) {
        beginRefreshing();  // released past the line
    }
}

void RefreshHeader::stateDidChange(RefreshState old) {
    auto sv = scrollView();
    if (!sv) return;
    EdgeInsets in = sv->contentInset();
    if (state() == RefreshState::Refreshing) {
        insetAdded_ = frame().height();
        in.top += insetAdded_;
        sv->setContentInset(in);
        // Show the header: settle on the new top unless a finger holds the list.
        if (!sv->isDragging()) sv->settleContentOffset({sv->contentOffset().x, -in.top});
    } else if (old == RefreshState::Refreshing) {
        // Takes off the amount stored when the refresh began, so a height changed meanwhile cannot
        // leave the inset wrong.
        in.top -= insetAdded_;
        insetAdded_ = 0;
        sv->setContentInset(in);
        // Back to the top, also when the list was still moving there to show the header.
        double y = sv->contentOffset().y;
        if (!sv->isDragging() && (y < -in.top || (sv->isScrollAnimating() && y <= 0)))
            sv->settleContentOffset({sv->contentOffset().x, std::max(y, -in.top)});
    }
}

}  // namespace ui
