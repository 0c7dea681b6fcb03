#pragma once
// One game of the H5 page's played strip (73 x 92): a white card on a soft shadow with the icon and
// the name.
#include <memory>

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class GameModel;

class H5PlayedGameCell : public ui::CollectionViewCell {
public:
    static std::shared_ptr<H5PlayedGameCell> create();
    H5PlayedGameCell();

    std::shared_ptr<ui::View> shadowView;
    std::shared_ptr<ui::View> backView;
    std::shared_ptr<ui::ImageView> headImg;
    std::shared_ptr<ui::Label> nameLab;
    std::shared_ptr<GameModel> gameModel;

    void setCellData(const std::shared_ptr<GameModel>& model);
};
