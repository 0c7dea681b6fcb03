#pragma once
// The game hall opened on the home tab's container against the demo server (or scripted replies),
// with helpers that read what the hall shows: the kind tabs' colours, the classification bar, the
// panel, the rows, and the requests of the list.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devserver/DemoData.h"
#include "home/ClassifyBar.h"
#include "home/GameClassifyView.h"
#include "home/GameVC.h"
#include "platform/ui/Automation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "shell/AppDelegate.h"
#include "shell/KBTabbarController.h"
#include "support/AppFixture.h"

namespace hall {

using test::ok;

// A game of a kind; names say where they came from.
inline Json game(const std::string& name, int type = 1, const std::string& id = "6001") {
    return Json{{"gameid", id}, {"gamename", name}, {"game_type", type}, {"gameicon", ""},
                {"genre_name", "动作"}, {"iossize", "100"}, {"comment_count", "0"},
                {"biaoqianarr", Json::array()}, {"discount", "10"}, {"dis_discount", "0"}};
}
inline Json games(const std::string& prefix, int n, int type = 1) {
    Json list = Json::array();
    for (int i = 1; i <= n; ++i) list.push_back(game(prefix + std::to_string(i), type, std::to_string(6000 + i)));
    return list;
}

// The demo genre lists: each kind's pseudo-genres, then the server's genres (ids 10-19).
inline const std::vector<std::string> kServerGenres = {"角色扮演", "动作", "策略", "卡牌", "射击",
                                                       "仙侠", "武侠", "三国", "魔幻", "传奇"};
inline std::vector<std::string> withGenres(std::vector<std::string> pseudo) {
    pseudo.insert(pseudo.end(), kServerGenres.begin(), kServerGenres.end());
    return pseudo;
}
inline const std::vector<std::string> kBT = withGenres({"热门", "新游", "满V"});
inline const std::vector<std::string> kOther = withGenres({"热门", "新游", "折扣", "有活动"});
inline const std::string kFullV = "%E6%BB%A1V";  // "满V" as the client encodes it

class HallFixture : public test::AppFixture {
protected:
    explicit HallFixture(ui::DeviceProfile profile = ui::DeviceProfile::notched())
        : AppFixture(test::AppHarness::Options{true, nullptr, profile, {}}) {}
    void TearDown() override { ui::Screen::setProfile(ui::DeviceProfile::notched()); }
    void SetUp() override {
        AppFixture::SetUp();
        // The catalogue and the genres from the demo data; tests script other replies over them.
        for (const char* api : {"gamelist_v3", "genre_list"}) demoReplies(api);
    }
    void demoReplies(const std::string& api) {
        h.reply(api, [api](const devserver::RecordedRequest& r) {
            static const devserver::DemoData demo(devserver::DemoData::bundledDir());
            return demo.reply(api, r.params, "").value_or(Json());
        });
    }

    // Pushes a hall as its openers do and waits for the list and the genres.
    std::shared_ptr<GameVC> open(int kind, int show = 0, std::optional<std::string> index = std::nullopt) {
        nav()->popToRoot(false);
        settle();
        mark_ = h.requests("gamelist_v3").size();
        auto vc = std::make_shared<GameVC>();
        vc->setGameType(kind);
        vc->setClassifyShow(show);
        if (index) vc->setClassifyIndex(*index);
        nav()->push(vc, false);
        settle();
        return vc;
    }
    void settle(double s = 0.6) { AppFixture::settle(s); }
    // The list requests since the hall opened (or since the last call of `since`).
    std::vector<devserver::RecordedRequest> listRequests(const std::string& api = "gamelist_v3") {
        auto all = h.requests(api);
        if (api != "gamelist_v3") return all;
        return std::vector<devserver::RecordedRequest>(all.begin() + static_cast<long>(std::min(mark_, all.size())), all.end());
    }
    void since() { mark_ = h.requests("gamelist_v3").size(); }
    std::map<std::string, std::string> lastList() {
        auto r = listRequests();
        std::map<std::string, std::string> m;
        if (r.empty()) return m;
        for (const auto& [k, v] : r.back().params) m[k] = v;
        return m;
    }

    std::shared_ptr<ClassifyBar> bar() {
        auto vc = top<GameVC>();
        return vc ? vc->listBar : nullptr;
    }
    std::vector<std::string> barItems() {
        std::vector<std::string> out;
        if (auto b = bar()) for (const auto& g : b->visibleItemList) out.push_back(g->name);
        return out;
    }
    std::string barChosen() {
        auto b = bar();
        return b && b->btnSelect ? b->btnSelect->currentTitle() : "";
    }
    bool tapBar(const std::string& name) {
        auto b = bar();
        if (!b) return false;
        for (const auto& btn : b->btnLists) {
            if (btn->currentTitle() == name) {
                // As a person swipes the bar to the item first.
                b->scrollRectToVisible(btn->frame(), false);
                ui::Automation::tap(btn);
                settle();
                return true;
            }
        }
        return false;
    }
    // The kind tabs highlighted (accent title).
    std::vector<std::string> tabsLit() {
        std::vector<std::string> out;
        auto vc = top<GameVC>();
        if (!vc) return out;
        for (const auto& t : {vc->btBtn, vc->zkBtn, vc->jpBtn, vc->h5Btn}) {
            if (t->titleColorFor(ui::StateNormal) == ui::Color::fromHex(0xFF982C)) out.push_back(t->currentTitle());
        }
        return out;
    }
    void tapTab(const std::string& title) {
        auto vc = top<GameVC>();
        for (const auto& t : {vc->btBtn, vc->zkBtn, vc->jpBtn, vc->h5Btn}) {
            if (t->currentTitle() == title) ui::Automation::tap(t);
        }
        settle();
        h.advance(2.1);  // past the tabs' tap throttle
    }
    std::shared_ptr<GameClassifyView> panel() {
        auto all = ui::Automation::findByIdentifier("GameClassifyView");
        return all.empty() ? nullptr : std::dynamic_pointer_cast<GameClassifyView>(all.front());
    }
    // A panel button by its title (the first visible one).
    bool tapPanel(const std::string& title) {
        auto p = panel();
        if (!p) return false;
        for (const auto& v : ui::Automation::findByText(title)) {
            for (auto s = v; s; s = s->superview()) {
                if (s == p) {
                    ui::Automation::tap(v);
                    settle();
                    return true;
                }
            }
        }
        return false;
    }
    std::vector<std::string> rowNames() {
        std::vector<std::string> out;
        if (auto vc = top<GameVC>()) for (const auto& g : vc->gameAry) out.push_back(g->gamename);
        return out;
    }

    std::size_t mark_ = 0;
};

}  // namespace hall
