#pragma once
// "签到": the sign-in calendar on the header's picture, the sign card (the run of days, the rule and
// the points box), the sign button with the points of today's or tomorrow's sign-in, and an ad
// card. The page loads when the screen is made, after a sign and after a sign-in, not when the
// screen shows again.
#include <cstdint>
#include <memory>
#include <vector>

#include "account/LoginVC.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "points/TaskModel.h"
#include "points/TaskPointView.h"
#include "shell/BaseVC.h"
#include "shell/NavView.h"

class SignTaskVC : public BaseVC,
                   public LoginVCDelegate,
                   public ui::CollectionViewDataSource,
                   public ui::CollectionViewDelegate {
public:
    static constexpr double kFadeHeight = 50;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void loginSuccess() override { getSignData(); }
    void scrollViewDidScroll(ui::ScrollView& sv) override;

    int numberOfItems(ui::CollectionView& cv, int section) override;
    ui::CollectionViewCellPtr cellForItem(ui::CollectionView& cv, ui::IndexPath p) override;

    void getSignData();
    void signReply(const Json& reply);
    void setViewData(const Json& data);
    void signToday();
    void signTodayReply(const Json& reply);
    void refreshPoint();
    void refreshReply(const Json& reply);
    void leftClick();
    void rightClick();
    void adClick();

    std::vector<std::shared_ptr<TaskModel>> signAry;
    bool isSign = false;  // signed today: once true, true for the screen's life
    std::int32_t page = 1;  // calendar widths from the right end the arrows went to, 1 to 4
    Json adDic;
    std::shared_ptr<TaskPointView> headView;
    std::shared_ptr<ui::ScrollView> mainScroll;
    std::shared_ptr<ui::View> signView;  // the sign card
    std::shared_ptr<ui::Button> signBtn;
    std::shared_ptr<ui::Label> badgeLab;
    std::shared_ptr<ui::Label> signDayLab;  // the run of days
    std::shared_ptr<ui::CollectionView> collection;
    std::shared_ptr<ui::View> adView;
    std::shared_ptr<ui::ImageView> adImg;
    std::shared_ptr<ui::Label> adTitle2Lab;
    std::shared_ptr<ui::Label> adTitleLab;
    std::shared_ptr<NavView> navView;

private:
    void buildHeader();
    void buildCalendar(double top);
    void buildAdCard();
    // Offset of the calendar for `page`, kept within the strip.
    double calendarOffset(int forPage);
    void showPoints(const std::string& points);
};
