#pragma once
// One card of the boutique page: icon, name with the "可回收" badge, the recycling rate or "查看详情",
// the type line with up to three outlined tags, then either the wide banner or the three screenshots
// (with the comment count over them) and the one-line intro. The row is 10 higher than the card.
#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class GameModel;

class BoutiqueGameCell : public ui::TableViewCell {
public:
    static std::shared_ptr<BoutiqueGameCell> create(const std::string& reuseIdentifier);
    explicit BoutiqueGameCell(const std::string& reuseIdentifier);

    // The row height for a game: by its banner or its screenshots.
    static double rowHeight(const GameModel& game);

    std::shared_ptr<ui::View> backView;
    std::shared_ptr<ui::ImageView> headImg;
    std::shared_ptr<ui::Label> nameLab;
    std::shared_ptr<ui::Label> recoveryLab;
    std::shared_ptr<ui::Label> detailLab;
    std::shared_ptr<ui::Label> typeLab;
    std::shared_ptr<ui::ImageView> gameImg;
    std::shared_ptr<ui::ImageView> gameImg1;
    std::shared_ptr<ui::ImageView> gameImg2;
    std::shared_ptr<ui::ImageView> gameImg3;
    std::shared_ptr<ui::View> commentView;
    std::shared_ptr<ui::Label> commentLab;
    std::shared_ptr<ui::Label> desLab;
    std::shared_ptr<GameModel> gameModel;

    void setGameModel(const std::shared_ptr<GameModel>& model);
};
