#pragma once
// The load-more footer. Two kinds:
// - Auto follows the content (it takes its height in the bottom inset) and starts loading by itself
//   when the user's scrolling brings it fully into view;
// - Back shows only when the list is dragged past its end: past its height it says "release to
//   load", and released there (or, once put in Pulling, at the next scroll without a finger) it loads.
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
    double restingOffset(const ScrollView& sv) const;  // where the end of the content meets the bottom

    Kind kind_;
    double insetAdded_ = 0;
    bool wasUserScrolling_ = false;
    bool tapInstalled_ = false;
};

}  // namespace ui
