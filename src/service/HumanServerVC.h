#pragma once
// "人工客服": under a picture header, the ways to reach the service staff (QQ chat, the players' QQ
// group, the phone, the complaint e-mail) from kefu_infov2; for a signed-in user a VIP strip above
// them (vip_kefu_info) and the scoring card of the staff below them (kefu_list, kefu_opinion).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "account/BindMobVCDelegate.h"
#include "kit/KeyboardAvoidanceOff.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"
#include "shell/BaseVC.h"

class ScoreButton;
class UserModel;

class HumanServerVC : public BaseVC, public BindMobVCDelegate {
public:
    // Named for the window and the stack; the header shows the title.
    HumanServerVC() { setTitle("人工客服"); }

    std::shared_ptr<UserModel> userModel;
    std::int32_t is_vip = 0;
    std::string vip_qq;
    Json dict = Json::object();    // kefu_infov2's data
    Json btdict = Json::object();  // its zrv_kf

    std::shared_ptr<ui::ScrollView> mainScroll;
    std::shared_ptr<ui::View> vipView;
    std::shared_ptr<ui::ImageView> vipBg;
    std::shared_ptr<ui::Label> vipLab;
    std::shared_ptr<ui::Button> vipLinkBtn;
    std::shared_ptr<ui::View> backView;
    std::shared_ptr<ui::View> mobView;

    // The scoring card.
    Json scoreAry = Json::array();
    double scoreBtnw = 0;
    std::shared_ptr<ui::View> backView1;
    std::shared_ptr<ui::View> backView2;
    std::shared_ptr<ui::Button> mobBtn;
    ui::Rect backView1Rect;
    std::shared_ptr<ui::View> scoreView;
    std::shared_ptr<ScoreButton> selectedButton;
    std::vector<std::shared_ptr<ScoreButton>> scoreBtns;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void getVipServiceInfo();
    void getService();
    void serviceReply(const Json& reply);

    void btnClick(int tag);
    void linkVip();
    void to_chat();
    void to_join();
    void to_call();
    void copyEmail();

    void getNeedScoreService();
    void getNeedScoreService1();
    void scoreClick(const std::shared_ptr<ScoreButton>& button);
    void okClick();
    void noClick();
    void to_bindMob();
    void bindSuccess() override;

private:
    void initSubview();
    void addVipView();
    void addBtn();
    void addMobile();
    void addScoreCard(double top);
    void addServiceView();
    void addScoreView(const std::shared_ptr<ScoreButton>& button);
    void addSendView(std::int32_t kid);
    void closeScoreView();
    void applyScores();
    void sendScore(std::int32_t kid, const std::string& remark, const std::string& thanks);
    void layoutGrid();
    void updateContentHeight();
    double headingHeight() const;
    double contentTop() const;
    std::shared_ptr<ui::View> createView(const std::string& icon, const std::string& text, const std::string& name,
                                         int tag, double y);
    static void open(const std::string& url);

    KeyboardAvoidanceOff avoidance_;
};
