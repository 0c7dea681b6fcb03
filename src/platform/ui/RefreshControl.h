#pragma once
// What the pull-to-refresh header and the load-more footer share: a state, a title per state shown
// in a label, and the callback that loading starts. The scroll view tells its controls about every
// change of offset, size and dragging.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace ui {

class ScrollView;

enum class RefreshState { Idle, Pulling, Refreshing, NoMoreData };

class RefreshControl : public View {
public:
    static constexpr double defaultHeight = 54;
    using Callback = std::function<void()>;

    RefreshState state() const { return state_; }
    // Moves to a state; entering Refreshing runs the callback (also when set from outside).
    virtual void setState(RefreshState s);
    bool isRefreshing() const { return state_ == RefreshState::Refreshing; }
    void beginRefreshing() { setState(RefreshState::Refreshing); }
    void endRefreshing() { setState(RefreshState::Idle); }

    void setRefreshingCallback(Callback cb) { callback_ = std::move(cb); }
    void setTitle(const std::string& title, RefreshState s);
    std::string title(RefreshState s) const;
    const std::shared_ptr<Label>& stateLabel() const { return label_; }

    // Called by the scroll view.
    virtual void attach(ScrollView& sv);
    virtual void detach(ScrollView& sv);
    virtual void scrollViewDidChange(ScrollView& sv) = 0;

    std::string displayedText() const override;
    void layoutSubviews() override;

protected:
    explicit RefreshControl(Callback cb);
    std::shared_ptr<ScrollView> scrollView() const { return scrollView_.lock(); }
    // The state changed from `old`; subclasses move insets and offsets here.
    virtual void stateDidChange(RefreshState old) { (void)old; }

private:
    RefreshState state_ = RefreshState::Idle;
    Callback callback_;
    std::map<RefreshState, std::string> titles_;
    std::shared_ptr<Label> label_;
    std::weak_ptr<ScrollView> scrollView_;
    int stateChanges_ = 0;
};

}  // namespace ui
