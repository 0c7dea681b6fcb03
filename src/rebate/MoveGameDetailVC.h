#pragma once
// One game that takes transfer points: its header (with the discount badge of a discount or H5
// game), the user's transfer points (to the points record), two notes and the game's reward tiers.
// An open tier leads to the application form; "详情" and "游戏详情" open the game's own detail screen.
// The system bar is hidden while it shows: the screen has its own top bar.
#include <memory>
#include <string>
#include <vector>

#include "account/LoginVC.h"
#include "platform/foundation/Json.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "shell/BaseVC.h"

class MoveGameModel;

class MoveGameDetailVC : public BaseVC,
                         public ui::TableViewDataSource,
                         public ui::TableViewDelegate,
                         public LoginVCDelegate {
public:
    std::string gameid;
    void setGameid(const std::string& id) { gameid = id; }

    std::shared_ptr<MoveGameModel> moveGameModel;
    std::vector<std::shared_ptr<MoveGameModel>> applyAry;

    std::shared_ptr<ui::Label> titleLab;
    std::shared_ptr<ui::TableView> applyTable;
    std::shared_ptr<ui::ImageView> iconImg;
    std::shared_ptr<ui::Label> nameLab;
    std::shared_ptr<ui::ImageView> discountImg;
    std::shared_ptr<ui::Label> discountLab;
    std::shared_ptr<ui::Label> genreLab;
    std::shared_ptr<ui::Label> pointLab;
    std::shared_ptr<ui::ImageView> handImg;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void getMoveDetail();
    void setViewData(const Json& userPoints);
    void to_gameDetail();
    void to_pointDetail();
    void loginSuccess() override;
    void detailReply(const Json& reply);  // transfer_info

    int numberOfRows(ui::TableView& tv, int section) override;
    ui::TableViewCellPtr cellForRow(ui::TableView& tv, ui::IndexPath path) override;
    double heightForRow(ui::TableView& tv, ui::IndexPath path) override;
    void didSelectRow(ui::TableView& tv, ui::IndexPath path) override;

private:
    void initSubview();
    std::shared_ptr<ui::View> buildHeader();
};
