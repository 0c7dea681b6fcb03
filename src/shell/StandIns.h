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
    // The local package server's port is chosen here, before anything else of the home screen.
    void viewDidLoad() override;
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

// Screens the centre hub opens.
class MessageVC : public StandInVC {
public:
    MessageVC() : StandInVC("消息中心") {}
};
class OrderVC : public StandInVC {
public:
    OrderVC() : StandInVC("货币明细") {}
    std::int32_t goldOrPoint = 0;  // 0: the gold ledger
    void setGoldOrPoint(std::int32_t v) { goldOrPoint = v; }
};
class OpenServerVC : public StandInVC {
public:
    OpenServerVC() : StandInVC("开服表") {}
};
class ActVC : public StandInVC {
public:
    ActVC() : StandInVC("活动&公告") {}
};
class UserAskQuestionVC : public StandInVC {
public:
    UserAskQuestionVC() : StandInVC("问答中心") {}
    std::int32_t uid = 0;
    void setUid(std::int32_t u) { uid = u; }
};
// The user centre's three lists; each makes its table when its view loads.
class ListStandInVC : public StandInVC {
public:
    using StandInVC::StandInVC;
    void viewDidLoad() override;
    std::shared_ptr<ui::View> table;
};
class MyGameVC : public ListStandInVC {
public:
    MyGameVC() : ListStandInVC("我的游戏") {}
};
class MyGiftVC : public ListStandInVC {
public:
    MyGiftVC() : ListStandInVC("我的礼包") {}
};
class MobCouponVC : public ListStandInVC {
public:
    MobCouponVC() : ListStandInVC("我的礼券") {}
};

// The repair-tool prompt: a dimmed cover with a card "防闪退修复工具", its install button and a close
// button; both remove it.
class InstallToolView : public ui::View {
public:
    static std::shared_ptr<InstallToolView> create(ui::Rect frame);
    explicit InstallToolView(ui::Rect frame) : ui::View(frame) {}
    void close();
    void installToolNow();
};

// Screens the account safety list and the settings list open.
class BindBankCardVCDelegate {
public:
    virtual ~BindBankCardVCDelegate() = default;
    virtual void bindBandCardSuccess() = 0;
};
class BindBankCardVC : public StandInVC {
public:
    BindBankCardVC() : StandInVC("我的银行卡") {}
    std::weak_ptr<BindBankCardVCDelegate> delegate;
    void setDelegate(std::weak_ptr<BindBankCardVCDelegate> d) { delegate = std::move(d); }
};
class TrustVC : public StandInVC {
public:
    TrustVC() : StandInVC("iOS应用“未信任的...”解决方法") {}
};
class ManagerDownloadVC : public StandInVC {
public:
    ManagerDownloadVC() : StandInVC("下载管理") {}
};
