#pragma once
// One day of the sign-in calendar: the date, the state mark ("未签", "待签" or the signed stamp)
// and the points line (the points, or a gold picture for a day still to come). Every day sets every
// part, so a reused cell keeps nothing of its previous day.
#include <memory>

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "points/TaskModel.h"

class SignCollectionCell : public ui::CollectionViewCell {
public:
    static constexpr const char* kReuseIdentifier = "SignCollectionCell";
    // The calendar's cell width: five days and their gaps fill one calendar width.
    static double cellWidth();

    static std::shared_ptr<SignCollectionCell> create();
    SignCollectionCell();

    std::shared_ptr<TaskModel> taskModel;
    std::shared_ptr<ui::Label> timeLab;
    std::shared_ptr<ui::Label> stateLab;
    std::shared_ptr<ui::ImageView> stampImg;
    std::shared_ptr<ui::Label> pointLab;
    std::shared_ptr<ui::ImageView> goldImg;

    void setTaskModel(std::shared_ptr<TaskModel> model);
};
