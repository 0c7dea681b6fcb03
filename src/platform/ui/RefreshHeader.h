#pragma once
// The pull-to-refresh header: it sits above the content; pulled down past its height it says
// "release to refresh", and released there it refreshes, staying in view (the top inset grows by its
// height) until endRefreshing(). beginRefreshing() does the same from code.
#include "platform/ui/RefreshControl.h"

namespace ui {

class RefreshHeader : public RefreshControl {
public:
    static std::shared_ptr<RefreshHeader> create(Callback onRefresh);
    explicit RefreshHeader(Callback onRefresh);

    void scrollViewDidChange(ScrollView& sv) override;

protected:
    void stateDidChange(RefreshState old) override;

private:
    double insetAdded_ = 0;  // what this header added to the top inset while refreshing
};

}  // namespace ui
