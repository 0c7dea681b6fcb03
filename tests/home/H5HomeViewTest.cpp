// The H5 page: played-strip and header heights, the boutique strip and its cells, the genre grid,
// the dot, refusals, and the reload after a sign-in that never lets an older user's reply land.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "HomePagesFixture.h"
#include "data/GameModel.h"
#include "data/UserDefaultKey.h"
#include "data/UserModel.h"
#include "home/GenreView.h"
#include "home/H5HomeView.h"
#include "home/H5RecoCell.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/CollectionView.h"

using pages::games;
using pages::ok;

namespace {

// Answers the page's "h5_index_page_v3" requests through a function supplied by each test, then
// reads frames, lists, labels and stored values off the live page. h5Page1 builds a complete first
// page, in which extra entries replace keys and a null entry removes its key. serve() has to come
// before openPage(), because opening the page already calls the function. Tests then change
// variables that the function captured by reference and pull down, so the reload gets a different
// reply without a new script.
Json h5Page1(Json extra = Json::object()) {
    Json data{{"lunbotu", Json::array()}, {"jingpin", games(500, 6, 3)}, {"remen_list", games(1, 3, 3)},
              {"zuixin_list", games(10, 2, 3)}, {"jingxuan_list", games(100, 10, 3)}, {"max_gameid", ""}};
    for (auto& [k, v] : extra.items()) {
        // Null here means that the key is left out, not sent as null. Erasing a key that the
        // default page doesn't have, such as "game_history", changes nothing.
        if (v.is_null()) {
            data.erase(k);
        } else {
            data[k] = v;
        }
    }
    return ok(data);
}

class H5HomeViewTest : public HomePagesFixture {
protected:
    void serve(std::function<Json(int, const devserver::RecordedRequest&)> answer) {
        // The script in openPage() takes the same lock around each call, so the function can't be
        // replaced while it is answering a request.
        std::lock_guard lock(mutex_);
        answer_ = std::move(answer);
    }
    std::shared_ptr<H5HomeView> openPage() {
        script("h5_index_page_v3", [this](int page, const devserver::RecordedRequest& r) {
            std::lock_guard lock(mutex_);
            return answer_(page, r);
        });
        launch();
        open("H5");
        auto page = home()->h5View;
        // EXPECT rather than ASSERT, because ASSERT returns without a value and so can't be used
        // in a function that returns the page.
        EXPECT_TRUE(page);
        return page;
    }
    std::mutex mutex_;
    std::function<Json(int, const devserver::RecordedRequest&)> answer_;
};

TEST_F(H5HomeViewTest, PlayedStripTakesRoomOnlyWithHistory) {
    const double W = ui::Screen::width();
    struct Case {
        const char* what;
        Json history;
        double height;
    };
    // Only a list with games in it makes room for the strip. A key left out, an empty list and a
    // text each give height 0, and what lies below moves up by 110.
    const std::vector<Case> cases{{"two games", games(900, 2, 3), 110},
                                  {"none", nullptr, 0},
                                  {"an empty list", Json::array(), 0},
                                  {"a text", "", 0}};
    Json history;
    // Captures by reference, so assigning history and pulling down is enough to change the next
    // reply. The first case is assigned before openPage(), whose load already uses it.
    serve([&](int, const devserver::RecordedRequest&) { return h5Page1(Json{{"game_history", history}}); });
    history = cases[0].history;
    auto page = openPage();
    for (const auto& c : cases) {
        history = c.history;
        pullDown(page->gameTable);
        settle();
        EXPECT_DOUBLE_EQ(page->playedView->frame().height(), c.height) << c.what;
        EXPECT_DOUBLE_EQ(page->recoView->frame().y(), page->banner->frame().maxY() + c.height) << c.what;
        EXPECT_DOUBLE_EQ(page->recoView->frame().height(), 202) << c.what;
        // The strip's height is added to a fixed part: at a width of 375, 375 / 2.3 + 316 is about
        // 479, and with two played games about 589.
        EXPECT_DOUBLE_EQ(page->headView->frame().height(), W / 2.3 + 316 + c.height) << c.what;
        EXPECT_EQ(page->playedAry.size(), c.height > 0 ? 2u : 0u) << c.what;
    }
    // With a festival picture the header counts it too.
    TempData::setFestivalData(Json{{"pic", ""}, {"page_type", ""}, {"param", Json::object()}});
    // The last case left a text here, so the two games are put back to have the strip's 110 in the
    // sum again.
    history = cases[0].history;
    pullDown(page->gameTable);
    settle();
    EXPECT_DOUBLE_EQ(page->headView->frame().height(), W / 2.3 + 316 + 110 + W / 6.9);
    EXPECT_DOUBLE_EQ(page->newView->frame().y(), page->festivalView->frame().maxY());
    EXPECT_TRUE(h.shows("近\n期\n玩\n过"));
}

TEST_F(H5HomeViewTest, BoutiqueStripKeepsItsHeightAndShowsTheSameGamesInAnyOrder) {
    bool withStrip = true;
    serve([&](int, const devserver::RecordedRequest&) {
        return withStrip ? h5Page1() : h5Page1(Json{{"jingpin", nullptr}});
    });
    auto page = openPage();
    // The strip may show its games in a different order after each load, so ids are compared as a
    // set and not by position.
    auto ids = [&] {
        std::set<std::string> s;
        for (const auto& g : page->recoAry) s.insert(g->gameid);
        return s;
    };
    const std::set<std::string> expected{"500", "501", "502", "503", "504", "505"};
    EXPECT_EQ(ids(), expected);
    pullDown(page->gameTable);
    settle();
    EXPECT_EQ(ids(), expected);
    EXPECT_TRUE(h.shows("精品H5游戏 · 火爆"));

    withStrip = false;
    pullDown(page->gameTable);
    settle();
    EXPECT_TRUE(page->recoAry.empty());
    EXPECT_EQ(page->recoCollectView->numberOfItems(0), 0);
    // The strip is empty but keeps its 202 points, so the header doesn't shrink when the boutique
    // games are gone.
    EXPECT_DOUBLE_EQ(page->recoView->frame().height(), 202);
}

TEST_F(H5HomeViewTest, RecoCellBadgeAndPlayLabel) {
    struct Case {
        Json hide;
        const char* dis;
        const char* discount;
        const char* text;  // "" hidden
        const char* picture;
    };
    // A hide flag of 1, as text or as number, wins over both discounts. Otherwise dis_discount is
    // used unless it is "0": "8.5" beats a discount of "3" and takes the picture ending in bg1.
    // With "0" the plain discount decides: "3" gives "3折", while "10" leaves the badge hidden.
    const std::vector<Case> cases{{"1", "8.5", "3", "", ""},
                                  {"0", "0", "10", "", ""},
                                  {"0", "8.5", "3", "8.5折", "zrv_mob_bg1"},
                                  {"0", "0", "3", "3折", "zrv_mob_bg"},
                                  {1, "0", "3", "", ""}};
    for (const auto& c : cases) {
        auto cell = H5RecoCell::create();
        Json g = pages::game(1, 0, 3);
        g["hide_discount_label"] = c.hide;
        g["dis_discount"] = c.dis;
        g["discount"] = c.discount;
        cell->setGameModel(GameModel::modelWithDict(g));
        const std::string text = c.text;
        EXPECT_EQ(cell->bgImg->isHidden(), text.empty()) << c.hide << c.dis << c.discount;
        EXPECT_EQ(cell->discountLab->isHidden(), text.empty());
        EXPECT_EQ(cell->playLab->text(), "开始玩");
        if (text.empty()) continue;
        EXPECT_EQ(cell->discountLab->text(), text);
        EXPECT_EQ(cell->bgImg->displayedImageNames(), std::vector<std::string>{c.picture});
    }
}

TEST_F(H5HomeViewTest, NewGamesDotRule) {
    auto& defaults = foundation::UserDefaults::standard();
    Json maxId = "121";
    serve([&](int page, const devserver::RecordedRequest&) {
        // Later pages carry the id as well, so they take part in the dot rule. Their games start
        // at page * 100, which keeps page 2 (200 to 209) apart from the 100 to 109 of page 1.
        if (page > 1) return ok(Json{{"jingxuan_list", games(page * 100, 10, 3)}, {"max_gameid", maxId}});
        return maxId.is_null() ? h5Page1(Json{{"max_gameid", nullptr}}) : h5Page1(Json{{"max_gameid", maxId}});
    });
    // Stored before opening, because the first load compares against it: 121 is above 120, so the
    // dot shows and 121 becomes the stored id.
    defaults.setObject("120", UserDefaultKey::h5MaxGameid);
    auto page = openPage();
    EXPECT_FALSE(page->tipLab->isHidden());
    EXPECT_EQ(defaults.stringForKey(UserDefaultKey::h5MaxGameid), "121");

    pullUp(page->gameTable);  // page 2 with the same id
    settle();
    // The reply's 121 now equals the stored id, so nothing counts as new and the dot goes.
    EXPECT_TRUE(page->tipLab->isHidden());

    maxId = "";  // the empty text changes nothing
    defaults.setObject("100", UserDefaultKey::h5MaxGameid);
    pullDown(page->gameTable);
    settle();
    EXPECT_TRUE(page->tipLab->isHidden());
    EXPECT_EQ(defaults.stringForKey(UserDefaultKey::h5MaxGameid), "100");

    maxId = nullptr;  // no key: the stored id goes, so the next positive id shows the dot
    pullDown(page->gameTable);
    settle();
    EXPECT_FALSE(defaults.stringForKey(UserDefaultKey::h5MaxGameid));
    // Far below the earlier ids, 5 still shows the dot, as there is no stored id left to compare
    // it with.
    maxId = "5";
    pullDown(page->gameTable);
    settle();
    EXPECT_FALSE(page->tipLab->isHidden());
    ASSERT_TRUE(h.tap("最新上架"));
    EXPECT_TRUE(page->tipLab->isHidden());
}

TEST_F(H5HomeViewTest, RefusalToastsAndTheIndicatorGoesOnEveryOutcome) {
    bool refuse = false;
    serve([&](int, const devserver::RecordedRequest&) { return refuse ? pages::refused("活动太火爆") : h5Page1(); });
    auto page = openPage();
    EXPECT_FALSE(ui::ProgressHUD::isVisible());
    refuse = true;
    // Shown by hand, so that its absence afterwards proves that the refused load took it down.
    ui::ProgressHUD::show("加载中...");
    pullDown(page->gameTable);
    settle();
    EXPECT_TRUE(h.toastShown("活动太火爆"));
    EXPECT_FALSE(ui::ProgressHUD::isVisible());
    // The 10 selected and 6 boutique games of the first load are still there: a refusal replaces
    // nothing.
    EXPECT_EQ(page->gameAry.size(), 10u);
    EXPECT_EQ(page->recoAry.size(), 6u);
}

// A sign-in reloads the page with the user's token; the anonymous reply still on its way changes nothing.
TEST_F(H5HomeViewTest, SignInReloadsWithTheUsersTokenAndDropsTheOlderReply) {
    serve([&](int, const devserver::RecordedRequest& r) {
        // The token decides how many played games come back, three for the user and one for anyone
        // else, so the strip's content tells whose reply was applied.
        const auto token = r.value("token").value_or("");
        if (token == "tok-7") return h5Page1(Json{{"game_history", games(700, 3, 3)}});
        return h5Page1(Json{{"game_history", games(800, 1, 3)}});
    });
    auto page = openPage();
    ASSERT_EQ(page->playedAry.size(), 1u);

    page->getH5AllData();  // an anonymous page 1 on its way
    auto user = std::make_shared<UserModel>();
    user->username = "player7";
    user->token = "tok-7";
    user->auth = "auth-7";
    // The user is stored before "login" is posted, since the reload it starts has to find the new
    // token. Nothing settles after the anonymous request, so the two overlap.
    TempData::setuserdata(user);
    foundation::NotificationCenter::defaultCenter().post("login");
    settle();

    const auto tokens = asked("h5_index_page_v3", "token");
    // At least three: the load on opening, the anonymous one sent by hand and the user's.
    ASSERT_GE(tokens.size(), 3u);
    // The two requests may reach the server in either order.
    EXPECT_EQ(std::count(tokens.begin(), tokens.end(), "tok-7"), 1);
    ASSERT_EQ(page->playedAry.size(), 3u);
    EXPECT_EQ(page->playedAry[0]->gameid, "700");
    EXPECT_DOUBLE_EQ(page->playedView->frame().height(), 110);
    // The user is shared state that outlives this test; clearing it lets the next one start signed
    // out.
    TempData::setuserdata(nullptr);
}

class H5GenreGridTest : public H5HomeViewTest, public ::testing::WithParamInterface<std::pair<int, double>> {};

// Page 2 without a list ends the paging. The load footer is then hidden and the genre grid becomes
// the table's footer view, with a height that depends on the number of genres.
TEST_P(H5GenreGridTest, GridClosesTheEndedListWithItsHeight) {
    const auto [count, height] = GetParam();
    // The genres have to be in place before the page opens and the grid is built from them.
    genresOf(count);
    serve([&](int page, const devserver::RecordedRequest&) {
        if (page == 1) return h5Page1();
        return ok(Json{{"jingxuan_list", nullptr}});
    });
    auto page = openPage();
    pullUp(page->gameTable);
    settle();
    EXPECT_TRUE(page->gameTable->loadMoreFooter()->isHidden());
    auto grid = std::dynamic_pointer_cast<GenreView>(page->gameTable->tableFooterView());
    ASSERT_TRUE(grid);
    EXPECT_DOUBLE_EQ(grid->frame().height(), height);
    // Page 1 again reopens the list.
    pullDown(page->gameTable);
    settle();
    EXPECT_FALSE(page->gameTable->loadMoreFooter()->isHidden());
    EXPECT_FALSE(page->gameTable->tableFooterView());
}

// Heights grow in steps of 35: 183, 218, 253. Counts 2 and 6 share one height and 7 starts the
// next, so the values sit on both edges of a step that spans five genres.
INSTANTIATE_TEST_SUITE_P(Genres, H5GenreGridTest,
                         ::testing::Values(std::pair{1, 183.0}, std::pair{2, 218.0}, std::pair{6, 218.0},
                                           std::pair{7, 253.0}));

}  // namespace
