#pragma once
// The load-more footer. Two kinds:
// - Auto follows the content (it takes its height in the bottom inset) and starts loading by itself
//   when the user's scrolling toward the end brings it fully into view;
// - Back shows only when the list is dragged past its end: past its height it says "release to
//   load", and released there (or, once put in Pulling, when the glide after a drag carries the list
//   past its end) it loads.
// Only a movement of the user's starts a load by itself: a drag and the glide that follows it, once
// per movement. A reload, a reply, an inset, an offset set from code never do, so a list whose
// pages past the end come back empty asks once per pull, not again at every scroll event.
// NoMoreData shows a title and loads nothing until resetNoMoreData(). A hidden footer does nothing.
#include "platform/ui/RefreshControl.h"

namespace ui {

class LoadMoreFooter : public RefreshControl {
public:
    enum class Kind { Auto, Back };

    static std::shared_ptr<LoadMoreFooter> create(Callback onLoad, Kind kind = Kind::Auto);
    LoadMoreFooter(Callback onLoad, Kind kind);

    Kind kind() const { return kind_; }
    void endRefreshingWithNoMoreData() { setState(RefreshState::NoMoreData); }
    void resetNoMoreData() {
        if (state() == RefreshState::NoMoreData) setState(RefreshState::Idle);
    }
    // Shows or hides the footer; an Auto footer gives its inset back while hidden.
    void setFooterHidden(bool hidden);

    void scrollViewDidChange(ScrollView& sv) override;
    void attach(ScrollView& sv) override;
    void detach(ScrollView& sv) override;
    void layoutSubviews() override;

protected:
    void stateDidChange(RefreshState old) override;

private:
    void syncInset(ScrollView& sv);
    void startLoading();  // spends the movement's one load
    double restingOffset(const ScrollView& sv) const;  // where the end of the content meets the bottom

    Kind kind_;
    double insetAdded_ = 0;
    bool wasDragging_ = false;
    // The user's current movement (a drag and its glide) may still start a load; it began at this offset.
    bool armed_ = false;
    double movementStart_ = 0;
    bool tapInstalled_ = false;
};

}  // namespace ui
