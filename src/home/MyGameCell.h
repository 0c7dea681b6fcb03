#pragma once
// A collected game in "我的游戏": icon, name with the discount or "可回收" badge, kind and genres with up
// to three outlined tags, "有N人玩过该游戏", and the round "详情" label (a label, not a button).
#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class GameModel;

class MyGameCell : public ui::TableViewCell {
public:
    explicit MyGameCell(const std::string& reuseIdentifier);

    std::shared_ptr<ui::ImageView> headImg;
    std::shared_ptr<ui::Label> nameLab;
    std::shared_ptr<ui::View> disView;   // the gradient capsule behind a limited-time discount
    std::shared_ptr<ui::Label> tipLab;   // the badge
    std::shared_ptr<ui::Label> typeLab;
    std::shared_ptr<ui::Label> desLab;
    std::shared_ptr<GameModel> gameModel;

    void setGameModel(const std::shared_ptr<GameModel>& model);
};
