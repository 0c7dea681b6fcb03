#pragma once
// A row of a ranking board (85 high): the place (badge and crown for the first three, a number in a
// grey circle from the fourth), the avatar, nickname, level badge and the four medals, and at the
// right the board's measure or, on the spending boards, an arrow.
#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class LevelBadge;
class RankModel;

class UserRankCell : public ui::TableViewCell {
public:
    explicit UserRankCell(const std::string& reuseIdentifier = "UserRankCell");
    void setCellData(const std::shared_ptr<RankModel>& model, ui::IndexPath indexPath, const std::string& type);

    std::shared_ptr<ui::ImageView> rankImg, headImg, crownImg, arrImg;
    std::shared_ptr<LevelBadge> levelBg;
    std::shared_ptr<ui::ImageView> levelImg1, levelImg2, levelImg3, levelImg4;
    std::shared_ptr<ui::Label> rankLab, titleLab, levelLab, tipLab, pointLab;
};
