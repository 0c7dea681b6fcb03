// The discount page: its reply table (welfare strip, dot, end of the list, festival heights), the
// taps it hands to the home tab, refusals, transport failures and stale replies.
#include <gtest/gtest.h>

#include "HomePagesFixture.h"
#include "data/CardModel.h"
#include "data/UserDefaultKey.h"
#include "devserver/DevServer.h"
#include "game/MobGameDetailVC.h"
#include "home/GameCell1.h"
#include "home/GenreView.h"
#include "home/MobGameCell.h"
#include "home/WelfareCollectCell.h"
#include "platform/ui/RefreshHeader.h"
#include "home/MobHomeView.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/NavigationController.h"
#include "shell/StandIns.h"

using pages::game;
using pages::games;
using pages::ok;

namespace {

// Builds the first page's reply and merges `extra` into it. A null in `extra` removes the key, so
// {"fuli_list", null} gives a reply without that list. The exception is "jingxuan_list", where
// null is sent as a null value. The four hot games differ in their second argument (default, 1, 2,
// 5), which RowKindsAndTheirTaps uses to get different row heights.
Json page1(Json extra = Json::object()) {
    Json data{{"lunbotu", Json::array()}, {"remen_list", Json::array({game(1), game(2, 1), game(3, 2), game(4, 5)})},
              {"zuixin_list", Json::array({game(5)})}, {"jingxuan_list", games(100, 10)}, {"max_gameid", ""}};
    for (auto& [k, v] : extra.items()) {
        if (v.is_null() && k != "jingxuan_list") {
            data.erase(k);
        } else {
            data[k] = v;
        }
    }
    return ok(data);
}

// A welfare card whose defaults give a visible badge: not hidden, "dis_discount" at "0" and
// "discount" at "3", which reads "3折" by the badge table below. Tests override single fields of
// it.
Json card(const std::string& id, const std::string& name) {
    return Json{{"gameid", id}, {"gamename", name}, {"gameicon", "icon-" + id}, {"label", "领首充"},
                {"genre_name_str", "动作"}, {"discount", "3"}, {"dis_discount", "0"}, {"hide_discount_label", 0}};
}

class MobHomeViewTest : public HomePagesFixture {
protected:
    // Page 1 answers `first`; later pages answer `later(page)`.
    void serve(std::function<Json()> first, std::function<Json(int)> later = {}) {
        // The handler in openPage() takes the same lock, so a request sees either the old pair of
        // functions or the new one, never a mix. Leaving out `later` also clears the one set
        // before.
        std::lock_guard lock(mutex_);
        first_ = std::move(first);
        later_ = std::move(later);
    }
    // Needs serve() first: page 1 calls first_ unchecked, and an empty std::function throws when
    // called. The handler looks up first_ and later_ on each request, so a test can change the
    // replies with another serve() and a pull, without opening the page again.
    std::shared_ptr<MobHomeView> openPage() {
        script("zk_index_page_v3", [this](int page, const devserver::RecordedRequest&) {
            std::lock_guard lock(mutex_);
            if (page == 1) return first_();
            // Without a `later` function, each further page answers with a null list.
            return later_ ? later_(page) : ok(Json{{"jingxuan_list", nullptr}});
        });
        launch();
        open("折扣");
        auto page = home()->mobView;
        // A function that returns a value can't use ASSERT_TRUE, which returns without one; the
        // check is recorded and the pointer goes back as it is.
        EXPECT_TRUE(page);
        return page;
    }
    std::mutex mutex_;
    std::function<Json()> first_;
    std::function<Json(int)> later_;
};

// One open page is pulled down once per case, so each reply must also replace the cards of the one
// before. In the last case the number 3 is dropped, leaving two cards and the closing one. That
// closing card is part of welfareAry and counts as an item of the strip.
TEST_F(MobHomeViewTest, WelfareStripEndsWithTheMoreCardWhateverTheReplyHolds) {
    struct Case {
        const char* what;
        Json fuli;
        std::vector<std::string> names;
    };
    const std::vector<Case> cases{
        {"no fuli_list", nullptr, {"more"}},
        {"a text", "none", {"more"}},
        {"two cards and an entry that is not one", Json::array({card("7", "甲"), 3, card("8", "乙")}), {"甲", "乙", "more"}},
    };
    serve([&] { return page1(); });
    auto page = openPage();
    for (const auto& c : cases) {
        serve([&] { return page1(Json{{"fuli_list", c.fuli}}); });
        pullDown(page->gameTable);
        settle();
        std::vector<std::string> names;
        for (const auto& w : page->welfareAry) names.push_back(w->gamename);
        EXPECT_EQ(names, c.names) << c.what;
        EXPECT_EQ(page->welfareCollect->numberOfItems(0), static_cast<int>(c.names.size())) << c.what;
        // The strip's texts must stay even when the reply brings no cards at all.
        EXPECT_TRUE(h.shows("玩家福利")) << c.what;
        EXPECT_TRUE(h.shows("兑好礼")) << c.what;
        EXPECT_TRUE(h.shows("玩游戏，免费领首充")) << c.what;
    }
}

// The first two taps must both lead to the points shop, and the page is popped after each so that
// the next tap lands on the discount page again. The third must carry the tapped card's own id,
// "77", to the detail.
TEST_F(MobHomeViewTest, StripTapsOpenThePointsShopOrTheGameByIdAndIcon) {
    serve([&] { return page1(Json{{"fuli_list", Json::array({card("77", "星海传说")})}}); });
    auto page = openPage();
    auto nav = home()->navigationController();
    ASSERT_TRUE(nav);

    ASSERT_TRUE(h.tap("玩家福利"));
    h.advance(0.6);
    EXPECT_TRUE(std::dynamic_pointer_cast<PointShopVC>(h.currentVC()));
    nav->pop(false);
    h.advance(2.1);  // the plain-button rule

    ASSERT_TRUE(h.tap("积分商城"));
    h.advance(0.6);
    EXPECT_TRUE(std::dynamic_pointer_cast<PointShopVC>(h.currentVC()));
    nav->pop(false);
    h.advance(0.6);

    ASSERT_TRUE(h.tap("星海传说"));
    h.advance(0.6);
    auto detail = std::dynamic_pointer_cast<MobGameDetailVC>(h.currentVC());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->gameid, "77");
}

// The rows show the order of precedence. The hide flag wins over both values; then a
// "dis_discount" other than "0" is shown, with its own picture; only at "0" does "discount" count,
// and "10" there shows no badge. So 8.5 beats 3 in the second row, while the fourth falls back to
// 3.
TEST_F(MobHomeViewTest, WelfareBadgeFollowsTheDiscounts) {
    struct Case {
        Json hide;
        const char* dis;
        const char* discount;
        const char* text;  // "" hidden
        const char* picture;
    };
    const std::vector<Case> cases{{1, "8.5", "3", "", ""},
                                  {0, "8.5", "3", "8.5折", "zrv_mob_bg1"},
                                  {0, "0", "10", "", ""},
                                  {0, "0", "3", "3折", "zrv_mob_bg"}};
    Json fuli = Json::array();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // The card's id and its place in the list are both the case's index, so item i of the
        // strip can be checked against cases[i].
        Json c = card(std::to_string(i), "卡" + std::to_string(i));
        c["hide_discount_label"] = cases[i].hide;
        c["dis_discount"] = cases[i].dis;
        c["discount"] = cases[i].discount;
        fuli.push_back(c);
    }
    serve([&] { return page1(Json{{"fuli_list", fuli}}); });
    auto page = openPage();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        auto cell = std::dynamic_pointer_cast<WelfareCollectCell>(page->welfareCollect->cellForItem({0, static_cast<int>(i)}));
        ASSERT_TRUE(cell) << i;
        const std::string text = cases[i].text;
        EXPECT_EQ(cell->bgImg->isHidden(), text.empty()) << i;
        EXPECT_EQ(cell->discountLab->isHidden(), text.empty()) << i;
        // A hidden badge has no text or picture worth checking.
        if (text.empty()) continue;
        EXPECT_EQ(cell->discountLab->text(), text) << i;
        const auto names = cell->bgImg->displayedImageNames();
        EXPECT_EQ(names, std::vector<std::string>{cases[i].picture}) << i;
    }
}

// The stored id is both the value compared and the value replaced. Starting from "120", a reply of
// "125" shows the dot and stores "125"; the next "125" equals it and hides the dot. The number 130
// is passed over, so "125" stays stored, and "126" then shows the dot again.
TEST_F(MobHomeViewTest, NewGamesDotComparesWithTheStoredId) {
    Json maxId = "125";
    // `maxId` is captured by reference, so assigning it changes the next reply without another
    // serve().
    serve([&] { return page1(Json{{"max_gameid", maxId}}); });
    // Has to be stored before the page opens, since the first reply already compares with it and
    // overwrites it.
    foundation::UserDefaults::standard().setObject("120", UserDefaultKey::zkMaxGameid);
    auto page = openPage();
    auto& defaults = foundation::UserDefaults::standard();
    EXPECT_FALSE(page->tipLab->isHidden());
    EXPECT_EQ(defaults.stringForKey(UserDefaultKey::zkMaxGameid), "125");

    pullDown(page->gameTable);
    settle();
    EXPECT_TRUE(page->tipLab->isHidden()) << "the same id again";

    // Only a text counts: a number changes nothing.
    maxId = 130;
    pullDown(page->gameTable);
    settle();
    EXPECT_TRUE(page->tipLab->isHidden());
    EXPECT_EQ(defaults.stringForKey(UserDefaultKey::zkMaxGameid), "125");

    maxId = "126";
    pullDown(page->gameTable);
    settle();
    EXPECT_FALSE(page->tipLab->isHidden());
    // Tapping the title takes the dot down at once, with no new reply, and switches showType to 2.
    ASSERT_TRUE(h.tap("最新上架"));
    EXPECT_TRUE(page->tipLab->isHidden());
    EXPECT_EQ(page->showType, 2);
}

// The replies walk through four forms of the list: null on page 1, ten games on page 2, an empty
// list on page 3 and no list key on page 4. Only the last ends the paging. An empty list and a
// missing one must therefore be told apart, and a missing one counts only after page 1.
TEST_F(MobHomeViewTest, ListEndsOnALaterPageWithoutAListAndAPullDownReopensIt) {
    genresOf(6);
    serve([&] { return page1(Json{{"jingxuan_list", nullptr}}); },
          [](int page) {
              if (page == 2) return ok(Json{{"jingxuan_list", games(200, 10)}, {"max_gameid", ""}});
              if (page == 3) return ok(Json{{"jingxuan_list", Json::array()}});
              return ok(Json{{"max_gameid", ""}});
          });
    auto page = openPage();
    auto footer = page->gameTable->loadMoreFooter();
    // Page 1 without the list ends nothing.
    EXPECT_TRUE(page->gameAry.empty());
    // The footer has to stay here, or page 2 could not be pulled in.
    EXPECT_FALSE(footer->isHidden());
    EXPECT_FALSE(page->gameTable->tableFooterView());

    pullUp(page->gameTable);
    settle();
    EXPECT_EQ(page->gameAry.size(), 10u);
    pullUp(page->gameTable);  // an empty list: nothing added, not the end
    settle();
    EXPECT_EQ(page->gameAry.size(), 10u);
    EXPECT_FALSE(footer->isHidden());
    // The genres are not asked for while paging goes on; the grid belongs to the end of the list.
    EXPECT_EQ(asked("genre_list").size(), 0u);

    pullUp(page->gameTable);
    settle();
    // Each page is asked once and in order, so the empty page 3 still moved the count on to 4.
    EXPECT_EQ(asked("zk_index_page_v3"), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_TRUE(footer->isHidden());
    // The grid takes the place of the load-more footer as the table's footer view.
    auto grid = std::dynamic_pointer_cast<GenreView>(page->gameTable->tableFooterView());
    ASSERT_TRUE(grid);
    EXPECT_DOUBLE_EQ(grid->frame().height(), 2 * 35 + 148);  // 6 genres and 4 fixed entries

    // Page 1 again: paging comes back and the grid goes.
    pullDown(page->gameTable);
    settle();
    EXPECT_FALSE(footer->isHidden());
    EXPECT_FALSE(page->gameTable->tableFooterView());
}

// The festival picture adds W / 6.9 to the header and pushes newView down by moving the edge it
// hangs from. On a screen 375 points wide the header is about 540.4 high with the festival and
// about 486.0 without it.
TEST_F(MobHomeViewTest, HeaderHeightCountsTheFestivalPicture) {
    const double W = ui::Screen::width();
    serve([&] { return page1(); });
    // Set before the page opens, so that the first layout counts it. The empty "pic" shows that
    // having festival data is enough to make room, even without a picture.
    TempData::setFestivalData(Json{{"pic", ""}, {"page_type", "gamecenter"}, {"param", Json::object()}});
    auto page = openPage();
    EXPECT_DOUBLE_EQ(page->headView->frame().height(), W / 2.3 + 323 + W / 6.9);
    EXPECT_FALSE(page->festivalView->isHidden());
    EXPECT_DOUBLE_EQ(page->newView->frame().y(), page->festivalView->frame().maxY());

    // A null value means no festival. The page picks the change up with the pull-down that
    // follows, and newView moves up to the bottom of welfareView.
    TempData::setFestivalData(Json());
    pullDown(page->gameTable);
    settle();
    EXPECT_DOUBLE_EQ(page->headView->frame().height(), W / 2.3 + 323);
    EXPECT_TRUE(page->festivalView->isHidden());
    EXPECT_DOUBLE_EQ(page->newView->frame().y(), page->welfareView->frame().maxY());
}

TEST_F(MobHomeViewTest, RowKindsAndTheirTaps) {
    serve([&] { return page1(); });
    auto page = openPage();
    auto& tv = *page->gameTable;
    ASSERT_EQ(page->hotAry.size(), 4u);
    // The heights follow the second argument of game() in page1(): the default and 2 give 105, 1
    // gives the height of GameCell1, and 5 gives 210. A change to the hot list there has to be
    // matched here.
    const double heights[] = {105, GameCell1::height(), 105, 210};
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(page->heightForRow(tv, {0, i}), heights[i]) << i;
    EXPECT_TRUE(std::dynamic_pointer_cast<MobGameCell>(page->cellForRow(tv, {0, 0})));

    ASSERT_TRUE(h.tap("游戏1"));
    h.advance(0.6);
    auto detail = std::dynamic_pointer_cast<MobGameDetailVC>(h.currentVC());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->gameid, "1");
}

TEST_F(MobHomeViewTest, RefusalToastsAndKeepsTheLists) {
    // Captured by reference, so that setting it turns the next reply into a refusal while the page
    // stays open.
    bool refuse = false;
    serve([&] { return refuse ? pages::refused("服务器维护中") : page1(); });
    auto page = openPage();
    ASSERT_EQ(page->gameAry.size(), 10u);
    refuse = true;
    pullDown(page->gameTable);
    settle();
    EXPECT_TRUE(h.toastShown("服务器维护中"));
    // Both lists keep the contents of the last good reply: a refused page 1 must not clear them
    // first.
    EXPECT_EQ(page->gameAry.size(), 10u);
    EXPECT_EQ(page->hotAry.size(), 4u);
}

TEST_F(MobHomeViewTest, TransportFailureTakesTheIndicatorDownAndEndsThePull) {
    serve([&] { return page1(); });
    auto page = openPage();
    // All six lines are made to fail, so that switching to another line can't rescue the request.
    for (int line = 1; line <= 6; ++line) h.server().setFault(line, devserver::Fault{devserver::Fault::Kind::Status500});
    page->getAllData();
    // Shown by the test itself while the request is under way, so that there is an indicator for
    // the failure to take down.
    ui::ProgressHUD::show("加载中...");
    h.idle();
    h.advance(1.1);
    EXPECT_FALSE(ui::ProgressHUD::isVisible());
    EXPECT_FALSE(page->gameTable->refreshHeader()->isRefreshing());
    // The failure leaves the ten games already loaded in place.
    EXPECT_EQ(page->gameAry.size(), 10u);
    h.server().clearFaults();
}

// A page-2 reply that lands after a pull-down belongs to the old list and changes nothing; a failed
// page is not asked again: the next pull asks the one after it.
TEST_F(MobHomeViewTest, OlderRepliesChangeNothingAndAFailedPageIsNotAskedAgain) {
    serve([&] { return page1(); }, [](int page) { return ok(Json{{"jingxuan_list", games(page * 100, 10)}}); });
    auto page = openPage();
    // No settle() between the two pulls: page 2 must still be open when the pull-down starts the
    // list anew. Were its reply taken in, there would be 20 games instead of 10 and page() would
    // not be back at 1.
    pullUp(page->gameTable);
    pullDown(page->gameTable);  // both on their way
    settle();
    EXPECT_EQ(page->gameAry.size(), 10u);
    EXPECT_EQ(page->page(), 1);

    // The refused page 2 still uses up its number. The next pull asks for page 3, so the list ends
    // with ten games of page 1 and ten of page 3, 20 in all.
    serve([&] { return page1(); }, [](int) { return pages::refused("稍后再试"); });
    pullUp(page->gameTable);
    settle();
    serve([&] { return page1(); }, [](int page) { return ok(Json{{"jingxuan_list", games(page * 100, 10)}}); });
    pullUp(page->gameTable);
    settle();
    const auto pagesAsked = asked("zk_index_page_v3");
    // Keeps size() - 2 from wrapping round, as the size is unsigned. Only the last two requests
    // are compared, because the first half of the test has asked for pages too.
    ASSERT_GE(pagesAsked.size(), 2u);
    EXPECT_EQ(pagesAsked[pagesAsked.size() - 2], "2");
    EXPECT_EQ(pagesAsked.back(), "3");
    EXPECT_EQ(page->gameAry.size(), 20u);
}

}  // namespace
