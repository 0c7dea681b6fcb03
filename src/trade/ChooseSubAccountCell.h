#pragma once
// A sub-account row of the recycling chooser: the tick, the shown name, the "cannot be recycled"
// badge for a sub-account charged nothing, and what was charged on it.
#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class RecoveryModel;

class ChooseSubAccountCell : public ui::TableViewCell {
public:
    explicit ChooseSubAccountCell(const std::string& reuseIdentifier);

    std::shared_ptr<RecoveryModel> recoveryModel;
    bool is_selected = false;
    std::shared_ptr<ui::ImageView> tickImg;
    std::shared_ptr<ui::Label> accLab;
    std::shared_ptr<ui::ImageView> unRecoveryImg;
    std::shared_ptr<ui::Label> numLab;

    void setRecoveryModel(std::shared_ptr<RecoveryModel> model);
    // The ticked or unticked look; the choice itself lives in the screen.
    void showTicked(bool ticked);
};
