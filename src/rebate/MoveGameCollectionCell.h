#pragma once
// A game of the transfer home's grid: icon, name, genre and a small pill for the game's kind ("BT",
// the discount with a small "折", "H5"; none for any other kind).
#include <memory>

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class MoveGameModel;

class MoveGameCollectionCell : public ui::CollectionViewCell {
public:
    explicit MoveGameCollectionCell(ui::Rect frame = {});

    std::shared_ptr<MoveGameModel> moveGameModel;
    void setMoveGameModel(std::shared_ptr<MoveGameModel> model);

    std::shared_ptr<ui::ImageView> iconImg;
    std::shared_ptr<ui::Label> nameLab;
    std::shared_ptr<ui::Label> genreLab;
    std::shared_ptr<ui::Label> typeLab;
};
