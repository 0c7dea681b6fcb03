#pragma once
// "领取成功": the first-charge coins of a game were claimed, valid until the given date; "我的首充"
// closes and tells the delegate, "先玩游戏" only closes.
#include <memory>
#include <string>

#include "kit/OverlayView.h"

class GameModel;

class GetFirstChargeSuccessViewDelegate {
public:
    virtual ~GetFirstChargeSuccessViewDelegate() = default;
    virtual void to_myFirstCharge() {}
};

class GetFirstChargeSuccessView : public OverlayView {
public:
    // -initWithFrame:gameModel:date:
    static std::shared_ptr<GetFirstChargeSuccessView> create(ui::Rect frame, const std::shared_ptr<GameModel>& gameModel,
                                                             const std::string& date);
    explicit GetFirstChargeSuccessView(ui::Rect frame) : OverlayView(frame) {}

    std::weak_ptr<GetFirstChargeSuccessViewDelegate> delegate;

private:
    void initSubview(const std::shared_ptr<GameModel>& gameModel, const std::string& date);
};
