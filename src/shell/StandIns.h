#pragma once
// Stand-ins for what the frame opens but later parts of the app build: each is the least that the
// start-up, the tab bar, the launch ad and the router need (a titled screen that keeps what it is
// given, the hub). Each one is removed from this file when the real class lands, and its opener
// stays as it is.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"
#include "platform/ui/View.h"
#include "shell/BaseVC.h"

// A screen that only shows its title; presented modally with backFlag "1" it shows its own back button.
class StandInVC : public BaseVC {
public:
    explicit StandInVC(std::string title) { setTitle(title); }
    void viewDidLoad() override;
};

// The four tab roots.
class HomeVC : public StandInVC {
public:
    HomeVC() : StandInVC("首页") {}
};
class TradeVC : public StandInVC {
public:
    TradeVC() : StandInVC("交易") {}
};
class UserTaskCenterVC : public StandInVC {
public:
    UserTaskCenterVC() : StandInVC("赚金") {}
};
class UserHomeVC : public StandInVC {
public:
    UserHomeVC() : StandInVC("我的") {}
};

// Detail screens, opened with their game id (text).
class GameDetailVC : public StandInVC {
public:
    GameDetailVC() : StandInVC("游戏详情") {}
    std::string gameid;
    void setGameid(const std::string& id) { gameid = id; }
};
class MobGameDetailVC : public StandInVC {
public:
    MobGameDetailVC() : StandInVC("游戏详情") {}
    std::string gameid;
    void setGameid(const std::string& id) { gameid = id; }
};
class H5GameDetailVC : public StandInVC {
public:
    H5GameDetailVC() : StandInVC("游戏详情") {}
    std::string gameid;
    void setGameid(const std::string& id) { gameid = id; }
};
class ActDetailVC : public StandInVC {
public:
    ActDetailVC() : StandInVC("活动详情") {}
    std::string newsid;
    void setNewsid(const std::string& id) { newsid = id; }
};
class GameCollectVC : public StandInVC {
public:
    GameCollectVC() : StandInVC("游戏合集") {}
    std::string allId;
    void setAllId(const std::string& id) { allId = id; }
};
class GameVC : public StandInVC {
public:
    GameVC() : StandInVC("游戏中心") {}
    std::int32_t gameType = 0;
    std::int32_t classifyShow = 0;
    void setGameType(std::int32_t t) { gameType = t; }
    void setClassifyShow(std::int32_t s) { classifyShow = s; }
};
class GameGuideVC : public StandInVC {
public:
    GameGuideVC() : StandInVC("游戏攻略") {}
};
class ChooseApplyGameTypeVC : public StandInVC {
public:
    ChooseApplyGameTypeVC() : StandInVC("奖励申请") {}
};
class MoveGameVC : public StandInVC {
public:
    MoveGameVC() : StandInVC("转游福利") {}
};
class InviteVC : public StandInVC {
public:
    InviteVC() : StandInVC("邀请好友") {}
};
class ServiceVC : public StandInVC {
public:
    ServiceVC() : StandInVC("客服中心") {}
};
class HumanServerVC : public StandInVC {
public:
    HumanServerVC() : StandInVC("人工客服") {}
};
class AppSuggestVC : public StandInVC {
public:
    AppSuggestVC() : StandInVC("意见反馈") {}
};
class PlatGoldChargeVC : public StandInVC {
public:
    PlatGoldChargeVC() : StandInVC("金币充值") {}
};
class PointShopVC : public StandInVC {
public:
    PointShopVC() : StandInVC("积分商城") {}
};

// The centre hub: a dimmed cover with its name; a tap anywhere closes it. Signed out, its card
// "点击登录" opens the login screen (no delegate) and then closes the hub.
class CenterView : public ui::View {
public:
    static std::shared_ptr<CenterView> create(ui::Rect frame);
    explicit CenterView(ui::Rect frame) : ui::View(frame) {}
    std::function<void()> switchblock;
    void setSwitchblock(std::function<void()> block) { switchblock = std::move(block); }
    void to_login();
};
