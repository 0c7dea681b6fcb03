#pragma once
// "折扣奖励申请" / "H5奖励申请": the days on which a discount or H5 game's recharge earned a prize,
// one row per game and day, under a turning line of the platform's notices; a switch shows the
// prize guide instead, and "申请记录" opens the earlier applications. Notices, then rows, are asked
// at load, on a pull, after a sign-in and after a successful application.
#include <cstdint>
#include <memory>

#include "account/LoginVC.h"
#include "platform/foundation/Json.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TableView.h"
#include "rebate/ApplyGameCell.h"
#include "shell/BaseVC.h"

class ATCarouselView;
class H5FLGuideView;

class H5ApplyPrizeVC : public BaseVC,
                       public ui::TableViewDataSource,
                       public ui::TableViewDelegate,
                       public LoginVCDelegate,
                       public ApplyGameCellDelegate {
public:
    std::int32_t game_type = 0;  // 2 discount, 3 H5
    Json tipAry = Json::array();
    Json gameAry = Json::array();  // the rows: a day entry's keys plus its game's seven

    std::shared_ptr<ui::SegmentedControl> segment;
    std::shared_ptr<ui::View> listView;  // the list pane
    std::shared_ptr<H5FLGuideView> guideView;
    std::shared_ptr<ui::View> tipView;  // the notice row
    std::shared_ptr<ATCarouselView> carousel;
    std::shared_ptr<ui::Label> warnLab;
    std::shared_ptr<ui::ImageView> noneImg;
    std::shared_ptr<ui::TableView> gameTable;

    void setGame_type(std::int32_t t) { game_type = t; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void getTip();
    void getGame();
    void loginSuccess() override;
    void applyH5PrizeSuccess();
    void applyGameCell_applyPrize(const Json& gameDic) override;
    void to_record();
    void segmentClick(int index);

    // A list reply's rows: per game in order, per day entry in order.
    static Json rowsOf(const Json& games);

    int numberOfRows(ui::TableView& tv, int section) override;
    ui::TableViewCellPtr cellForRow(ui::TableView& tv, ui::IndexPath path) override;
    double heightForRow(ui::TableView& tv, ui::IndexPath path) override;
    void didSelectRow(ui::TableView& tv, ui::IndexPath path) override;

private:
    void initSubview();
    void tipReply(const Json& reply);
    void gameReply(const Json& reply);
    // Lays the warning line, the picture and the list out below the notice row (or from the top).
    void layoutList(bool withNotices);
    double noneRatio_ = 385.0 / 750;
};
