#pragma once
// The podium at the head of a ranking board: places 1 to 3 as three cards over the board's
// background, first place in the middle and raised. A tap on a card's icon or its "马上玩" button
// hands the card's game to the delegate.
#include <memory>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class GameModel;

class RankViewDelegate {
public:
    virtual ~RankViewDelegate() = default;
    virtual void to_detail(std::shared_ptr<GameModel> model) = 0;
};

class RankView : public ui::View {
public:
    // Frame (0, 0, W, W / 3 + 113); `background` is the board's picture (bt_rank_bg1..3).
    static std::shared_ptr<RankView> create(ui::Rect frame, const std::string& background);
    explicit RankView(ui::Rect frame) : ui::View(frame) {}

    std::shared_ptr<ui::ImageView> headImg1, headImg2, headImg3;
    std::shared_ptr<ui::Label> gameLab1, gameLab2, gameLab3;
    std::shared_ptr<ui::Label> genreLab1, genreLab2, genreLab3;
    std::shared_ptr<ui::Button> gameBtn1, gameBtn2, gameBtn3;
    std::shared_ptr<GameModel> model1, model2, model3;
    std::shared_ptr<ui::ImageView> bgImg;
    std::weak_ptr<RankViewDelegate> delegate;
    void setDelegate(std::weak_ptr<RankViewDelegate> d) { delegate = std::move(d); }

    // Fills the cards when the list holds exactly three games; any other list changes nothing.
    void setViewData(const std::vector<std::shared_ptr<GameModel>>& games);
    void btnClick(ui::Button& btn);
    void to_detail1();
    void to_detail2();
    void to_detail3();

private:
    void initSubview(const std::string& background);
    void open(const std::shared_ptr<GameModel>& model);
};
