#pragma once
// A picture advertisement row of a home list (`tp_type` 1): the picture, a small outlined tag and a
// line of text. The host routes a tap on the row.
#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class GameModel;

class GameCell1 : public ui::TableViewCell {
public:
    static std::shared_ptr<GameCell1> create(const std::string& reuseIdentifier);
    explicit GameCell1(const std::string& reuseIdentifier);

    // The row height its hosts give it.
    static double height();

    std::shared_ptr<ui::ImageView> bgImg;
    std::shared_ptr<ui::Label> tipLab;
    std::shared_ptr<ui::Label> desLab;

    void setCellData(const std::shared_ptr<GameModel>& model);
};
