#pragma once
// The role history picker: the game server, role name and role id of the user's earlier
// applications for one game, one row each; the user ticks one and confirms with "确定", which
// closes the picker and hands the ticked entry (or nothing) to the delegate. A tap on the dim area
// closes it without a word to the delegate.
#include <memory>
#include <string>
#include <vector>

#include "kit/OverlayView.h"
#include "kit/TickListView.h"
#include "platform/foundation/Json.h"
#include "rebate/HistoryViewDelegate.h"

class HistoryView : public OverlayView {
public:
    // -initWithFrame:accAry:name: over the given frame (the bounds of the view it will cover); a list
    // that is not an array counts as empty.
    static std::shared_ptr<HistoryView> create(ui::Rect frame, const Json& accAry, const std::string& name);
    explicit HistoryView(ui::Rect frame) : OverlayView(frame) {}

    std::vector<Json> accAry;
    std::string gamename;
    std::shared_ptr<TickListView> mainScroll;
    Json chosedDic;  // null until a row is ticked
    std::weak_ptr<HistoryViewDelegate> delegate;
    void setDelegate(std::weak_ptr<HistoryViewDelegate> d) { delegate = std::move(d); }

    // Ticks row `tag` - 1000.
    void btnClick(int tag);
    // "确定": closes, then tells the delegate.
    void containClick();
    // Closes without a callback.
    void closeView();

    static constexpr double rowHeight = 72;

private:
    void initSubview();
};
