/*
 * Runs the shared part of a refresh control. setState() stores the state, puts its title in the
 * label, lets the subclass move insets through stateDidChange(), and then runs the callback.
 * attach() stores a weak link to the scroll view before the first scrollViewDidChange(), because a
 * state change there looks the view up through that link.
 */
#include "platform/ui/RefreshControl.h"

#include "platform/ui/ScrollView.h"

namespace ui {

RefreshControl::RefreshControl(Callback cb) : View(Rect(0, 0, 0, defaultHeight)), callback_(std::move(cb)) {
    label_ = std::make_shared<Label>();
    label_->setFont(Font::system(14));
    label_->setTextColor(Color::fromHex(0x999999));
    label_->setTextAlignment(TextAlignment::Center);
}

void RefreshControl::setTitle(const std::string& title, RefreshState s) {
    titles_[s] = title;
    if (s == state_) label_->setText(title);
}

std::string RefreshControl::title(RefreshState s) const {
    auto it = titles_.find(s);
    return it == titles_.end() ? std::string() : it->second;
}

std::string RefreshControl::displayedText() const { return {}; }  // the label reports its own text

void RefreshControl::layoutSubviews() {
    if (!label_->superview() && !weak_from_this().expired()) addSubview(label_);
    label_->setFrame(bounds());
}

void RefreshControl::setState(RefreshState s) {
    if (s == state_) return;
    auto keep = weak_from_this().lock();
    RefreshState old = state_;
    state_ = s;
    // Numbers this change: if stateDidChange() sets another state, the count moves on and this
    // outer call skips the callback.
    int change = ++stateChanges_;
    label_->setText(title(s));
    stateDidChange(old);
    // The callback may end the refresh at once; it runs last so it sees the settled state.
    if (s == RefreshState::Refreshing && change == stateChanges_ && callback_) {
        // Called through a copy, since the callback may replace callback_ while it runs.
        Callback cb = callback_;
        cb();
    }
}

void RefreshControl::attach(ScrollView& sv) {
    scrollView_ = std::static_pointer_cast<ScrollView>(sv.sharedView());
    sv.addSubview(sharedView());
    if (!label_->superview()) addSubview(label_);
    scrollViewDidChange(sv);
}

void RefreshControl::detach(ScrollView& sv) {
    (void)sv;
    removeFromSuperview();
    scrollView_.reset();
}

}  // namespace ui
