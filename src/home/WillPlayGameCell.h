#pragma once
// One game of the BT page's featured strip: icon with its VIP badge, name, genre line and welfare text.
#include <memory>

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class GameModel;

class WillPlayGameCell : public ui::CollectionViewCell {
public:
    static std::shared_ptr<WillPlayGameCell> create();
    WillPlayGameCell();

    std::shared_ptr<ui::ImageView> headImg;
    std::shared_ptr<ui::ImageView> vipImg;
    std::shared_ptr<ui::Label> vipLab;
    std::shared_ptr<ui::Label> nameLab;
    std::shared_ptr<ui::Label> genreLab;
    std::shared_ptr<ui::Label> welfareLab;

    void setCellData(const std::shared_ptr<GameModel>& model);
};
