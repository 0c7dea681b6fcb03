#pragma once
// The cellular warning before a download or an online install: "取消" closes it, "继续" goes on.
#include <functional>
#include <memory>

#include "data/GameModel.h"
#include "kit/OverlayView.h"

class NetworkView {
public:
    using KeepDownGame = std::function<void(const std::shared_ptr<GameModel>&)>;
    // Over `host` (the screen's navigation container view); "继续" calls keepDownGame, then closes.
    static std::shared_ptr<OverlayView> show(const std::shared_ptr<ui::View>& host,
                                             std::shared_ptr<GameModel> gameModel, KeepDownGame keepDownGame);
};
