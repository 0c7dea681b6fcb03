#pragma once
// An H5 game's server in the open-server calendar: OpenServerCell's row with the type line
// "<genre> | H5游戏", the discount badge and the round "开始" label, without the opening-day tag.
#include "home/OpenServerCell.h"

class H5ServerCell : public OpenServerCell {
public:
    explicit H5ServerCell(const std::string& reuseIdentifier);
    void setCellData(const std::shared_ptr<GameModel>& model, const std::string& timeType);
};
