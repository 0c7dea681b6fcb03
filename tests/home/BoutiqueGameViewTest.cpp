// The boutique page: paging to its end, the empty first page and its picture, refusals, the card's
// fill and heights, taps by game kind, and no token on the console.
#include <gtest/gtest.h>

#include "HomePagesFixture.h"
#include "data/GameModel.h"
#include "data/UserModel.h"
#include "game/GameDetailVC.h"
#include "game/H5GameDetailVC.h"
#include "game/MobGameDetailVC.h"
#include "home/BoutiqueGameCell.h"
#include "home/BoutiqueGameView.h"
#include "home/HomeLook.h"
#include "platform/ui/NavigationController.h"

using pages::ok;

namespace {

// Runs the boutique page against scripted replies and then its card on its own. serve stores a
// function from page number to reply, and openPage registers a handler that calls it, launches the
// app and opens the page; serve therefore comes before openPage, as the load on opening already
// needs an answer. The tests move the page by taps and drags, let it settle, and compare its rows
// and views with the page numbers that asked returns. The last two tests leave the page out and
// fill a BoutiqueGameCell straight from a GameModel.
Json card(int id, int kind = 2, bool banner = true) {
    return Json{{"gameid", std::to_string(id)}, {"gamename", "精品" + std::to_string(id)}, {"gameicon", ""},
                {"game_type", kind}, {"genre_name", "休闲"}, {"apksize", "212.4"}, {"recycle_discount", 0},
                {"biaoqianarr", Json::array()}, {"comment_count", "8"}, {"game_intro", "一句话介绍"},
                {"gamebanner", banner ? "http://127.0.0.1:1/b.png" : ""}, {"screenshot1", ""}, {"screenshot2", ""},
                {"screenshot3", ""}};
}
// Ids run on from first, kinds cycle through 1, 2 and 3, and every other game has a banner,
// starting with the first. In cards(100, 10), for example, id 104 has i = 4, so it is of kind 2
// with a banner.
Json cards(int first, int count) {
    Json list = Json::array();
    for (int i = 0; i < count; ++i) list.push_back(card(first + i, 1 + i % 3, i % 2 == 0));
    return list;
}

class BoutiqueGameViewTest : public HomePagesFixture {
protected:
    // The lock pairs with the one in the scripted handler, which reads answer_ at each request. A
    // later call replaces the answer for the requests that follow.
    void serve(std::function<Json(int)> answer) {
        std::lock_guard lock(mutex_);
        answer_ = std::move(answer);
    }
    // The handler is registered before the launch so that the first request already meets it. It
    // holds the mutex while answer_ runs, so an answer must not call serve.
    std::shared_ptr<BoutiqueGameView> openPage() {
        script("boutique_gamelist", [this](int page, const devserver::RecordedRequest&) {
            std::lock_guard lock(mutex_);
            return answer_(page);
        });
        launch();
        open("精品");
        auto page = home()->boutiqueView;
        // ASSERT_TRUE cannot be used in a function that returns a value, so a missing page is only
        // recorded here and the pointer is returned all the same.
        EXPECT_TRUE(page);
        return page;
    }
    // A person's pull-up on the release-to-load footer: from the end of the list, a drag well past it.
    void pullUpPast(const std::shared_ptr<ui::TableView>& table) {
        table->setContentOffset(table->maxContentOffset(), false);
        const auto origin = table->superview()->convertPointTo(table->frame().origin, nullptr);
        // The finger goes down 40 above the table's lower edge, inside the table, and is lifted
        // 250 higher.
        const double x = ui::Screen::width() / 2, y = origin.y + table->frame().height() - 40;
        ui::Automation::drag({x, y}, {x, y - 250}, 0.6, 20);
    }
    std::mutex mutex_;
    std::function<Json(int)> answer_;
};

TEST_F(BoutiqueGameViewTest, PagesToTheEndThenAPullDownStartsAgain) {
    // A short page does not end the list: page 2 brings only three games and page 3 is still asked
    // for. The null list of page 3 is what ends it.
    serve([](int page) {
        if (page == 1) return ok(cards(100, 10));
        if (page == 2) return ok(cards(200, 3));
        return ok(nullptr);
    });
    auto page = openPage();
    auto table = page->gameTable;
    auto footer = table->loadMoreFooter();
    EXPECT_EQ(page->gameAry.size(), 10u);
    // A footer in Pulling and not hidden means that more can be loaded. Reaching the end hides it,
    // and the pull-down below must bring both conditions back.
    EXPECT_EQ(footer->state(), ui::RefreshState::Pulling);
    EXPECT_FALSE(footer->isHidden());

    pullUpPast(table);
    settle();
    EXPECT_EQ(page->gameAry.size(), 13u);
    pullUpPast(table);
    settle();
    EXPECT_EQ(asked("boutique_gamelist"), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(asked("boutique_gamelist", "pagecount"), (std::vector<std::string>{"10", "10", "10"}));
    // The null reply neither adds rows nor clears the ones already there: 10 + 3 stay.
    EXPECT_EQ(page->gameAry.size(), 13u);
    EXPECT_EQ(table->numberOfRows(0), 13);
    EXPECT_TRUE(footer->isHidden());
    ASSERT_EQ(table->tableFooterView(), page->footView);
    // The offset is read again because the closing view now lies below the last row and has to be
    // scrolled into sight.
    table->setContentOffset(table->maxContentOffset(), false);
    EXPECT_TRUE(h.shows("已显示完毕"));
    EXPECT_TRUE(shown(table));
    EXPECT_FALSE(shown(page->noneImg));

    pullDown(table);
    settle();
    // Ten and not 23: the first page replaces the old rows instead of being added to them.
    EXPECT_EQ(page->gameAry.size(), 10u);
    EXPECT_FALSE(table->tableFooterView());
    EXPECT_FALSE(footer->isHidden());
    EXPECT_EQ(footer->state(), ui::RefreshState::Pulling);
}

TEST_F(BoutiqueGameViewTest, EmptyFirstPageShowsThePictureWhoseTapAsksAgain) {
    // Captured by reference, so changing it later alters the next reply without another call of
    // serve.
    bool empty = true;
    serve([&](int) { return empty ? ok(nullptr) : ok(cards(1, 4)); });
    auto page = openPage();
    EXPECT_FALSE(shown(page->gameTable));
    ASSERT_TRUE(shown(page->noneImg));
    EXPECT_EQ(page->noneImg->displayedImageNames(), std::vector<std::string>{"zrv_none7"});
    const double W = ui::Screen::width();
    // A square with 30 left free on both sides; on a screen 375 wide it measures 315 by 315.
    EXPECT_EQ(page->noneImg->frame(), (ui::Rect{30, 50, W - 60, W - 60}));

    empty = false;
    ui::Automation::tap(page->noneImg);
    settle();
    // The tap asks for page 1 again, not page 2, so an empty reply does not move the paging on.
    EXPECT_EQ(asked("boutique_gamelist"), (std::vector<std::string>{"1", "1"}));
    EXPECT_TRUE(shown(page->gameTable));
    EXPECT_FALSE(shown(page->noneImg));
    EXPECT_EQ(page->gameAry.size(), 4u);
}

// A refused page is not asked again: the page counted up stays, and the next pull asks the one after it.
TEST_F(BoutiqueGameViewTest, RefusalToastsAndTheNextPullAsksTheFollowingPage) {
    // The page test comes first in the condition, so only requests for page 2 use up the refusal.
    // A second request for page 2 would succeed, which is why the list of asked pages is compared
    // below.
    int refusals = 1;
    serve([&](int page) {
        if (page == 2 && refusals-- > 0) return pages::refused("请稍后再试");
        return ok(cards(page * 100, 10));
    });
    auto page = openPage();
    pullUpPast(page->gameTable);
    settle();
    EXPECT_TRUE(h.toastShown("请稍后再试"));
    EXPECT_EQ(page->gameAry.size(), 10u);
    EXPECT_EQ(page->page(), 2);
    pullUpPast(page->gameTable);
    settle();
    EXPECT_EQ(asked("boutique_gamelist"), (std::vector<std::string>{"1", "2", "3"}));
    // The rows are those of pages 1 and 3, ids 100 to 109 and 300 to 309; the games of page 2 are
    // not among them.
    EXPECT_EQ(page->gameAry.size(), 20u);
}

TEST_F(BoutiqueGameViewTest, TapOpensTheDetailScreenOfTheGamesKindOnly) {
    // The ids follow the rows, so row 1 holds id 2. Kind 7 stands for a kind without a detail
    // screen.
    Json list = Json::array({card(1, 1), card(2, 2), card(3, 3), card(4, 7)});
    serve([&](int) { return ok(list); });
    auto page = openPage();
    auto nav = home()->navigationController();
    auto tapRow = [&](int row) {
        page->gameTable->scrollRectToVisible(page->gameTable->rectForRow({0, row}), false);
        auto cell = page->gameTable->cellForRow({0, row});
        // Inside the lambda a failed ASSERT leaves only the lambda, not the test.
        ASSERT_TRUE(cell);
        ui::Automation::tap(cell);
        h.advance(0.6);
    };
    tapRow(0);
    EXPECT_TRUE(std::dynamic_pointer_cast<GameDetailVC>(h.currentVC()));
    // Popped without animation, so that the list is back before the next row is tapped.
    nav->pop(false);
    tapRow(1);
    auto mob = std::dynamic_pointer_cast<MobGameDetailVC>(h.currentVC());
    ASSERT_TRUE(mob);
    EXPECT_EQ(mob->gameid, "2");
    nav->pop(false);
    tapRow(2);
    EXPECT_TRUE(std::dynamic_pointer_cast<H5GameDetailVC>(h.currentVC()));
    nav->pop(false);
    tapRow(3);
    EXPECT_TRUE(std::dynamic_pointer_cast<HomeVC>(h.currentVC())) << "another kind opens nothing";
}

// openPage does not fit here: the user has to be set after the launch and before the page opens,
// so that its load carries the token.
TEST_F(BoutiqueGameViewTest, ConsoleHoldsNoTokenAfterASignedInLoad) {
    auto user = std::make_shared<UserModel>();
    user->username = "player9";
    user->token = "tok-secret-4711";
    user->auth = "auth-9";
    serve([](int) { return ok(cards(1, 2)); });
    launch();
    TempData::setuserdata(user);
    script("boutique_gamelist", [this](int page, const devserver::RecordedRequest&) {
        std::lock_guard lock(mutex_);
        return answer_(page);
    });
    open("精品");
    // Proves that the token really was sent; without this the search through the log could pass
    // for a load that never used it.
    ASSERT_EQ(asked("boutique_gamelist", "token"), std::vector<std::string>{"tok-secret-4711"});
    for (const auto& line : h.logs()) EXPECT_EQ(line.find("tok-secret-4711"), std::string::npos) << line;
    // TempData is reached through static calls, so the user is taken out again for the tests that
    // follow.
    TempData::setuserdata(nullptr);
}

// The card: recycling, type line, tags, pictures and heights.
TEST_F(BoutiqueGameViewTest, CardFillTable) {
    const double W = ui::Screen::width();
    // change is laid over card(5, 2) key by key; the other fields are what the cell must then
    // show. banner tells the single picture from the screenshots.
    struct Case {
        const char* what;
        Json change;
        const char* detail;
        bool badge;
        const char* type;
        int tags;
        bool banner;
    };
    Json five = Json::array();
    for (int i = 0; i < 5; ++i) five.push_back(Json{{"biaoqian", "标签" + std::to_string(i)}, {"bgcolor", "#FF6A6A"}});
    // The size is shown as it was sent: "212.4" gives 212.4M and the number 212 gives 212M, while
    // kind 3 leaves it out. A rate of 30 or "30" shows the badge and the rate text; a rate of 0
    // hides the badge. The order matters for the reused cell: five tags come before one and none,
    // so a tag left over would be counted.
    const std::vector<Case> cases{
        {"recycled discount game", Json{{"recycle_discount", 30}}, "30%回收", true, "休闲 | 212.4M", 0, true},
        {"an H5 game", Json{{"game_type", 3}}, "查看详情", false, "休闲", 0, true},
        {"five tags", Json{{"biaoqianarr", five}}, "查看详情", false, "休闲 | 212.4M", 3, true},
        {"one tag", Json{{"biaoqianarr", Json::array({five[0]})}}, "查看详情", false, "休闲 | 212.4M", 1, true},
        {"tags not a list", Json{{"biaoqianarr", "x"}}, "查看详情", false, "休闲 | 212.4M", 0, true},
        {"screenshots", Json{{"gamebanner", ""}}, "查看详情", false, "休闲 | 212.4M", 0, false},
        {"a rate and a size of another kind", Json{{"recycle_discount", "30"}, {"apksize", 212}}, "30%回收", true,
         "休闲 | 212M", 0, true},
    };
    auto cell = BoutiqueGameCell::create("BoutiqueGameCell");  // reused from case to case
    for (const auto& c : cases) {
        Json g = card(5, 2);
        for (auto& [k, v] : c.change.items()) g[k] = v;
        auto game = GameModel::modelWithDict(g);
        cell->setGameModel(game);
        EXPECT_EQ(cell->detailLab->text(), c.detail) << c.what;
        EXPECT_EQ(!cell->recoveryLab->isHidden(), c.badge) << c.what;
        EXPECT_EQ(cell->typeLab->text(), c.type) << c.what;
        EXPECT_DOUBLE_EQ(cell->recoveryLab->frame().x(), cell->nameLab->frame().maxX() + 5) << c.what;
        int shownTags = 0;
        // Where the next shown tag must begin: 5 after the type line, then 5 after the tag before
        // it.
        double x = cell->typeLab->frame().maxX() + 5;
        for (int i = 1; i <= 3; ++i) {
            // The three tag views must exist in every case; unused ones are hidden, not removed.
            auto tag = cell->contentView()->viewWithTag(i);
            ASSERT_TRUE(tag);
            if (tag->isHidden()) continue;
            ++shownTags;
            EXPECT_DOUBLE_EQ(tag->frame().x(), x) << c.what;
            EXPECT_DOUBLE_EQ(tag->frame().height(), 16);
            x = tag->frame().maxX() + 5;
        }
        EXPECT_EQ(shownTags, c.tags) << c.what;
        EXPECT_EQ(cell->gameImg->isHidden(), !c.banner) << c.what;
        EXPECT_EQ(cell->gameImg3->isHidden(), c.banner) << c.what;
        // With W = 375 the banner card is 355 / 2.2 + 125, about 286.4 high, and the screenshot
        // card 345 * 1.67 / 3 + 125 = 317.05.
        const double card = c.banner ? (W - 20) / 2.2 + 125 : (W - 30) * 1.67 / 3 + 125;
        EXPECT_DOUBLE_EQ(cell->backView->frame().height(), card) << c.what;
        // The row height is worked out from the model alone, without a cell, so it must agree with
        // the layout: the card plus 10.
        EXPECT_DOUBLE_EQ(BoutiqueGameCell::rowHeight(*game), card + 10) << c.what;
        const auto& pic = c.banner ? cell->gameImg : cell->gameImg3;
        EXPECT_DOUBLE_EQ(cell->desLab->frame().y(), pic->frame().maxY()) << c.what;
        EXPECT_DOUBLE_EQ(cell->commentView->frame().maxX(), pic->frame().maxX()) << c.what;
        EXPECT_EQ(cell->commentLab->text(), "8个游戏点评");
    }
    // A very long name stops at W - 210 and the badge follows it.
    Json g = card(6);
    g["gamename"] = "一个名字非常非常非常非常非常非常长的精品游戏";
    g["recycle_discount"] = 20;
    cell->setGameModel(GameModel::modelWithDict(g));
    EXPECT_LE(cell->nameLab->frame().width(), W - 210);
    // The lower bound shows that the name uses the room it has: with W = 375 its width lies above
    // 135 and at most at 165.
    EXPECT_GT(cell->nameLab->frame().width(), W - 240);
    EXPECT_DOUBLE_EQ(cell->recoveryLab->frame().x(), cell->nameLab->frame().maxX() + 5);
}

TEST_F(BoutiqueGameViewTest, TagsUseEightPointsOnTheSmallScreens) {
    for (const auto& [profile, size] : {std::pair{ui::DeviceProfile::compact(), 8.0},
                                        std::pair{ui::DeviceProfile::notched(), 10.0}}) {
        // Set before the cell is made, so that both its creation and its filling see this screen.
        ui::Screen::setProfile(profile);
        auto cell = BoutiqueGameCell::create("BoutiqueGameCell");
        Json g = card(1);
        g["biaoqianarr"] = Json::array({Json{{"biaoqian", "满V"}, {"bgcolor", "#FF6A6A"}}});
        cell->setGameModel(GameModel::modelWithDict(g));
        auto tag = std::dynamic_pointer_cast<ui::Label>(cell->contentView()->viewWithTag(1));
        ASSERT_TRUE(tag);
        EXPECT_DOUBLE_EQ(tag->font().size(), size);
    }
    // Leaves the following tests on the notched profile, whatever entry the list above ends with.
    ui::Screen::setProfile(ui::DeviceProfile::notched());
}

}  // namespace
