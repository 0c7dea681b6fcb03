#pragma once
// The withdrawal sheet: "撤回原因" over the server's reasons in a scrolling window, one of which the
// user ticks. "不撤回" closes it; "确定撤回" hands the ticked reason (or nothing) to the owner and
// leaves the sheet open until the owner removes it after the server agreed. The dim area is inert.
#include <functional>
#include <memory>
#include <vector>

#include "kit/OverlayView.h"
#include "kit/TickListView.h"
#include "platform/foundation/Json.h"

class CancelApplyView : public OverlayView {
public:
    // -initWithFrame:ary: over the given frame (the bounds of the view it will cover); a list that
    // is not an array counts as empty.
    static std::shared_ptr<CancelApplyView> create(ui::Rect frame, const Json& ary);
    explicit CancelApplyView(ui::Rect frame) : OverlayView(frame) {}

    std::vector<Json> data;
    Json chosedReason;  // null until a reason is ticked
    std::function<void(const Json& reason)> cantainCancelClick;
    void setCantainCancelClick(std::function<void(const Json&)> click) { cantainCancelClick = std::move(click); }

    // Ticks reason `tag` - 100.
    void btnClick(int tag);
    // "确定撤回".
    void containCancel();

    std::shared_ptr<TickListView> list() const { return list_; }

private:
    void initSubview();
    std::shared_ptr<TickListView> list_;
};
