#pragma once
// One game of a user's tracks: a point on the timeline with the time played at its left ("当前"
// for an open game in the first row), the game's icon, name and up to three tags. Style 2 ends the
// timeline (the last row of a complete list). 110 high.
#include <array>
#include <memory>
#include <string>

#include "data/GameModel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class MyTracksCell : public ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "MyTracksCell";
    static constexpr double kHeight = 110;

    static std::shared_ptr<MyTracksCell> create(const std::string& reuseIdentifier);
    explicit MyTracksCell(const std::string& reuseIdentifier);

    // style 1 an ordinary row, 2 the end of a complete list.
    void setCellData(int style, const std::shared_ptr<GameModel>& gameModel, ui::IndexPath index);

    std::shared_ptr<ui::Label> dateLab, timeLab;
    std::shared_ptr<ui::View> lineView;
    std::shared_ptr<ui::ImageView> pointImg, headImg;
    std::shared_ptr<ui::Label> titleLab;
    std::array<std::shared_ptr<ui::Label>, 3> tagLabs;
};
