#include "platform/ui/LoadMoreFooter.h"

#include <algorithm>

#include "platform/ui/ScrollView.h"

namespace ui {

std::shared_ptr<LoadMoreFooter> LoadMoreFooter::create(Callback onLoad, Kind kind) {
    return std::make_shared<LoadMoreFooter>(std::move(onLoad), kind);
}

LoadMoreFooter::LoadMoreFooter(Callback onLoad, Kind kind) : RefreshControl(std::move(onLoad)), kind_(kind) {
    setTitle(kind == Kind::Auto ? "点击或上拉加载更多" : "上拉可以加载更多", RefreshState::Idle);
    setTitle("松开立即加载更多", RefreshState::Pulling);
    setTitle("正在加载更多的数据...", RefreshState::Refreshing);
    setTitle("已经全部加载完毕", RefreshState::NoMoreData);
}

void LoadMoreFooter::attach(ScrollView& sv) {
    if (!tapInstalled_) {
        tapInstalled_ = true;
        // A tap on an idle Auto footer loads too.
        onTap([this] {
            if (kind_ == Kind::Auto && state() == RefreshState::Idle && !isHidden()) beginRefreshing();
        });
    }
    RefreshControl::attach(sv);
}

void LoadMoreFooter::setFooterHidden(bool hidden) {
    setHidden(hidden);
    if (auto sv = scrollView()) scrollViewDidChange(*sv);
}

void LoadMoreFooter::layoutSubviews() { RefreshControl::layoutSubviews(); }

double LoadMoreFooter::restingOffset(const ScrollView& sv) const {
    // The offset at which the content's end (plus the other bottom inset) meets the view's bottom.
    EdgeInsets in = sv.contentInset();
    double bottom = in.bottom - insetAdded_;
    double end = sv.contentSize().height - (sv.frame().height() - bottom);
    return std::max(end, -in.top);
}

void LoadMoreFooter::syncInset(ScrollView& sv) {
    // Auto: the footer's height stays in the bottom inset while it shows. Back: only while loading.
    double want = 0;
    if (!isHidden()) {
        if (kind_ == Kind::Auto) want = frame().height();
        else if (state() == RefreshState::Refreshing) {
            double shortBy = std::max(0.0, sv.frame().height() - sv.contentInset().top - (sv.contentInset().bottom - insetAdded_) - sv.contentSize().height);
            want = frame().height() + shortBy;
        }
    }
    if (want == insetAdded_) return;
    EdgeInsets in = sv.contentInset();
    in.bottom += want - insetAdded_;
    insetAdded_ = want;
    sv.setContentInset(in);
}

void LoadMoreFooter::detach(ScrollView& sv) {
    EdgeInsets in = sv.contentInset();
    in.bottom -= insetAdded_;
    insetAdded_ = 0;
    sv.setContentInset(in);
    RefreshControl::detach(sv);
}

void LoadMoreFooter::scrollViewDidChange(ScrollView& sv) {
    syncInset(sv);
    double h = frame().height();
    double width = sv.frame().width();
    double contentH = sv.contentSize().height;
    if (kind_ == Kind::Auto) {
        setFrame({0, contentH, width, h});
    } else {
        double visibleH = sv.frame().height() - sv.contentInset().top - (sv.contentInset().bottom - insetAdded_);
        setFrame({0, std::max(contentH, visibleH), width, h});
    }

    const double y = sv.contentOffset().y;
    const bool dragging = sv.isDragging();
    const bool released = wasDragging_ && !dragging;
    if (dragging && !wasDragging_) {
        armed_ = true;
        movementStart_ = y;
    }
    wasDragging_ = dragging;
    // Neither under a finger nor gliding from one: whatever moved the list, the user's movement is over.
    if (!dragging && !released && !sv.isDecelerating()) armed_ = false;
    if (isHidden() || state() == RefreshState::Refreshing || state() == RefreshState::NoMoreData) return;

    if (kind_ == Kind::Auto) {
        if (state() != RefreshState::Idle) {
            if (!dragging) setState(RefreshState::Idle);
            return;
        }
        if (!armed_ || contentH <= 0) return;
        bool taller = sv.contentInset().top + contentH > sv.frame().height();
        // Fully in view: the bottom of the footer reached the bottom of the view.
        bool shown = y + sv.frame().height() >= contentH + sv.contentInset().bottom - 0.5;
        // Toward the end: a drag back up from a footer in view is no pull.
        if (taller && shown && y > movementStart_ + 0.5) startLoading();
        // A short list dragged up and let go loads too.
        else if (!taller && released && y > -sv.contentInset().top) startLoading();
        return;
    }
    double happen = restingOffset(sv);
    double pull = y - happen;
    if (pull <= 0) return;  // not in view: a release state set by the list waits for it
    if (dragging) {
        if (state() == RefreshState::Idle && pull > h) setState(RefreshState::Pulling);
        else if (state() == RefreshState::Pulling && pull <= h) setState(RefreshState::Idle);
    } else if (state() == RefreshState::Pulling && armed_) {
        startLoading();
    }
}

void LoadMoreFooter::startLoading() {
    armed_ = false;
    beginRefreshing();
}

void LoadMoreFooter::stateDidChange(RefreshState old) {
    auto sv = scrollView();
    if (!sv) return;
    syncInset(*sv);
    if (kind_ == Kind::Back && state() == RefreshState::Refreshing && !sv->isDragging()) {
        // Keep the footer in view while loading.
        double target = restingOffset(*sv) + frame().height();
        if (sv->contentOffset().y < target - 0.5 && sv->contentOffset().y > restingOffset(*sv))
            sv->settleContentOffset({sv->contentOffset().x, target});
    }
    (void)old;
}

}  // namespace ui
