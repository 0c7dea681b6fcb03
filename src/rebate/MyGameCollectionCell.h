#pragma once
// One of the user's transfer applications in the transfer home's strip: icon, game name and the
// application's end time.
#include <memory>

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class MoveGameModel;

class MyGameCollectionCell : public ui::CollectionViewCell {
public:
    explicit MyGameCollectionCell(ui::Rect frame = {});

    std::shared_ptr<MoveGameModel> moveGameModel;
    void setMoveGameModel(std::shared_ptr<MoveGameModel> model);

    std::shared_ptr<ui::ImageView> iconImg;
    std::shared_ptr<ui::Label> nameLab;
    std::shared_ptr<ui::Label> timeLab;
};
