#pragma once
// A game of the BT ranking board, places 4 to 30: icon, name with the first-release tag, genre, up
// to six filled tags on two lines, and the place badge "NO." at the right edge.
#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class GameModel;

class RankCell1 : public ui::TableViewCell {
public:
    explicit RankCell1(const std::string& reuseIdentifier);

    std::shared_ptr<ui::ImageView> headImg;
    std::shared_ptr<ui::Label> nameLab;
    std::shared_ptr<ui::Label> sfLab;
    std::shared_ptr<ui::Label> genreLab;
    std::shared_ptr<ui::Label> numLab;

    // The place shown is the row + 4.
    void setCellData(const std::shared_ptr<GameModel>& model, ui::IndexPath index);

    // The place badge the three ranking rows share, at the cell's right edge; returns its number label.
    static std::shared_ptr<ui::Label> addPlaceBadge(ui::View& content);
    // The tags' font: 8 points on the 480 and 568 high screens, else 10.
    static ui::Font tagFont();
};
