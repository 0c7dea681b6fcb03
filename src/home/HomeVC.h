#pragma once
// The home tab "首页": its own top bar with the titles "BT版" "折扣" "精品" "H5" and an underline over a
// sideways pager of the four home pages (the kit's tab strip), each made the first time it is selected. It routes every tap
// the pages report, answers the home notifications, shows the sign-in button, the one-time guide and
// the repair-tool prompt, and carries the start-up duties: the local server's port, the settings
// (first page, install mode, invitation), the server's skin and the version check.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "home/BTHomeView.h"
#include "home/BoutiqueGameView.h"
#include "home/H5HomeView.h"
#include "home/MobHomeView.h"
#include "kit/TabStrip.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "shell/BaseVC.h"
#include "shell/StandIns.h"
#include "shell/UpdateView.h"

class HomeVC : public BaseVC,
               public BTHomeViewDelegate,
               public MobHomeViewDelegate,
               public H5HomeViewDelegate,
               public BoutiqueGameViewDelegate,
               public UpdateViewDelegate {
public:
    HomeVC() = default;
    ~HomeVC() override;

    // The build number compared with the offered version (tests set it; 0 restores the build's).
    static std::int64_t buildNumber();
    static void setBuildNumber(std::int64_t number);

    std::vector<std::int32_t> localPortAry;
    std::string defaultColor = "#666666";
    std::string selectedColor = "#ff982c";
    std::int32_t showType = 1;
    std::int32_t ios_xiufu = 0;
    std::shared_ptr<ui::ImageView> navView;
    std::shared_ptr<ui::Button> btBtn, cpsBtn, jpBtn, h5Btn;
    std::shared_ptr<ui::View> greenLineView;
    std::shared_ptr<ui::ScrollView> mainScroll;
    std::shared_ptr<ui::View> mask;
    std::shared_ptr<ui::Button> signBtn;
    std::shared_ptr<ui::ImageView> headerPicture;
    std::shared_ptr<BTHomeView> homeView;
    std::shared_ptr<MobHomeView> mobView;
    std::shared_ptr<H5HomeView> h5View;
    std::shared_ptr<BoutiqueGameView> boutiqueView;
    Json versionDic;
    std::shared_ptr<UpdateView> updateView;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void initSubview();

    // Start-up duties.
    const std::vector<std::int32_t>& getLocalPortAry();
    void pickLocalPort();
    void getShowStatus();
    void getViewData();
    void setViewStyle(const Json& data);
    void getVersion();
    void updateRightNow() override;

    // Pages.
    void to_bt();
    void to_discountGame();
    void to_boutiqueGame();
    void to_h5Game();
    void know();
    void home_to_sign();
    void home_to_gameCenter(std::int32_t kind, std::int32_t show);

    // Notifications.
    void switchHomeShowView(const Json& userInfo);
    void login();
    void loginOut();
    void homeTabbarClick();
    void checkCenterButton();

    // BTHomeViewDelegate
    void to_hotGame(std::int32_t show) override;
    void to_rank() override;
    void to_gameDetail(std::shared_ptr<GameModel> model) override;
    void to_festival() override;
    void to_btKFB() override;
    void to_btOther(const std::string& pageType, const Json& param) override;
    void to_gameCenterClassify(std::shared_ptr<GenreModel> genre, std::int32_t index) override;
    // MobHomeViewDelegate
    void to_mobGame(std::int32_t show) override;
    void to_mobGameDetail(std::shared_ptr<GameModel> model) override;
    void to_mobFestival() override;
    void to_mobGameCenterClassify(std::shared_ptr<GenreModel> genre, std::int32_t index) override;
    void to_mobOther(const std::string& pageType, const Json& param) override;
    void to_mobRank() override;
    void to_mobKFB() override;
    void to_pointShop() override;
    // H5HomeViewDelegate
    void to_h5Classify(std::int32_t show) override;
    void to_h5GameDetail(std::shared_ptr<GameModel> model) override;
    void to_h5Festival() override;
    void to_h5Other(const std::string& pageType, const Json& param) override;
    void to_h5GameCenterClassify(std::shared_ptr<GenreModel> genre, std::int32_t index) override;
    void to_h5Rank() override;
    void to_h5KFB() override;
    // BoutiqueGameViewDelegate
    void boutiqueGameView_toGamedetail(std::shared_ptr<GameModel> model) override;

    // The cache file of a skin picture's URL ("%@@2x.jpg" of its base name); none without a base name.
    static std::optional<std::string> skinCacheName(const std::string& url);

private:
    void selectPage(std::int32_t code);
    void showPage(std::int32_t code);
    void refreshInvitation();
    void reloadSignedPages();
    void normaliseDownloadType();
    void applyInstallType(const Json& data);
    void showUpdate(const std::vector<std::string>& lines, std::int32_t force);
    void openDetail(std::int32_t kind, const std::string& gameid);
    void openGameCenterAt(std::int32_t kind, std::int32_t index);
    void openRank(std::int32_t kind);
    void openServerList(std::int32_t kind);
    void openFestival();
    void push(const std::shared_ptr<ui::ViewController>& vc);
    void applyTabSkin(const Json& info);
    void applyHeaderSkin(const Json& info);
    std::shared_ptr<ui::View> tabView() const;
    double bottomGap() const;

    std::shared_ptr<ui::View> titleStrip_;
    std::shared_ptr<TabStrip> titleTabs_;  // the titles by position, over mainScroll
    bool built_ = false;
};
