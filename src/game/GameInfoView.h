#pragma once
// The introduction of a game: a strip of screenshots (a tap opens the photo browser at that picture)
// and the text, collapsed to 49 points behind "查看全部简介" when it is longer.
#include <memory>
#include <string>
#include <vector>

#include "data/GameModel.h"
#include "game/CheckAllBtn.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PhotoBrowser.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

class GameInfoViewDelegate {
public:
    virtual ~GameInfoViewDelegate() = default;
    virtual void gameInfoView_showMore(double height, const std::string& name) { (void)height; (void)name; }
};

class GameInfoView : public ui::View, public ui::PhotoBrowserDelegate {
public:
    // -initWithFrame:gameModel:
    static std::shared_ptr<GameInfoView> create(ui::Rect frame, std::shared_ptr<GameModel> game);
    explicit GameInfoView(ui::Rect frame) : ui::View(frame) {}

    // The strip's height and the text's full height for a screen width and a game.
    static double stripHeight(double W);
    static double introHeight(double W, const GameModel& game);

    std::shared_ptr<GameModel> gameModel;
    std::shared_ptr<ui::ScrollView> imgView;
    std::vector<std::shared_ptr<ui::ImageView>> imgAry;
    std::shared_ptr<ui::Label> introLab;
    std::shared_ptr<CheckAllBtn> moreBtn;
    std::weak_ptr<GameInfoViewDelegate> delegate;
    void setDelegate(std::weak_ptr<GameInfoViewDelegate> d) { delegate = std::move(d); }

    void checkMore();
    void imgClick(int index);

    ui::ImagePtr placeholderImageForIndex(ui::PhotoBrowser& b, int index) override;

private:
    void initSubview();
    double fullHeight_ = 0;
};
