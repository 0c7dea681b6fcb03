#pragma once
// One game inside a themed block (GameCell3): a card with the icon, its VIP or discount badge, name,
// genre line and "下载" / "开始玩".
#include <memory>

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class GameModel;

class OuterGameCell : public ui::CollectionViewCell {
public:
    static std::shared_ptr<OuterGameCell> create();
    OuterGameCell();

    std::shared_ptr<GameModel> gameModel;
    std::shared_ptr<ui::ImageView> headImg;
    std::shared_ptr<ui::ImageView> vipImg;
    std::shared_ptr<ui::Label> vipLab;
    std::shared_ptr<ui::ImageView> discountImg;
    std::shared_ptr<ui::Label> discountLab;
    std::shared_ptr<ui::Label> nameLab;
    std::shared_ptr<ui::Label> genreLab;
    std::shared_ptr<ui::Label> welfareLab;

    void setGameModel(const std::shared_ptr<GameModel>& model);
};
