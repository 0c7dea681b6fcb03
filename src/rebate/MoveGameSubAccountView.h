#pragma once
// "请选择账号": the user's sub-accounts of a game, one line per `xh_showname`, over the navigation
// container's view. A tap on a line closes it and hands that sub-account to the delegate; a tap on
// the dim area closes it without a choice. A list taller than the screen less 40 points scrolls.
#include <cstddef>
#include <memory>

#include "kit/OverlayView.h"
#include "platform/foundation/Json.h"
#include "rebate/MoveGameSubAccountViewDelegate.h"

class MoveGameSubAccountView {
public:
    // host: the view it covers; ary: the sub-account dictionaries.
    static std::shared_ptr<MoveGameSubAccountView> create(const std::shared_ptr<ui::View>& host, const Json& ary,
                                                          std::weak_ptr<MoveGameSubAccountViewDelegate> delegate);

    Json ary;
    std::weak_ptr<MoveGameSubAccountViewDelegate> delegate;

    void btnClick(std::size_t index);
    void close();
    bool isShown() const;

private:
    std::weak_ptr<OverlayView> overlay_;
};
