/*
 * Maps a page type to a screen through one table and pushes that screen with the tab bar hidden. A
 * matching row pulls its keys out of the parameters and calls one of the home_to methods, which
 * can also be called directly. Each creates its controller, hands it any values it needs and
 * passes it to the push callback. Three of them first require stored user data and otherwise run
 * the login callback, which is told nothing about the screen that was wanted.
 */
#include "shell/RouteTargets.h"

#include "data/TempData.h"
#include "platform/foundation/Log.h"
#include "game/GameDetailVC.h"
#include "game/H5GameDetailVC.h"
#include "game/MobGameDetailVC.h"
#include "home/GameCollectVC.h"
#include "home/GameVC.h"
#include "shell/StandIns.h"
#include "welfare/PlatGoldChargeVC.h"
#include "shell/ZRVWebGameVC.h"

using foundation::member;

// The answer says whether the type belongs to this table, not whether a screen opened: a gated row
// that led to login and a row with unusable parameters both give true.
bool RouteTargets::open(const std::string& pageType, const Json& param) const {
    struct Row {
        const char* type;
        // Marks rows whose opener looks up keys in param, so that only these are subject to the
        // dictionary check below.
        bool readsKeys;
        // A plain function pointer suffices because the lambdas capture nothing; the instance
        // comes in as an argument, which lets the static table serve every RouteTargets object.
        void (*open)(const RouteTargets&, const Json&);
    };
    static const Row rows[] = {
        {"gameinfo", true,
         [](const RouteTargets& t, const Json& p) {
             std::int64_t type = foundation::integer(p, "game_type");
             std::string gameid = foundation::toText(member(p, "gameid"));
             // A game_type other than 1, 2 or 3 opens nothing, yet the link still counts as
             // handled.
             if (type == 1) t.home_to_gameDetail(gameid);
             else if (type == 2) t.home_to_mobGameDetail(gameid);
             else if (type == 3) t.home_to_h5GameDetail(gameid);
         }},
        {"activityinfo", true,
         [](const RouteTargets& t, const Json& p) { t.home_to_actDetail(foundation::toText(member(p, "newsid"))); }},
        {"url", true,
         [](const RouteTargets& t, const Json& p) { t.home_to_webVC(foundation::toText(member(p, "target_url"))); }},
        {"reward", false, [](const RouteTargets& t, const Json&) { t.home_to_chooseRebate(); }},
        {"gamelist", true,
         [](const RouteTargets& t, const Json& p) {
             t.home_to_gameCollect(foundation::toText(member(p, "game_list_id")));
         }},
        {"gonglv", false, [](const RouteTargets& t, const Json&) { t.home_to_glVC(); }},
        {"gamecenter", true,
         [](const RouteTargets& t, const Json& p) {
             // The second argument is the classifyShow value, fixed at 0 for links; a direct
             // caller of home_to_gameCenter can choose another.
             t.home_to_gameCenter(static_cast<std::int32_t>(foundation::integer(p, "game_type")), 0);
         }},
        {"kefu", false, [](const RouteTargets& t, const Json&) { t.home_to_serviceCenter(); }},
        {"gold", false, [](const RouteTargets& t, const Json&) { t.home_to_goldCharge(); }},
        {"appopinion", false, [](const RouteTargets& t, const Json&) { t.home_to_submitSuggest(); }},
        {"transfer", false, [](const RouteTargets& t, const Json&) { t.home_to_transfer(); }},
    };
    for (const auto& row : rows) {
        if (pageType != row.type) continue;
        // A null param passes, so a link without parameters still reaches its row and the lookups
        // there work on null. A string or an array stops here.
        if (row.readsKeys && !param.is_null() && !param.is_object()) {
            foundation::log("link param is not a dictionary: " + pageType);
            // True although nothing opened, because the type is known and the caller should not go
            // on to look for it among its own rows.
            return true;
        }
        row.open(*this, param);
        return true;
    }
    return false;
}

// The flag has to be set before the push, since the navigation container reads it while pushing.
void RouteTargets::pushHidingTabBar(const std::shared_ptr<ui::ViewController>& vc) const {
    vc->hidesBottomBarWhenPushed = true;
    push_(vc);
}

// Checks the user data afresh on each call. When it is absent the login callback has already run
// by the time false is returned, so callers just stop.
bool RouteTargets::signedInOrLogin() const {
    if (TempData::getuserdata()) return true;
    login_();
    return false;
}

void RouteTargets::home_to_gameDetail(const std::string& gameid) const {
    // The id is set before the controller is handed to the push callback, so it is in place by the
    // time the view can load; the other methods that pass a value keep the same order.
    auto vc = std::make_shared<GameDetailVC>();
    vc->setGameid(gameid);
    pushHidingTabBar(vc);
}

void RouteTargets::home_to_mobGameDetail(const std::string& gameid) const {
    auto vc = std::make_shared<MobGameDetailVC>();
    vc->setGameid(gameid);
    pushHidingTabBar(vc);
}

void RouteTargets::home_to_h5GameDetail(const std::string& gameid) const {
    auto vc = std::make_shared<H5GameDetailVC>();
    vc->setGameid(gameid);
    pushHidingTabBar(vc);
}

void RouteTargets::home_to_actDetail(const std::string& newsid) const {
    auto vc = std::make_shared<ActDetailVC>();
    vc->setNewsid(newsid);
    pushHidingTabBar(vc);
}

void RouteTargets::home_to_webVC(const std::string& url) const {
    auto vc = std::make_shared<ZRVWebGameVC>();
    vc->setWebURL(url);
    pushHidingTabBar(vc);
}

void RouteTargets::home_to_glVC() const { pushHidingTabBar(std::make_shared<GameGuideVC>()); }

void RouteTargets::home_to_gameCollect(const std::string& listId) const {
    auto vc = std::make_shared<GameCollectVC>();
    vc->setAllId(listId);
    pushHidingTabBar(vc);
}

void RouteTargets::home_to_chooseRebate() const { pushHidingTabBar(std::make_shared<ChooseApplyGameTypeVC>()); }

void RouteTargets::home_to_gameCenter(std::int32_t gameType, std::int32_t classifyShow) const {
    auto vc = std::make_shared<GameVC>();
    vc->setGameType(gameType);
    vc->setClassifyShow(classifyShow);
    pushHidingTabBar(vc);
}

void RouteTargets::home_to_serviceCenter() const { pushHidingTabBar(std::make_shared<ServiceVC>()); }

void RouteTargets::home_to_goldCharge() const {
    if (signedInOrLogin()) pushHidingTabBar(std::make_shared<PlatGoldChargeVC>());
}

void RouteTargets::home_to_submitSuggest() const {
    if (signedInOrLogin()) pushHidingTabBar(std::make_shared<AppSuggestVC>());
}

void RouteTargets::home_to_transfer() const {
    if (signedInOrLogin()) pushHidingTabBar(std::make_shared<MoveGameVC>());
}
