#include "shell/JumpToAppointVC.h"

#include "account/LoginVC.h"
#include "data/TempData.h"
#include "data/UserModel.h"
#include "net/ServerController.h"
#include "platform/foundation/Log.h"
#include "shell/InvitePanel.h"
#include "shell/StandIns.h"
#include "shell/ToolClass.h"
#include "shell/ZRVWebGameVC.h"

using foundation::member;

namespace {

template <class T>
std::shared_ptr<T> pushed(std::shared_ptr<T> vc, bool hideTabBar = true) {
    vc->hidesBottomBarWhenPushed = hideTabBar;
    JumpToAppointVC::pushVC(vc);
    return vc;
}

bool signedIn() { return TempData::getuserdata() != nullptr; }

}  // namespace

const std::vector<std::string>& JumpToAppointVC::pageTypes() {
    static const std::vector<std::string> types = {"gameinfo", "activityinfo", "url",        "reward",
                                                   "gamelist", "gonglv",       "inivite",    "gamecenter",
                                                   "kefu",     "gold",         "appopinion", "transfer",
                                                   "login",    "money"};
    return types;
}

void JumpToAppointVC::jumpToAppointVC(const std::string& page_type, const Json& param) {
    const auto& types = pageTypes();
    std::size_t row = 0;
    while (row < types.size() && types[row] != page_type) ++row;
    if (row == types.size()) return;
    // Rows that read keys need a dictionary; anything else opens nothing.
    static const bool readsKeys[] = {true, true, true, false, true, false, false, true, false, false, false, false,
                                     false, false};
    if (readsKeys[row] && !param.is_null() && !param.is_object()) {
        foundation::log("link param is not a dictionary: " + page_type);
        return;
    }
    switch (row) {
        case 0: {  // gameinfo
            std::int64_t type = foundation::integer(param, "game_type");
            std::string gameid = foundation::toText(member(param, "gameid"));
            if (type == 1) home_to_gameDetail(gameid);
            else if (type == 2) home_to_mobGameDetail(gameid);
            else if (type == 3) home_to_h5GameDetail(gameid);
            break;
        }
        case 1: home_to_actDetail(foundation::toText(member(param, "newsid"))); break;
        case 2: home_to_webVC(foundation::toText(member(param, "target_url"))); break;
        case 3: home_to_chooseRebate(); break;
        case 4: home_to_gameCollect(foundation::toText(member(param, "game_list_id"))); break;
        case 5: home_to_glVC(); break;
        case 6: std::make_shared<JumpToAppointVC>()->home_to_share(); break;
        case 7: home_to_gameCenter(static_cast<std::int32_t>(foundation::integer(param, "game_type")), 0); break;
        case 8: home_to_serviceCenter(); break;
        case 9: home_to_goldCharge(); break;
        case 10: home_to_submitSuggest(); break;
        case 11: home_to_transfer(); break;
        case 12: home_to_login(); break;
        case 13: home_to_pointShop(); break;
    }
}

void JumpToAppointVC::home_to_gameDetail(const std::string& gameid) {
    auto vc = std::make_shared<GameDetailVC>();
    vc->setGameid(gameid);
    pushed(vc);
}

void JumpToAppointVC::home_to_mobGameDetail(const std::string& gameid) {
    auto vc = std::make_shared<MobGameDetailVC>();
    vc->setGameid(gameid);
    pushed(vc);
}

void JumpToAppointVC::home_to_h5GameDetail(const std::string& gameid) {
    auto vc = std::make_shared<H5GameDetailVC>();
    vc->setGameid(gameid);
    pushed(vc);
}

void JumpToAppointVC::home_to_actDetail(const std::string& newsid) {
    auto vc = std::make_shared<ActDetailVC>();
    vc->setNewsid(newsid);
    pushed(vc);
}

void JumpToAppointVC::home_to_webVC(const std::string& url) {
    auto vc = std::make_shared<ZRVWebGameVC>();
    vc->setWebURL(url);
    pushed(vc);
}

void JumpToAppointVC::home_to_glVC() { pushed(std::make_shared<GameGuideVC>()); }

void JumpToAppointVC::home_to_gameCollect(const std::string& listId) {
    auto vc = std::make_shared<GameCollectVC>();
    vc->setAllId(listId);
    pushed(vc);
}

void JumpToAppointVC::home_to_chooseRebate() { pushed(std::make_shared<ChooseApplyGameTypeVC>()); }

void JumpToAppointVC::home_to_gameCenter(std::int32_t gameType, std::int32_t classifyShow) {
    auto vc = std::make_shared<GameVC>();
    vc->setGameType(gameType);
    vc->setClassifyShow(classifyShow);
    pushed(vc);
}

void JumpToAppointVC::home_to_serviceCenter() { pushed(std::make_shared<ServiceVC>()); }

void JumpToAppointVC::home_to_goldCharge() {
    if (!signedIn()) return home_to_login();
    pushed(std::make_shared<PlatGoldChargeVC>());
}

void JumpToAppointVC::home_to_submitSuggest() {
    if (!signedIn()) return home_to_login();
    pushed(std::make_shared<AppSuggestVC>());
}

void JumpToAppointVC::home_to_transfer() {
    if (!signedIn()) return home_to_login();
    pushed(std::make_shared<MoveGameVC>());
}

void JumpToAppointVC::home_to_pointShop() { pushed(std::make_shared<PointShopVC>(), false); }

void JumpToAppointVC::home_to_login() { LoginVC::presentFrom(nullptr, false); }

void JumpToAppointVC::pushVC(const std::shared_ptr<ui::ViewController>& vc) { ToolClass::pushVC(vc); }

std::shared_ptr<ui::ViewController> JumpToAppointVC::getCurViewController() { return ToolClass::getCurViewController(); }

void JumpToAppointVC::home_to_share() {
    auto current = ToolClass::getCurrentVC();
    auto user = TempData::getuserdata();
    if (!user) return home_to_login();
    int type = TempData::getInvitationData();
    if (type == 0) {
        pushed(std::make_shared<InviteVC>());
        return;
    }
    auto self = shared_from_this();  // alive through the request, then through the panel's mask
    std::weak_ptr<ui::ViewController> screen = current;
    ServerController::getShareData(
        user->username, user->token, type,
        [self, screen](const Json& reply) {
            if (foundation::str(reply, "state") == "ok") {
                auto vc = screen.lock();
                if (!vc) return;
                Json info = foundation::object(member(reply, "data"), "invite_info");
                InvitePanel::show(vc->view(), info, self->mask, self->yqView, [self] { self->maskClick(); });
                return;
            }
            ToolClass::showMessage(foundation::str(reply, "msg"));
            if (foundation::str(reply, "data") == "no_login") {
                TempData::setuserdata(nullptr);
                home_to_login();
            }
        },
        [](const NetError& error) { foundation::logf("error %s", error.message.c_str()); });
}

void JumpToAppointVC::maskClick() {
    if (closing_ || !mask) return;
    closing_ = true;
    auto self = shared_from_this();
    InvitePanel::close(mask, yqView, [self] {
        // Dropping the mask drops its tap handler, the last holder of this router.
        self->mask.reset();
        self->yqView.reset();
        self->closing_ = false;
    });
}
