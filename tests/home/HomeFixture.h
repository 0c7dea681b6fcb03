/*
 * Runs the app in a harness whose start-up requests are answered from two maps, one by operation
 * name and one by BT page number. The constructor installs the handlers and fills in defaults, so
 * a test overrides only what it needs with `set` or `setPage`. `launch` then brings up the home
 * screen, and the recorded requests can be counted or read back by page. The free functions build
 * the JSON for these replies.
 */
#pragma once
// The home tab launched against the dev server with every start-up operation scripted: the settings,
// the extended settings, the version check, the BT page's pages and the genre list. Replies can be
// changed between launches and while the app runs (handlers run on the server's threads).
#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <string>

#include "home/BTHomeView.h"
#include "home/HomeVC.h"
#include "platform/ui/Automation.h"
#include "platform/ui/Screen.h"
#include "support/AppFixture.h"

namespace hometest {

using test::ok;
using test::refused;

inline Json game(int id, int tpType = 0) {
    return Json{{"tp_type", tpType},
                {"gameid", std::to_string(id)},
                {"gamename", "游戏" + std::to_string(id)},
                {"game_type", 1},
                {"genre_name", "角色"},
                {"genre_name_str", "角色·仙侠"},
                {"game_vip", "V10"},
                {"biaoqianarr", Json::array()},
                {"page_type", "gamecenter"},
                {"param", Json::object()}};
}
inline Json games(int from, int n) {
    Json list = Json::array();
    for (int i = 0; i < n; ++i) list.push_back(game(from + i));
    return list;
}

// A first BT page: banners, eight strip games, both toggle lists and ten selected games.
inline Json btFirstPage(const std::string& maxGameid = "100") {
    Json banners = Json::array();
    for (int i = 0; i < 3; ++i) banners.push_back({{"pic", ""}, {"page_type", "gamecenter"}, {"param", Json::object()}});
    // The id ranges do not overlap (900-907, 800-802, 700-701, 1000-1009), so a game's id or name
    // tells which list it came from.
    return ok({{"lunbotu", banners},
               {"jingpin", games(900, 8)},
               {"remen_list", games(800, 3)},
               {"zuixin_list", games(700, 2)},
               {"jingxuan_list", games(1000, 10)},
               {"max_gameid", maxGameid}});
}
inline Json btLaterPage(Json list, const std::string& maxGameid = "100") {
    return ok({{"jingxuan_list", std::move(list)}, {"max_gameid", maxGameid}});
}

// Independent of gtest's fixture class, so a test can also build one per table row, each with its
// own harness and replies.
class HomeApp {
public:
    // The handlers capture `this` and look the reply up on each request, so a later `set` affects
    // the next request. The mutex member makes the object impossible to copy or move, which keeps
    // that pointer valid while it lives.
    explicit HomeApp(test::AppHarness::Options options = {}) : h(std::move(options)) {
        h.reply("app_init", [this](const devserver::RecordedRequest&) { return get("app_init"); });
        h.reply("get_extends_info", [this](const devserver::RecordedRequest&) { return get("get_extends_info"); });
        h.reply("getAppVersion", [this](const devserver::RecordedRequest&) { return get("getAppVersion"); });
        h.reply("genre_list", [this](const devserver::RecordedRequest&) { return get("genre_list"); });
        h.reply("bt_index_page_v3", [this](const devserver::RecordedRequest& r) {
            const auto page = std::stoi(r.value("page").value_or("1"));
            std::lock_guard lock(mutex_);
            if (auto it = pages_.find(page); it != pages_.end()) return it->second;
            // A page without a script gets a string where the list would be, so it brings no
            // games.
            return btLaterPage("");
        });
        set("app_init", ok({{"menu_data", {{"index_page", "bt"}}}, {"ios_download_type", 0}}));
        set("get_extends_info", ok(Json::object()));
        set("getAppVersion", ok({{"vercode", 0}}));
        Json genres = Json::array();
        for (int i = 1; i <= 10; ++i) {
            // Odd ids get `genre_type` 2 and even ids 1, so both types occur.
            genres.push_back({{"id", std::to_string(i)}, {"name", "类型" + std::to_string(i)},
                              {"genre_type", i % 2 + 1}});
        }
        set("genre_list", Json{{"state", "ok"}, {"msg", ""}, {"data", genres}});
        setPage(1, btFirstPage());
    }

    void set(const std::string& api, Json reply) {
        std::lock_guard lock(mutex_);
        replies_[api] = std::move(reply);
    }
    // Returns a copy made under the lock. An operation that was never set yields a null Json.
    Json get(const std::string& api) {
        std::lock_guard lock(mutex_);
        return replies_[api];
    }
    void setPage(int page, Json reply) {
        std::lock_guard lock(mutex_);
        pages_[page] = std::move(reply);
    }

    // The check is not fatal: if the current screen is not a HomeVC, this returns null, so callers
    // assert on the result before using it.
    std::shared_ptr<HomeVC> launch() {
        h.launchPastSplash();
        h.idle();
        home = std::dynamic_pointer_cast<HomeVC>(h.currentVC());
        EXPECT_TRUE(home);
        return home;
    }
    std::size_t asked(const std::string& api) const { return h.requests(api).size(); }
    std::vector<int> pagesAsked() const {
        std::vector<int> out;
        // A request without `page` reads as 0 here although the handler answers it as page 1, so a
        // test can tell the two apart.
        for (const auto& r : h.requests("bt_index_page_v3")) out.push_back(std::stoi(r.value("page").value_or("0")));
        return out;
    }

    test::AppHarness h;
    std::shared_ptr<HomeVC> home;

private:
    std::mutex mutex_;
    std::map<std::string, Json> replies_;
    std::map<int, Json> pages_;
};

class HomeTest : public ::testing::Test, public HomeApp {};

}  // namespace hometest
