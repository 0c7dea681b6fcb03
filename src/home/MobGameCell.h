#pragma once
// A discount game in a list: icon, name with the discount or "可回收" badge, size and genre, up to
// three outlined tags, the comment count or the intro, and the round label "下载". H5GameCell is the
// same row with its own measures.
#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class GameModel;

class MobGameCell : public ui::TableViewCell {
public:
    static std::shared_ptr<MobGameCell> create(const std::string& reuseIdentifier);
    explicit MobGameCell(const std::string& reuseIdentifier);

    std::shared_ptr<ui::ImageView> headImg;
    std::shared_ptr<ui::Label> nameLab;
    std::shared_ptr<ui::View> disImg;
    std::shared_ptr<ui::Label> disLab;
    std::shared_ptr<ui::Label> recoveryLab;
    std::shared_ptr<ui::Label> typeLab;
    std::shared_ptr<ui::Label> desLab;
    std::shared_ptr<ui::ImageView> commentImg;
    std::shared_ptr<ui::Label> commentLab;
    std::shared_ptr<ui::Label> downBtn;

    void setCellData(const std::shared_ptr<GameModel>& model);

protected:
    // Where the discount and the H5 rows differ.
    struct Measures {
        double nameY, nameH, nameFont, nameMax;   // name line: y, height, font, widest (from W)
        double disY, disH, disLabY;              // discount badge after the name
        double recY, recH, recFont;              // "可回收" after the name
        bool typeWithGenre;                      // size and genre (discount) or genre alone (H5)
        double typeGap, typeH, typeMax;          // type line below the name, its height, widest (from W)
        double tagGap, tagYGap;                  // tags: after the type line, below the name
        double desY, commentImgY, commentY;
        const char* button;
    };
    static const Measures& discountMeasures();
    MobGameCell(const std::string& reuseIdentifier, const Measures& measures);

private:
    const Measures& m_;
};
