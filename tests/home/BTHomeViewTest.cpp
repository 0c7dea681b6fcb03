// The BT page against scripted `bt_index_page_v3` pages: the featured strip, the new-games dot, the
// end of the list with the genre grid, the pull-down after it, header heights, the row kinds, a stale
// reply and a failed load-more.
#include <gtest/gtest.h>

#include <set>

#include "HomeFixture.h"
#include "data/GameModel.h"
#include "home/GameVC.h"
#include "data/TempData.h"
#include "data/UserDefaultKey.h"
#include "game/GameDetailVC.h"
#include "home/GameCell.h"
#include "shell/AppDelegate.h"
#include "shell/CenterView.h"
#include "shell/KBTabbarController.h"
#include "home/GameCell1.h"
#include "home/GameCell2.h"
#include "home/GameCell3.h"
#include "home/GenreView.h"
#include "home/OpenServerVC.h"
#include "home/RankVC.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/LoadMoreFooter.h"
#include "platform/ui/NavigationController.h"

using namespace hometest;
using ui::Automation;

namespace {

class BTHomeViewTest : public HomeTest {
protected:
    std::shared_ptr<BTHomeView> open() {
        launch();
        EXPECT_TRUE(home && home->homeView);
        bt = home->homeView;
        return bt;
    }
    // A tap on the load-more footer, as a person pulls up at the end of the list.
    void pullUp() {
        auto footer = bt->gameTable->loadMoreFooter();
        ASSERT_TRUE(footer && !footer->isHidden());
        bt->gameTable->scrollRectToVisible(footer->frame(), false);
        ASSERT_TRUE(Automation::tap(footer));
    }
    // A drag down from the top of the list.
    void pullDown() {
        bt->gameTable->setContentOffset({0, bt->gameTable->minContentOffset().y}, false);
        h.advance(0.3);
        const double x = ui::Screen::width() / 2, y = home->mainScroll->frame().y() + 20;
        Automation::drag({x, y}, {x, y + 250}, 0.6, 20);
    }
    std::vector<std::string> ids(const std::vector<std::shared_ptr<GameModel>>& list) {
        std::vector<std::string> out;
        for (const auto& g : list) out.push_back(g->gameid);
        return out;
    }
    bool footerShown() {
        auto footer = bt->gameTable->loadMoreFooter();
        return footer && !footer->isHidden();
    }
    std::optional<std::string> storedMax() {
        return foundation::UserDefaults::standard().stringForKey(UserDefaultKey::btMaxGameid);
    }
    std::shared_ptr<BTHomeView> bt;
};

// Page 1 fills the header lists; the strip holds the reply's games in a new order at each page 1.
TEST_F(BTHomeViewTest, FirstPageAndShuffledStrip) {
    open();
    ASSERT_TRUE(bt);
    EXPECT_EQ(bt->bannerAry.size(), 3u);
    EXPECT_EQ(bt->hotAry.size(), 3u);
    EXPECT_EQ(bt->newAry.size(), 2u);
    EXPECT_EQ(bt->gameAry.size(), 10u);
    EXPECT_EQ(bt->gameTable->numberOfRows(0), 3);
    EXPECT_EQ(bt->gameTable->numberOfRows(1), 10);
    const std::vector<std::string> sent = {"900", "901", "902", "903", "904", "905", "906", "907"};
    const std::set<std::string> want(sent.begin(), sent.end());
    bool reordered = false;
    for (int i = 0; i < 4; ++i) {
        auto now = ids(bt->willPlayGameAry);
        EXPECT_EQ(std::set<std::string>(now.begin(), now.end()), want);
        EXPECT_EQ(now.size(), 8u);
        reordered = reordered || now != sent;
        pullDown();
        h.advance(1.5);
    }
    EXPECT_TRUE(reordered);
    // The toggle shows the newest list in section 0 and back.
    ASSERT_TRUE(h.tap("最新上架"));
    EXPECT_EQ(bt->gameTable->numberOfRows(0), 2);
    EXPECT_EQ(bt->gameTable->numberOfRows(1), 10);
    ASSERT_TRUE(h.tap("人气热门"));
    EXPECT_EQ(bt->gameTable->numberOfRows(0), 3);
}

// The new-games dot by `max_gameid`, reply after reply (each a pull-down).
TEST_F(BTHomeViewTest, NewGamesDot) {
    open();
    ASSERT_TRUE(bt);
    // The first start stored "100" from the default page: a larger id shows the dot.
    struct Step {
        const char* what;
        Json maxGameid;  // null: the key left out
        bool dot;
        std::optional<std::string> storedAfter;
        bool tapNewFirst = false;
    };
    const std::vector<Step> steps = {
        {"1200 after 100", "1200", true, "1200"},
        {"1200 again", "1200", false, "1200"},
        {"1300, the toggle tapped before", "1300", true, "1300", false},
        {"empty text keeps both", "", true, "1300"},
        {"no number counts 0", "abc", false, "abc"},
        {"absent removes the stored value", nullptr, false, std::nullopt},
        {"first positive after removal", "5", true, "5"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        Json page = btFirstPage();
        if (s.maxGameid.is_null()) {
            page["data"].erase("max_gameid");
        } else {
            page["data"]["max_gameid"] = s.maxGameid;
        }
        setPage(1, page);
        pullDown();
        h.advance(1.5);
        EXPECT_EQ(!bt->tipLab->isHidden(), s.dot);
        EXPECT_EQ(storedMax(), s.storedAfter);
    }
    // "最新上架" hides the dot and leaves the stored value.
    ASSERT_FALSE(bt->tipLab->isHidden());
    ASSERT_TRUE(h.tap("最新上架"));
    EXPECT_TRUE(bt->tipLab->isHidden());
    EXPECT_EQ(storedMax(), "5");
}

// The end of the selected list: a later page without a list hides the footer and shows the genre
// grid, asked once; a pull-down brings the footer back and removes the grid; the next end reuses it.
// An empty list ends nothing.
TEST_F(BTHomeViewTest, EndShowsTheGenreGridAskedOnce) {
    setPage(2, btLaterPage(games(2000, 10)));
    setPage(3, btLaterPage(Json::array()));
    setPage(4, btLaterPage(""));
    open();
    ASSERT_TRUE(bt);
    pullUp();
    h.idle();
    EXPECT_EQ(bt->gameAry.size(), 20u);
    pullUp();
    h.idle();
    EXPECT_EQ(bt->gameAry.size(), 20u);
    EXPECT_TRUE(footerShown());
    EXPECT_EQ(asked("genre_list"), 0u);
    pullUp();
    h.idle();
    EXPECT_EQ(pagesAsked(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_FALSE(footerShown());
    ASSERT_TRUE(bt->genreView);
    EXPECT_EQ(bt->gameTable->tableFooterView(), bt->genreView);
    EXPECT_EQ(asked("genre_list"), 1u);
    bt->gameTable->scrollRectToVisible({0, bt->gameTable->contentSize().height - 1, 1, 1}, false);
    h.advance(0.3);
    EXPECT_TRUE(h.shows("全部分类"));
    EXPECT_TRUE(h.shows("我是有底线的"));
    auto grid = bt->genreView;

    pullDown();
    h.advance(1.5);
    EXPECT_TRUE(footerShown());
    EXPECT_FALSE(bt->gameTable->tableFooterView());
    EXPECT_EQ(bt->gameAry.size(), 10u);

    setPage(2, btLaterPage(nullptr));
    pullUp();
    h.idle();
    EXPECT_EQ(bt->gameTable->tableFooterView(), grid);
    EXPECT_EQ(asked("genre_list"), 1u);

    // A genre opens the hall at its position; "全部分类" opens it with its panel.
    bt->gameTable->scrollRectToVisible({0, bt->gameTable->contentSize().height - 1, 1, 1}, false);
    h.advance(0.3);
    ASSERT_TRUE(h.tap("全部分类"));
    h.advance(0.6);
    auto hall = std::dynamic_pointer_cast<GameVC>(h.currentVC());
    ASSERT_TRUE(hall);
    EXPECT_EQ(hall->gameType, 1);
    EXPECT_EQ(hall->classifyShow, 1);
    home->navigationController()->pop(false);
    h.advance(0.6);
    ASSERT_TRUE(h.tap("类型1"));
    h.advance(0.6);
    hall = std::dynamic_pointer_cast<GameVC>(h.currentVC());
    ASSERT_TRUE(hall);
    EXPECT_EQ(hall->classifyIndex, "3");  // after the three BT pseudo-genres
}

// Header heights by what page 1 brings: the strip (157 points) and the festival picture (W / 6.9).
TEST_F(BTHomeViewTest, HeaderHeights) {
    set("get_extends_info",
        ok({{"interstitial_switch", 1}, {"interstitial", {{"pic", ""}, {"page_type", "gamecenter"}, {"param", Json::object()}}}}));
    open();
    ASSERT_TRUE(bt);
    const double W = ui::Screen::width();
    const double full = W / 2.3 + 316 + W / 6.9;
    struct Case {
        const char* what;
        bool strip, festival;
        double height;
    };
    for (const auto& c : {Case{"both", true, true, full}, Case{"no strip", false, true, full - 157},
                          Case{"no festival", true, false, full - W / 6.9},
                          Case{"neither", false, false, full - 157 - W / 6.9}}) {
        SCOPED_TRACE(c.what);
        Json page = btFirstPage();
        if (!c.strip) page["data"]["jingpin"] = "";
        setPage(1, page);
        if (!c.festival) TempData::setFestivalData(nullptr);
        pullDown();
        h.advance(1.5);
        EXPECT_NEAR(bt->headView->frame().height(), c.height, 1e-6);
        EXPECT_EQ(bt->willPlayCollectView->isHidden(), !c.strip);
        EXPECT_EQ(bt->festivalView->isHidden(), !c.festival);
        EXPECT_EQ(bt->willPlayGameAry.size(), 8u);  // a page without a strip keeps its games
    }
}

// Rows by `tp_type`: cell kind and height; a themed block's row takes no tap, a game row opens its
// detail screen.
TEST_F(BTHomeViewTest, RowKinds) {
    Json page = btFirstPage();
    Json block = game(3000, 5);
    block["game_items"] = games(3100, 3);
    page["data"]["jingxuan_list"] = Json::array({game(3001, 0), game(3002, 1), game(3003, 2), block});
    setPage(1, page);
    open();
    ASSERT_TRUE(bt);
    ASSERT_EQ(bt->gameTable->numberOfRows(1), 4);
    const double W = ui::Screen::width();
    struct Case {
        int row;
        const char* cls;
        double height;
    };
    for (const auto& c : {Case{0, "GameCell", 105}, Case{1, "GameCell1", W * 240 / 750 + 40}, Case{2, "GameCell2", 105},
                          Case{3, "GameCell3", 210}}) {
        SCOPED_TRACE(c.cls);
        const ui::IndexPath p{1, c.row};
        bt->gameTable->scrollRectToVisible(bt->gameTable->rectForRow(p), false);
        h.advance(0.1);
        auto cell = bt->gameTable->cellForRow(p);
        ASSERT_TRUE(cell);
        const bool kind = c.row == 0   ? bool(std::dynamic_pointer_cast<GameCell>(cell))
                          : c.row == 1 ? bool(std::dynamic_pointer_cast<GameCell1>(cell))
                          : c.row == 2 ? bool(std::dynamic_pointer_cast<GameCell2>(cell))
                                       : bool(std::dynamic_pointer_cast<GameCell3>(cell));
        EXPECT_TRUE(kind);
        EXPECT_NEAR(bt->gameTable->rectForRow(p).size.height, c.height, 1e-6);
    }
    auto nav = home->navigationController();
    const auto depth = nav->viewControllers().size();
    // The themed block's own row: nothing.
    auto blockCell = bt->gameTable->cellForRow({1, 3});
    Automation::tapAt({blockCell->convertPointTo({W - 5, 5}, nullptr)});
    h.advance(0.6);
    EXPECT_EQ(nav->viewControllers().size(), depth);
    // A game row: its detail screen.
    bt->gameTable->scrollRectToVisible(bt->gameTable->rectForRow({1, 0}), false);
    h.advance(0.1);
    ASSERT_TRUE(h.tap("游戏3001"));
    h.advance(0.6);
    auto detail = std::dynamic_pointer_cast<GameDetailVC>(h.currentVC());
    ASSERT_TRUE(detail);
}

// A pull-down while page 2 is on its way: page 2's reply never lands in the new list.
TEST_F(BTHomeViewTest, StaleReplyDropped) {
    setPage(2, btLaterPage(games(2000, 10)));
    open();
    ASSERT_TRUE(bt);
    pullUp();      // page 2 asked, not yet answered
    pullDown();    // page 1 asked again before page 2's reply is handled
    h.advance(1.5);
    EXPECT_EQ(bt->gameAry.size(), 10u);
    for (const auto& g : bt->gameAry) EXPECT_LT(std::stoi(g->gameid), 2000);
    // Paging goes on from page 1.
    pullUp();
    h.idle();
    EXPECT_EQ(bt->gameAry.size(), 20u);
    EXPECT_EQ(pagesAsked().back(), 2);
}

// A failed load-more is not asked again, refused or lost in transport: the next pull-up asks the
// page after it.
TEST_F(BTHomeViewTest, FailedLoadMoreIsNotAskedAgain) {
    open();
    ASSERT_TRUE(bt);
    setPage(2, refused("忙"));
    pullUp();
    h.advance(1.5);
    EXPECT_EQ(bt->gameAry.size(), 10u);
    EXPECT_TRUE(footerShown());
    EXPECT_FALSE(h.toastShown("忙"));  // refusals of the page are quiet
    for (int line = 1; line <= 6; ++line) h.server().setFault(line, devserver::Fault{devserver::Fault::Kind::Status500});
    pullUp();
    h.advance(1.5);
    h.server().clearFaults();
    EXPECT_EQ(bt->gameAry.size(), 10u);
    EXPECT_TRUE(footerShown());
    setPage(4, btLaterPage(games(2000, 10)));
    pullUp();
    h.idle();
    EXPECT_EQ(bt->gameAry.size(), 20u);
    auto asked = pagesAsked();
    ASSERT_GE(asked.size(), 4u);
    EXPECT_EQ(asked.back(), 4);
    EXPECT_EQ(std::count(asked.begin(), asked.end(), 2), 1);
    EXPECT_GE(std::count(asked.begin(), asked.end(), 3), 1);  // the line fallback may send it on more lines
}

}  // namespace

namespace {

// Reply keys of the wrong kind are skipped one at a time; non-dictionaries in a list are no games.
TEST_F(BTHomeViewTest, WrongKindsSkippedOneAtATime) {
    open();
    ASSERT_TRUE(bt);
    Json page = ok({{"lunbotu", "x"},
                    {"jingpin", Json::object()},
                    {"remen_list", 5},
                    {"zuixin_list", Json::array({game(701)})},
                    {"jingxuan_list", Json::array({1, "a", game(1500), nullptr})},
                    {"max_gameid", 4000}});
    setPage(1, page);
    pullDown();
    h.advance(1.5);
    EXPECT_EQ(bt->bannerAry.size(), 3u);           // kept
    EXPECT_EQ(bt->willPlayGameAry.size(), 8u);     // kept, hidden
    EXPECT_TRUE(bt->willPlayCollectView->isHidden());
    EXPECT_TRUE(bt->hotAry.empty());
    EXPECT_EQ(ids(bt->newAry), (std::vector<std::string>{"701"}));
    EXPECT_EQ(ids(bt->gameAry), (std::vector<std::string>{"1500"}));
    EXPECT_FALSE(bt->tipLab->isHidden());
    EXPECT_EQ(storedMax(), "4000");
}

// A refused page 1 keeps everything, still takes the indicator down after 1 s; the re-tap of the
// home tab scrolls the list up only when it has games.
TEST_F(BTHomeViewTest, RefusalKeepsTheListAndRetapScrollsUp) {
    setPage(1, refused("忙"));
    open();
    ASSERT_TRUE(bt);
    h.advance(1.5);
    EXPECT_FALSE(ui::ProgressHUD::isVisible());
    EXPECT_TRUE(bt->gameAry.empty());
    bt->gameTable->setContentOffset({0, 200}, false);
    foundation::NotificationCenter::defaultCenter().post("homeTabbarClick");
    h.advance(1);
    EXPECT_DOUBLE_EQ(bt->gameTable->contentOffset().y, 200);

    setPage(1, btFirstPage());
    pullDown();
    h.advance(1.5);
    ASSERT_EQ(bt->gameAry.size(), 10u);
    bt->gameTable->setContentOffset({0, 600}, false);
    h.advance(0.5);
    EXPECT_EQ(bt->searchView->superview(), bt);  // the round button while scrolled down
    foundation::NotificationCenter::defaultCenter().post("homeTabbarClick");
    h.advance(1);
    EXPECT_DOUBLE_EQ(bt->gameTable->contentOffset().y, 0);
    EXPECT_EQ(bt->searchView->superview(), bt->headView);
    // The round button opens the hall without its panel.
    bt->gameTable->setContentOffset({0, 1}, false);
    h.advance(0.5);
    ASSERT_EQ(bt->searchView->superview(), bt);
    EXPECT_EQ(bt->searchView->frame(), (ui::Rect{ui::Screen::width() - 50, 15, 40, 40}));
    Automation::tap(bt->searchView);
    h.advance(0.6);
    auto hall = std::dynamic_pointer_cast<GameVC>(h.currentVC());
    ASSERT_TRUE(hall);
    EXPECT_EQ(hall->classifyShow, 0);
}

// `ios_xiufu` 1: the repair-tool prompt 2 s after the build, over the tab bar controller's view.
TEST_F(BTHomeViewTest, RepairPromptWhenAsked) {
    set("app_init", ok({{"menu_data", {{"index_page", "bt"}}}, {"ios_xiufu", 1}}));
    h.launch();
    EXPECT_FALSE(h.shows("防闪退修复工具", true));
    h.advance(3.5);
    EXPECT_TRUE(h.shows("防闪退修复工具", true));
}

// `checkCenterButton`: the hub fades in over the key window in 0.15 s.
TEST_F(BTHomeViewTest, CenterButtonFadesTheHubIn) {
    open();
    foundation::NotificationCenter::defaultCenter().post("checkCenterButton");
    h.idle();
    auto window = h.app()->window;
    ASSERT_TRUE(window && !window->subviews().empty());
    auto hub = std::dynamic_pointer_cast<CenterView>(window->subviews().back());
    ASSERT_TRUE(hub);
    EXPECT_EQ(hub->frame().size, h.app()->kbVC->view()->bounds().size);
    h.advance(0.2);
    EXPECT_DOUBLE_EQ(hub->alpha(), 1);
}

}  // namespace

namespace {

// The three shortcut pictures of the section footer: the hall, the open-server calendar, the ranking.
TEST_F(BTHomeViewTest, FooterPicturesOpenTheirScreens) {
    open();
    ASSERT_TRUE(bt);
    auto nav = home->navigationController();
    for (const char* id : {"zrv_home_dt", "zrv_home_kfb", "zrv_home_phb"}) {
        SCOPED_TRACE(id);
        bt->gameTable->scrollRectToVisible(bt->gameTable->rectForFooter(0), false);
        h.advance(0.5);
        auto picture = Automation::first(Automation::findByIdentifier(id));
        ASSERT_TRUE(picture);
        ASSERT_TRUE(Automation::tap(picture));
        h.advance(0.6);
        const std::string id_ = id;
        if (id_ == "zrv_home_dt") {
            auto hall = std::dynamic_pointer_cast<GameVC>(h.currentVC());
            ASSERT_TRUE(hall);
            EXPECT_EQ(hall->gameType, 1);
            EXPECT_EQ(hall->classifyShow, 0);
        } else if (id_ == "zrv_home_kfb") {
            auto list = std::dynamic_pointer_cast<OpenServerVC>(h.currentVC());
            ASSERT_TRUE(list);
            EXPECT_EQ(list->gameType, 1);
        } else {
            auto rank = std::dynamic_pointer_cast<RankVC>(h.currentVC());
            ASSERT_TRUE(rank);
            EXPECT_EQ(rank->gameType, 1);
        }
        nav->pop(false);
        h.advance(0.6);
    }
}

}  // namespace

namespace {

// A genre list with other values between its dictionaries: one button per dictionary after the
// pseudo-genres, and the grid sized for those alone.
TEST_F(BTHomeViewTest, GenreGridMakesOneButtonPerDictionary) {
    Json list = Json::array({Json{{"id", "10"}, {"name", "动作"}, {"genre_type", 1}}, "射击", 5, nullptr, Json::array(),
                             Json{{"id", "11"}, {"name", "策略"}, {"genre_type", 2}}});
    set("genre_list", Json{{"state", "ok"}, {"msg", ""}, {"data", list}});
    setPage(2, btLaterPage(""));
    open();
    ASSERT_TRUE(bt);
    pullUp();
    h.idle();
    ASSERT_TRUE(bt->genreView);
    std::vector<std::string> names;
    for (const auto& g : bt->genreView->genreAry) names.push_back(g->name);
    EXPECT_EQ(names, (std::vector<std::string>{"热门", "新游", "满V", "动作", "策略"}));
    EXPECT_DOUBLE_EQ(bt->genreView->frame().height(), 35 * 1 + 148);
    bt->gameTable->scrollRectToVisible({0, bt->gameTable->contentSize().height - 1, 1, 1}, false);
    h.advance(0.3);
    for (const char* name : {"动作", "策略"}) EXPECT_TRUE(h.shows(name)) << name;
    EXPECT_FALSE(h.shows("射击"));
}

}  // namespace
