#pragma once
// A game of the discount ranking board, places 4 to 30: icon, name with the discount or "可回收"
// badge, size and genre with up to three outlined tags, the comment count or the intro, and the place
// badge. RankCell3 is the same row with the H5 board's measures.
#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class GameModel;

class RankCell2 : public ui::TableViewCell {
public:
    explicit RankCell2(const std::string& reuseIdentifier);

    std::shared_ptr<ui::ImageView> headImg;
    std::shared_ptr<ui::Label> nameLab;
    std::shared_ptr<ui::Label> typeLab;
    std::shared_ptr<ui::Label> desLab;
    std::shared_ptr<ui::View> disImg;
    std::shared_ptr<ui::View> disLayer;  // the gradient behind a limited-time discount
    std::shared_ptr<ui::Label> disLab;
    std::shared_ptr<ui::Label> recoveryLab;
    std::shared_ptr<ui::Label> numLab;
    std::shared_ptr<ui::ImageView> commentImg;
    std::shared_ptr<ui::Label> commentLab;
    std::shared_ptr<GameModel> gameModel;

    // The place shown is the row + 4.
    void setCellData(const std::shared_ptr<GameModel>& model, ui::IndexPath index);

protected:
    // Where the discount and the H5 rows differ.
    struct Measures {
        double iconRadius;
        double nameX, nameMax;             // name at (nameX, 23), widest W - nameMax
        double disRadius, disLabY, disLabH;
        double recFont;
        bool typeWithSize;                 // "%@M | %@" (discount) or the genre alone (H5)
        double typeX, typeMax;
        double tagY, tagH, tagPad, tagLead, tagGap;
        double commentImgX, commentImgY, commentX, commentY;
        bool badgeMovesOnlyWhenShown;
    };
    static const Measures& discountMeasures();
    RankCell2(const std::string& reuseIdentifier, const Measures& measures);

private:
    const Measures& m_;
};
