#pragma once
// A BT game in a list: icon, name with the first-release tag, genre, up to six coloured tags on two
// lines and the round label "申请\n返利" / "福利\n详情". It only displays; the host handles taps.
#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableViewCell.h"

class GameModel;

class GameCell : public ui::TableViewCell {
public:
    static std::shared_ptr<GameCell> create(const std::string& reuseIdentifier);
    explicit GameCell(const std::string& reuseIdentifier);

    std::shared_ptr<ui::ImageView> headImg;
    std::shared_ptr<ui::Label> nameLab;
    std::shared_ptr<ui::Label> sfLab;
    std::shared_ptr<ui::Label> genreLab;
    std::shared_ptr<ui::Label> tipLab;

    // Sets every element that a previous game may have changed.
    void setCellData(const std::shared_ptr<GameModel>& model);
};
