#pragma once
// The sub-account picker: "请选择账号" over one line per sub-account; a tap on a line closes it and
// hands that sub-account to the delegate, a tap on the dim area closes it without a choice.
#include <memory>
#include <vector>

#include "kit/OverlayView.h"
#include "platform/foundation/Json.h"
#include "platform/ui/View.h"
#include "rebate/TrumpetViewDelegate.h"

class TrumpetView : public ui::View {
public:
    // -initWithFrame:ary: over the given frame (the bounds of the view it will cover).
    static std::shared_ptr<TrumpetView> create(ui::Rect frame, const Json& ary);
    explicit TrumpetView(ui::Rect frame) : ui::View(frame) {}

    std::vector<Json> trumpetAry;
    std::weak_ptr<TrumpetViewDelegate> delegate;
    void setDelegate(std::weak_ptr<TrumpetViewDelegate> d) { delegate = std::move(d); }

    // Line `tag` - 100 was tapped.
    void btnClick(int tag);
    void close();

private:
    void initSubview();
    std::shared_ptr<OverlayView> picker_;
};
