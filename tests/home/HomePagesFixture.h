#pragma once
// The discount, H5 and boutique pages in the launched app: the home tab's title opens a page, the dev
// server answers each page by what the test scripted for it, and the page is driven as a person does
// (pulls, taps) and read back from what it shows.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "data/TempData.h"
#include "home/HomeVC.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Automation.h"
#include "platform/ui/LoadMoreFooter.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "support/AppFixture.h"

namespace pages {

using test::ok;
using test::refused;

// A game dictionary of a home list (`tp_type` 0 unless given).
inline Json game(int id, int tpType = 0, int kind = 2) {
    return Json{{"tp_type", tpType}, {"gameid", std::to_string(id)}, {"gamename", "游戏" + std::to_string(id)},
                {"gameicon", ""}, {"genre_name", "动作"}, {"genre_name_str", "动作·策略"}, {"game_type", kind},
                {"discount", "5"}, {"dis_discount", "0"}, {"page_type", "gamecenter"},
                {"param", Json{{"game_type", std::to_string(kind)}}}};
}
inline Json games(int first, int count, int kind = 2) {
    Json list = Json::array();
    for (int i = 0; i < count; ++i) list.push_back(game(first + i, 0, kind));
    return list;
}
inline Json genres(int n) {
    Json list = Json::array();
    for (int i = 0; i < n; ++i) {
        list.push_back(Json{{"id", std::to_string(10 + i)}, {"name", "类型" + std::to_string(i)}, {"genre_type", 1}});
    }
    return list;
}

}  // namespace pages

class HomePagesFixture : public ::testing::Test {
protected:
    HomePagesFixture() = default;

    void TearDown() override { TempData::setFestivalData(Json()); }

    // Replies by operation and page (the page's `page` as sent); a page without a script answers the
    // fallback when one is set, else a refusal.
    void script(const std::string& api, std::function<Json(int page, const devserver::RecordedRequest&)> answer) {
        h.reply(api, [answer = std::move(answer)](const devserver::RecordedRequest& r) {
            return answer(std::stoi(r.value("page").value_or("1")), r);
        });
    }
    void genresOf(int n) { h.reply("genre_list", Json{{"state", "ok"}, {"msg", ""}, {"data", pages::genres(n)}}); }

    void launch() { h.launchPastSplash(); }
    std::shared_ptr<HomeVC> home() const {
        auto tabs = std::dynamic_pointer_cast<HomeVC>(h.currentVC());
        return tabs;
    }
    // The page's title in the home tab's top bar, then its first reply.
    void open(const std::string& title) {
        ASSERT_TRUE(h.tap(title)) << title;
        h.idle();
        h.advance(1.2);
        h.idle();
    }

    // The pull-up as a person does it: the list to its end, then a tap on the load-more footer.
    void pullUp(const std::shared_ptr<ui::TableView>& table) {
        auto footer = table->loadMoreFooter();
        ASSERT_TRUE(footer && !footer->isHidden());
        table->setContentOffset(table->maxContentOffset(), false);
        ui::Automation::tap(footer);
    }
    // The pull-down: a drag from the top of the list.
    void pullDown(const std::shared_ptr<ui::TableView>& table) {
        table->setContentOffset({0, table->minContentOffset().y}, false);
        const auto origin = table->superview()->convertPointTo(table->frame().origin, nullptr);
        const double x = ui::Screen::width() / 2, y = origin.y + 20;
        ui::Automation::drag({x, y}, {x, y + 250}, 0.6, 20);
    }
    void settle() {
        h.idle();
        h.advance(1.2);
        h.idle();
    }
    std::vector<std::string> asked(const std::string& api, const std::string& key = "page") const {
        std::vector<std::string> values;
        for (const auto& r : h.requests(api)) values.push_back(r.value(key).value_or("-"));
        return values;
    }
    static bool shown(const std::shared_ptr<ui::View>& v) { return v && ui::Automation::isVisible(*v); }

    test::AppHarness h;
};
