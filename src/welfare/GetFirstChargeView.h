#pragma once
// "领取首充": asks whether the signed-in account takes a game's first-charge pack and how it is used
// in the game; "立即领取" claims it (`shouchong_get`) and, once the server agrees, closes and tells
// the delegate. A refusal shows the server's message and stays.
#include <memory>

#include "kit/OverlayView.h"

class GameModel;

class GetFirstChargeViewDelegate {
public:
    virtual ~GetFirstChargeViewDelegate() = default;
    virtual void addGetSuccessView() {}
};

class GetFirstChargeView : public OverlayView {
public:
    // -initWithFrame:gameModel: over the given frame (the caller adds it to the view it covers).
    static std::shared_ptr<GetFirstChargeView> create(ui::Rect frame, std::shared_ptr<GameModel> gameModel);
    explicit GetFirstChargeView(ui::Rect frame) : OverlayView(frame) {}

    std::shared_ptr<GameModel> model;
    std::weak_ptr<GetFirstChargeViewDelegate> delegate;

    void getFirstCharge();

private:
    void initSubview();
};
