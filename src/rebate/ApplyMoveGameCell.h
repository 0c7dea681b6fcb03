#pragma once
// One reward tier of a game's transfer detail: its cost in points (and a second cost), its reward,
// its requirement when it has one, and the "申请" pill, drawn disabled while the tier is not open.
#include <memory>

#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class MoveGameModel;

class ApplyMoveGameCell : public ui::TableViewCell {
public:
    explicit ApplyMoveGameCell(const std::string& reuseIdentifier);

    // The row's height for a tier: 125 with a requirement, else 105.
    static double heightFor(const MoveGameModel& tier);

    std::shared_ptr<MoveGameModel> moveGameModel;
    void setMoveGameModel(std::shared_ptr<MoveGameModel> model);

    std::shared_ptr<ui::View> card;
    std::shared_ptr<ui::Label> costLab;
    std::shared_ptr<ui::Label> rewardLab;
    std::shared_ptr<ui::Label> needLab;
    std::shared_ptr<ui::Label> applyLab;
};
