/*
 * Declares a view made for one game through create(); a chosen game is meant to leave through
 * recoGameView_to_gameDetial().
 */
#pragma once
// "猜你喜欢": up to four recommended games (never the game shown), then the end-of-page band.
#include <memory>
#include <vector>

#include "data/GameModel.h"
#include "platform/ui/View.h"

class RecoGameViewDelegate {
public:
    virtual ~RecoGameViewDelegate() = default;
    // The empty body makes overriding optional; the cast only silences the unused-parameter
    // warning.
    virtual void recoGameView_to_gameDetial(std::shared_ptr<GameModel> game) { (void)game; }
};

class RecoGameView : public ui::View {
public:
    // -initWithFrame:gameModel:
    static std::shared_ptr<RecoGameView> create(ui::Rect frame, std::shared_ptr<GameModel> game);
    explicit RecoGameView(ui::Rect frame) : ui::View(frame) {}

    double w = 0;
    std::vector<Json> gameAry;
    // Held weakly, so the view doesn't keep its delegate alive; lock it before each use.
    std::weak_ptr<RecoGameViewDelegate> delegate;
    void setDelegate(std::weak_ptr<RecoGameViewDelegate> d) { delegate = std::move(d); }

    void gameClick(int index);

private:
    void initSubview(const GameModel& shown);
};
