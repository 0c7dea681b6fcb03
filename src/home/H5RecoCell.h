#pragma once
// One game of the H5 page's boutique strip (90 x 140): icon with its discount badge, name, genre line
// and the label "开始玩" (the item itself takes the tap).
#include <memory>

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class GameModel;

class H5RecoCell : public ui::CollectionViewCell {
public:
    static std::shared_ptr<H5RecoCell> create();
    H5RecoCell();

    std::shared_ptr<ui::ImageView> headImg;
    std::shared_ptr<ui::ImageView> bgImg;
    std::shared_ptr<ui::Label> discountLab;
    std::shared_ptr<ui::Label> nameLab;
    std::shared_ptr<ui::Label> genreLab;
    std::shared_ptr<ui::Label> playLab;
    std::shared_ptr<GameModel> gameModel;

    void setGameModel(const std::shared_ptr<GameModel>& model);
};
