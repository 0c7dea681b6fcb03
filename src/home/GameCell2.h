#pragma once
// An icon advertisement row of a home list (`tp_type` 2), laid out like a game row: picture, title,
// description, up to three tags from `labels`, and the orange "查看" circle or the row's own `icon`.
#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class GameModel;

class GameCell2 : public ui::TableViewCell {
public:
    static std::shared_ptr<GameCell2> create(const std::string& reuseIdentifier);
    explicit GameCell2(const std::string& reuseIdentifier);

    std::shared_ptr<GameModel> gameModel;
    std::shared_ptr<ui::ImageView> headImg;
    std::shared_ptr<ui::Label> nameLab;
    std::shared_ptr<ui::Label> desLab;
    std::shared_ptr<ui::Label> checkLab;
    std::shared_ptr<ui::ImageView> checkImg;

    void setGameModel(const std::shared_ptr<GameModel>& model);
};
