#pragma once
// The open servers of a game: one row per server with its start time ("MM-dd HH:mm", marked
// "今日" in the accent when it opens today) and its name; a picture when there is none.
#include <memory>
#include <vector>

#include "data/GameModel.h"
#include "platform/ui/View.h"

class GameServerView : public ui::View {
public:
    // -initWithFrame:gameModel:
    static std::shared_ptr<GameServerView> create(ui::Rect frame, std::shared_ptr<GameModel> game);
    explicit GameServerView(ui::Rect frame) : ui::View(frame) {}

    std::shared_ptr<GameModel> gameModel;
    std::vector<std::shared_ptr<GameModel>> serverAry;
    std::shared_ptr<ui::View> serverView;

    // Whether the moment (seconds since 1970, fractions kept) falls on today's date in the device's zone.
    static bool isToday(const std::string& begintime);

private:
    void initSubview();
    std::shared_ptr<ui::View> row(const GameModel& server, double y);
};
