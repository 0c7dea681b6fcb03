#pragma once
// The header of the three detail screens: the blurred icon backdrop fading into a white panel, the
// card with icon and name, the tag rows, the size line, the discount or recycle badge (not on BT
// games) and the questions-and-answers block with "向Ta请教". Built once from the screen's game.
#include <functional>
#include <memory>
#include <vector>

#include "data/GameModel.h"
#include "platform/ui/BlurView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class GameHeadView : public ui::View {
public:
    // The frame's height is final: the screen's navigation height plus 300 (BT) or 270.
    static std::shared_ptr<GameHeadView> create(ui::Rect frame, std::shared_ptr<GameModel> gameModel);
    explicit GameHeadView(ui::Rect frame) : ui::View(frame) {}

    std::shared_ptr<GameModel> gameModel;
    std::shared_ptr<ui::ImageView> bgImg;
    std::shared_ptr<ui::BlurView> bgBlur;
    std::shared_ptr<ui::View> wdView;
    std::function<void(std::shared_ptr<GameModel>)> askClick;
    void setAskClick(std::function<void(std::shared_ptr<GameModel>)> block) { askClick = std::move(block); }

    void to_ask();

    // A centred row of tag labels (each tag w + 10 wide, 5 apart; the row w + 15 per tag).
    struct TagStyle {
        double rowHeight = 18;
        double labelHeight = 18;
        double fontSize = 10;
        bool coloured = true;  // white text on "bgcolor"; else outlined 0x666666 on white
        double cornerRadius = 9;
    };
    static std::shared_ptr<ui::View> tagRow(const std::vector<Json>& tags, double y, const TagStyle& style);
    // The size line of the other layout.
    static std::string sizeLine(const GameModel& game);

private:
    double initCommon();  // the panel's top
    void initBTView(double panelTop);
    void initOtherView(double panelTop);
    void addBadge(ui::View& card);
    void addwdView();
};
