// "我的游戏" in the user centre: pages and their ends, the empty picture, the expired login and the
// repeat after sign-in, a tap that opens the game, and taking a game out by its id.
#include <algorithm>

#include "CatalogFixture.h"
#include "account/LoginVC.h"
#include "account/UserManagerVC.h"
#include "data/GameModel.h"
#include "data/TempData.h"
#include "data/UserModel.h"
#include "home/MyGameVC.h"
#include "kit/PagedList.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LoadMoreFooter.h"

using catalog::games;
using catalog::ok;
using catalog::refused;
using ui::Automation;

namespace {

class MyGameVCTest : public CatalogFixture {
protected:
    // The toast with the text is drawn over the login screen: a later subview of the same window.
    static bool toastOverLogin(const std::string& text) {
        auto login = LoginVC::current();
        auto window = ui::Application::shared().keyWindow();
        if (!login || !window) return false;
        auto container = login->navigationController();
        const auto& views = window->subviews();
        std::ptrdiff_t loginAt = -1, toastAt = -1;
        for (std::size_t i = 0; i < views.size(); ++i) {
            if (container && views[i] == container->view()) loginAt = static_cast<std::ptrdiff_t>(i);
            if (views[i]->identifier() == "toast" && test::has(test::textsIn(views[i]), text))
                toastAt = static_cast<std::ptrdiff_t>(i);
        }
        return loginAt >= 0 && toastAt > loginAt && Automation::isVisible(*views[static_cast<std::size_t>(toastAt)]);
    }

    void SetUp() override {
        CatalogFixture::SetUp();
        auto u = std::make_shared<UserModel>();
        u->username = "demo";
        u->token = "tok";
        TempData::setuserdata(u);
    }
    std::shared_ptr<MyGameVC> open() {
        auto centre = std::make_shared<UserManagerVC>();
        push(centre);
        settle();
        for (const auto& c : centre->children()) {
            if (auto games = std::dynamic_pointer_cast<MyGameVC>(c)) return games;
        }
        return nullptr;
    }
};

TEST_F(MyGameVCTest, PagesEndOnANonListAndAnEmptyFirstPageShowsThePicture) {
    h.reply("game_favorite_list", [](const devserver::RecordedRequest& r) {
        return ok(r.value("page") == "1" ? games(10, "收藏", 2) : Json(""));
    });
    auto vc = open();
    ASSERT_TRUE(vc);
    EXPECT_TRUE(h.shows("长按可取消收藏"));
    EXPECT_EQ(vc->gameTable->frame().y(), 30);
    EXPECT_EQ(vc->gameAry.size(), 10u);
    EXPECT_FALSE(vc->gameTable->loadMoreFooter()->isHidden());
    vc->paging()->loadMore();
    settle();
    EXPECT_EQ(vc->gameAry.size(), 10u);
    EXPECT_TRUE(vc->gameTable->loadMoreFooter()->isHidden());
    EXPECT_FALSE(byId("PagedList.empty"));
    EXPECT_EQ(sent("game_favorite_list", "pagecount"), (std::vector<std::string>{"10", "10"}));

    // Page 1 not a list: the picture and no footer; an empty list shows the picture and keeps the footer.
    h.reply("game_favorite_list", [](const devserver::RecordedRequest&) { return ok(""); });
    vc->paging()->refresh();
    settle();
    EXPECT_TRUE(vc->gameAry.empty());
    EXPECT_TRUE(byId("PagedList.empty"));
    EXPECT_TRUE(vc->gameTable->loadMoreFooter()->isHidden());
    h.reply("game_favorite_list", [](const devserver::RecordedRequest&) { return ok(Json::array()); });
    vc->paging()->refresh();
    settle();
    EXPECT_TRUE(byId("PagedList.empty"));
    EXPECT_FALSE(vc->gameTable->loadMoreFooter()->isHidden());
}

// An empty collection as a person meets it: the tip bar, the empty picture and the load-more footer
// under it; a pull up that brings nothing keeps the picture, one that brings games replaces it.
TEST_F(MyGameVCTest, AnEmptyCollectionShowsTheEmptyPictureAndStillLoadsMore) {
    h.reply("game_favorite_list", [](const devserver::RecordedRequest& r) {
        return ok(r.value("page") == "3" ? games(2, "新藏", 2) : Json::array());
    });
    auto emptyShown = [] {
        for (const auto& v : Automation::findByClass("ImageView")) {
            auto img = std::dynamic_pointer_cast<ui::ImageView>(v);
            const auto names = img ? img->displayedImageNames() : std::vector<std::string>{};
            if (std::find(names.begin(), names.end(), "zrv_mob_none4") != names.end() && Automation::isVisible(*img))
                return true;
        }
        return false;
    };
    auto pullUp = [this](const std::shared_ptr<MyGameVC>& vc) {
        auto footer = vc->gameTable->loadMoreFooter();
        ASSERT_TRUE(footer && !footer->isHidden());
        vc->gameTable->setContentOffset(vc->gameTable->maxContentOffset(), false);
        ASSERT_TRUE(Automation::tap(footer));
        settle();
    };
    auto vc = open();
    ASSERT_TRUE(vc);
    EXPECT_TRUE(h.shows("长按可取消收藏"));
    EXPECT_EQ(vc->gameTable->numberOfRows(0), 0);
    EXPECT_TRUE(emptyShown());
    pullUp(vc);
    EXPECT_EQ(sent("game_favorite_list", "page"), (std::vector<std::string>{"1", "2"}));
    EXPECT_TRUE(emptyShown());
    pullUp(vc);
    EXPECT_EQ(vc->gameTable->numberOfRows(0), 2);
    EXPECT_FALSE(emptyShown());
    EXPECT_TRUE(h.shows("新藏0"));
}

TEST_F(MyGameVCTest, ExpiredLoginAndTheRepeatAfterSignIn) {
    h.reply("game_favorite_list", [](const devserver::RecordedRequest&) { return refused("请先登录", "no_login"); });
    auto vc = open();
    ASSERT_TRUE(vc);
    EXPECT_TRUE(h.toastShown("请先登录"));
    auto login = LoginVC::current();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->delegate.lock(), vc);
    EXPECT_TRUE(toastOverLogin("请先登录"));
    clearRequests();
    h.reply("game_favorite_list", [](const devserver::RecordedRequest&) { return ok(games(3, "回来", 1)); });
    vc->loginSuccess();
    settle();
    EXPECT_EQ(sent("game_favorite_list", "page"), std::vector<std::string>{"1"});
    EXPECT_EQ(vc->gameAry.size(), 3u);
}

TEST_F(MyGameVCTest, TapOpensLongPressTakesOutByIdAfterAReload) {
    auto order = std::make_shared<int>(0);
    h.reply("game_favorite_list", [order](const devserver::RecordedRequest&) {
        Json list = games(4, "藏", 1, 500);
        list[1]["game_type"] = 3;
        if (*order) std::swap(list[0], list[2]);
        return ok(list);
    });
    h.reply("game_favorite_cancel", [](const devserver::RecordedRequest&) { return ok("取消成功"); });
    auto vc = open();
    ASSERT_EQ(vc->gameAry.size(), 4u);
    // A press under a second is a tap: the H5 game opens.
    Automation::tap(vc->gameTable->cellForRow(ui::IndexPath::forRow(1, 0)));
    settle();
    EXPECT_EQ(topClass(), "H5GameDetailVC");
    back();
    settle();
    // Hold the first row ("藏0", id 500); the list reloads in another order before "是" is chosen.
    Automation::longPress(vc->gameTable->cellForRow(ui::IndexPath::forRow(0, 0)));
    settle(0.5);
    ASSERT_TRUE(h.shows("是否取消收藏"));
    *order = 1;
    vc->paging()->refresh();
    settle();
    EXPECT_EQ(vc->gameAry[0]->gameid, "502");
    ASSERT_TRUE(h.tap("是"));
    settle();
    EXPECT_EQ(sent("game_favorite_cancel", "gameid"), std::vector<std::string>{"500"});
    ASSERT_EQ(vc->gameAry.size(), 3u);
    for (const auto& g : vc->gameAry) EXPECT_NE(g->gameid, "500");
    EXPECT_FALSE(h.toastShown("取消成功"));
}

// An expired login met while taking a game out: the login screen comes, and the server's text on it.
TEST_F(MyGameVCTest, ExpiredLoginWhileTakingOutShowsItsTextOverTheLogin) {
    h.reply("game_favorite_list", [](const devserver::RecordedRequest&) { return ok(games(2, "藏", 2, 600)); });
    h.reply("game_favorite_cancel", [](const devserver::RecordedRequest&) { return refused("登录已过期", "no_login"); });
    auto vc = open();
    ASSERT_EQ(vc->gameAry.size(), 2u);
    Automation::longPress(vc->gameTable->cellForRow(ui::IndexPath::forRow(0, 0)));
    settle(0.5);
    ASSERT_TRUE(h.tap("是"));
    settle();
    ASSERT_TRUE(LoginVC::current());
    EXPECT_FALSE(TempData::getuserdata());
    EXPECT_TRUE(toastOverLogin("登录已过期"));
    EXPECT_EQ(vc->gameAry.size(), 2u);
}

// How long the finger stays decides: under a second the press is a tap and opens the game, from a
// second on it asks to take the game out and opens nothing.
TEST_F(MyGameVCTest, PressLengthDecidesBetweenOpeningAndAsking) {
    h.reply("game_favorite_list", [](const devserver::RecordedRequest&) { return ok(games(2, "藏", 2, 600)); });
    auto vc = open();
    ASSERT_EQ(vc->gameAry.size(), 2u);
    struct Case {
        double seconds;
        bool opens;
    };
    for (const Case& c : {Case{0.8, true}, Case{1.2, false}}) {
        SCOPED_TRACE(c.seconds);
        Automation::longPress(vc->gameTable->cellForRow(ui::IndexPath::forRow(0, 0)), c.seconds);
        settle(0.5);
        EXPECT_EQ(topClass() == "MobGameDetailVC", c.opens);
        EXPECT_EQ(h.shows("是否取消收藏"), !c.opens);
        if (c.opens) {
            back();
        } else {
            ASSERT_TRUE(h.tap("否"));
        }
        settle();
    }
    EXPECT_TRUE(h.requests("game_favorite_cancel").empty());
    EXPECT_EQ(vc->gameAry.size(), 2u);
}

}  // namespace
