// The points shop: its two requests in either order, the grid's cells by kind, the banner, bad
// replies, the points refusal and its sign-in, the header entries, and what the exchange sheet's
// callbacks do to the shop.
#include "ShopFixture.h"
#include "account/UserManagerVC.h"
#include "platform/ui/BannerCarousel.h"
#include "shell/StandIns.h"

using namespace shop;

namespace {

using PointShopVCTest = ShopFixture;

// Both replies carry points, 2300 in the shop's and 2400 in the points reply, and each writes the
// label as it arrives, so the later one wins. Holding intergral_mall shows 2400 and then 2300;
// holding intergral_flush shows the reverse.
TEST_F(PointShopVCTest, ShopAndPointsAnswerInEitherOrder) {
    struct Case {
        const char* held;  // the reply that comes second
        const char* first;
        const char* last;
    };
    for (const Case c : {Case{"intergral_mall", "我的积分：2400", "我的积分：2300"},
                         Case{"intergral_flush", "我的积分：2300", "我的积分：2400"}}) {
        SCOPED_TRACE(c.held);
        auto gate = std::make_shared<std::promise<void>>();
        auto released = gate->get_future().share();
        const Json answer = std::string(c.held) == "intergral_mall" ? mall({package(1, 1000), coupon(901, 1, 0)}, Json::array(), "2300")
                                                                     : ok({{"intergral", "2400"}});
        h.reply(c.held, [released, answer](const devserver::RecordedRequest&) {
            released.wait_for(std::chrono::seconds(10));
            return answer;
        });
        nav()->push(std::make_shared<PointShopVC>(), false);
        // Waiting for the label while the other reply is still held proves that neither reply
        // waits for the other.
        EXPECT_TRUE(pumpUntil([&] { return pointsShown() == c.first; }));
        gate->set_value();
        settle(1);
        EXPECT_EQ(pointsShown(), c.last);
        EXPECT_EQ(cells().size(), 2u);
        // Requests add up over the rounds, so the two counts are compared with each other and not
        // with 1.
        EXPECT_EQ(sent("intergral_mall"), sent("intergral_flush"));
        popTop();
        // Plain replies take the place of the held handler, so that the next round holds back only
        // the request it names.
        h.reply("intergral_mall", mall({package(1, 1000), coupon(901, 1, 0)}, Json::array(), "2300"));
        h.reply("intergral_flush", ok({{"intergral", "2400"}}));
    }
}

TEST_F(PointShopVCTest, EachCellFollowsItsKind) {
    struct Case {
        Json item;
        const char* title;
        const char* price;
        const char* asset;  // the package picture shown, or "" for the item's own URL
        bool smaller;
    };
    // With 1 as its second argument a coupon gets the picture for all games. With 2, the third
    // argument picks it: 2 and 3 have pictures of their own and the unknown 7 falls back to
    // bt_place_head. With 3 or 0 the item's own URL is loaded and drawn smaller.
    const std::vector<Case> cases{
        {package(1, 1000, "100金币"), "100金币", "￥1000积分", "", false},
        {coupon(901, 1, 0, 300), "券901", "￥300积分", "zrv_user_all", false},
        {coupon(902, 2, 2, 200), "券902", "￥200积分", "zrv_user_allzk", false},
        {coupon(903, 2, 3, 100), "券903", "￥100积分", "zrv_user_allh5", false},
        {coupon(904, 3, 0, 600), "券904", "￥600积分", "", true},
        {coupon(905, 2, 7, 50), "券905", "￥50积分", "bt_place_head", false},
        {coupon(906, 0, 0, "88"), "券906", "￥88积分", "", true},  // no kind and a price sent as text
    };
    Json goods = Json::array();
    for (const auto& c : cases) goods.push_back(c.item);
    // Goods the price of a package ahead of them, so the last rows come on screen only by scrolling
    // and reuse the cells of the first.
    Json many = Json::array();
    for (int i = 0; i < 6; ++i) many.push_back(package(100 + i, 10));
    for (const auto& g : goods) many.push_back(g);
    h.reply("intergral_mall", mall(many));
    openShop();
    auto g = grid();
    ASSERT_TRUE(g);
    ASSERT_EQ(g->numberOfItems(0), static_cast<int>(many.size()));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        // Six packages stand ahead of the table's goods, so case i sits at item 6 + i: the first
        // at 6 and the last at 12.
        const ui::IndexPath path{0, static_cast<int>(6 + i)};
        g->scrollToItem(path, ui::CollectionView::ScrollPosition::CenteredVertically, false);
        settle(0.1);
        auto cell = std::dynamic_pointer_cast<PointShopCell>(g->cellForItem(path));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->titleLab->text(), cases[i].title);
        EXPECT_EQ(cell->priceLab->text(), cases[i].price);
        // The currency mark is drawn small.
        const auto runs = cell->priceLab->attributedText()->attributesAt(0);
        ASSERT_TRUE(runs.font);
        EXPECT_EQ(runs.font->size(), 10);
        const auto names = cell->picImg->displayedImageNames();
        if (*cases[i].asset) {
            EXPECT_EQ(names, std::vector<std::string>{cases[i].asset});
            // Setting an asset must also drop the URL: a reused cell may have shown a package's
            // own picture before, and that URL would otherwise stay behind.
            EXPECT_TRUE(cell->picImg->imageURL().empty());
        } else {
            EXPECT_FALSE(cell->picImg->imageURL().empty());
        }
        const double side = cell->picGround->frame().width();
        // The width has to be set in both directions, since a cell narrowed by 80 for one coupon
        // may be reused for an item that fills the ground.
        EXPECT_EQ(cell->picImg->frame().width(), cases[i].smaller ? side - 80 : side);
    }
}

TEST_F(PointShopVCTest, BannersAndTheirTaps) {
    h.reply("intergral_mall", mall(Json::array(), Json::array({ad("money"), ad("nothing-known")})));
    auto shop = openShop();
    auto banner = std::dynamic_pointer_cast<ui::BannerCarousel>(byId("PointShopVC.banner"));
    ASSERT_TRUE(banner);
    // An ad of an unknown kind still takes its place in the carousel; only its tap could tell it
    // from the first one.
    EXPECT_EQ(banner->imageURLs().size(), 2u);
    EXPECT_EQ(cells().size(), 0u);
    ASSERT_TRUE(Automation::tap(banner));
    settle(1);
    // The first banner leads to another points shop, so its type alone would prove nothing. Being
    // a different controller from the shop already open shows that the tap did something.
    EXPECT_NE(h.currentVC(), shop);
    EXPECT_TRUE(std::dynamic_pointer_cast<PointShopVC>(h.currentVC()));
}

// A list of the wrong type counts as empty, and inside a list only the odd elements are dropped:
// of 1, "a", null and a package one cell remains, and of an ad and 7 one banner. An empty toast in
// the table means that no toast is looked for, not that none may appear.
TEST_F(PointShopVCTest, RefusalsAndBadShapesNeverBreakTheShop) {
    struct Case {
        const char* name;
        Json reply;
        std::size_t cells;
        std::size_t banners;
        const char* toast;
    };
    const std::vector<Case> cases{
        {"refused", refused("商城维护中"), 0, 0, "商城维护中"},
        {"goods not a list", ok({{"goods_list", "x"}, {"goods_ad_list", Json::object()}, {"intergral", 5}}), 0, 0, ""},
        {"no data", ok(""), 0, 0, ""},
        {"odd elements", mall(Json::array({1, "a", nullptr, package(1, 10)}), Json::array({ad("money"), 7})), 1, 1, ""},
        {"not a dictionary", Json::array({1, 2}), 0, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        h.reply("intergral_mall", c.reply);
        openShop();
        EXPECT_EQ(cells().size(), c.cells);
        auto banner = std::dynamic_pointer_cast<ui::BannerCarousel>(byId("PointShopVC.banner"));
        ASSERT_TRUE(banner);
        EXPECT_EQ(banner->imageURLs().size(), c.banners);
        if (*c.toast) { EXPECT_TRUE(h.toastShown(c.toast)); }
        // Either reply may write the label last.
        EXPECT_TRUE(pointsShown().starts_with("我的积分：")) << pointsShown();
        popTop();
    }
}

TEST_F(PointShopVCTest, ExpiredPointsPromptASignInThatAsksThePointsOnly) {
    h.reply("intergral_flush", refused("登录已过期，请重新登录", "no_login"));
    h.reply("intergral_mall", refused("稍后再试"));  // so that only the points reply writes the label
    auto shop = openShop();
    // The login screen covers the shop: its label is read directly.
    EXPECT_EQ(shop->pill->pointLab->text(), "我的积分：0");
    EXPECT_TRUE(h.toastShown("登录已过期，请重新登录"));
    auto login = LoginVC::current();
    ASSERT_TRUE(login);
    // This login has the shop as its delegate, unlike the one the header entries bring up, so a
    // sign-in comes back to the shop.
    EXPECT_EQ(login->delegate.lock(), shop);
    h.reply("intergral_flush", ok({{"intergral", "150"}}));
    h.server().clearRequests();
    // The callback is called directly in place of a real sign-in. The refusal has by then been
    // replaced by 150 points and the record emptied, so the single intergral_flush counted is the
    // callback's own.
    login->delegate.lock()->loginSuccess();
    settle(1);
    EXPECT_EQ(sent("intergral_flush"), 1u);
    EXPECT_EQ(sent("intergral_mall"), 0u);
    EXPECT_EQ(shop->pill->pointLab->text(), "我的积分：150");
}

// Each entry is tapped twice. Signed out, it brings up a login that leads back to the shop; signed
// in, it opens its own page. The login has no delegate, so the entry is not followed up after a
// sign-in and has to be tapped again.
TEST_F(PointShopVCTest, HeaderEntriesAskForASignInFirst) {
    struct Case {
        const char* id;
        std::function<bool(const std::shared_ptr<ui::ViewController>&)> opened;
    };
    const std::vector<Case> cases{
        {"PointShopVC.detail",
         [](auto vc) {
             auto o = std::dynamic_pointer_cast<OrderVC>(vc);
             return o && o->goldOrPoint == 1;
         }},
        {"PointShopVC.withdraw", [](auto vc) { return bool(std::dynamic_pointer_cast<PointWihtDrawVC>(vc)); }},
        {"PointShopVC.coupons",
         [](auto vc) {
             auto u = std::dynamic_pointer_cast<UserManagerVC>(vc);
             return u && u->showType == 2;
         }},
    };
    h.reply("user_balance", ok(Json::array()));
    auto shop = openShop();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        throttle();
        tapId(c.id, 1);
        auto login = LoginVC::current();
        ASSERT_TRUE(login);
        EXPECT_FALSE(login->delegate.lock());
        login->back();
        settle(1);
        EXPECT_EQ(h.currentVC(), shop);
        signIn();
        throttle();
        tapId(c.id, 1);
        EXPECT_TRUE(c.opened(h.currentVC()));
        popTop();
        // Signing out makes the next row begin with the login screen again, and after the last row
        // it leaves the refresh below without a user.
        TempData::setuserdata(nullptr);
    }
    // The refresh needs no sign-in.
    h.server().clearRequests();
    tapId("PointShopVC.refresh");
    EXPECT_EQ(sent("intergral_flush"), 1u);
    EXPECT_FALSE(LoginVC::current());
}

TEST_F(PointShopVCTest, AnItemOpensTheSheetOverTheBarAndItsCallbacksReachTheShop) {
    auto user = signIn();
    h.reply("intergral_exchange_goods", ok(""));
    h.reply("get_user_info", ok({{"username", "alice"}, {"token", "tk2"}, {"intergral", "1400"}}));
    auto shop = openShop();
    auto items = cells();
    ASSERT_EQ(items.size(), 2u);
    tapView(items[0], 1);
    auto s = sheet();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->superview(), nav()->view());
    EXPECT_EQ(s->frame(), nav()->view()->bounds());
    EXPECT_TRUE(s->hintBtn->isHidden());  // 1000 against 2400
    // An exchange asks the points, then the user; the reply's user becomes the session's.
    h.server().clearRequests();
    h.reply("intergral_flush", ok({{"intergral", "1400"}}));
    tapId("PointExchangeView.confirm", 1);
    EXPECT_TRUE(h.toastShown("兑换成功"));
    EXPECT_FALSE(sheet());
    EXPECT_EQ(sent("intergral_flush"), 1u);
    ASSERT_EQ(sent("get_user_info"), 1u);
    // The user request still goes out with the old token tk1; its reply brings tk2, which then
    // replaces it in the session.
    EXPECT_EQ(h.requests("get_user_info")[0].value("token"), "tk1");
    EXPECT_EQ(TempData::getuserdata()->token, "tk2");
    EXPECT_EQ(pointsShown(), "我的积分：1400");
    // A user refresh that comes back after another user signed in leaves that user alone.
    auto gate = std::make_shared<std::promise<void>>();
    auto released = gate->get_future().share();
    h.reply("get_user_info", [released](const devserver::RecordedRequest&) {
        released.wait_for(std::chrono::seconds(10));
        return ok({{"username", "alice"}, {"token", "tk3"}});
    });
    throttle();
    tapView(cells()[0], 1);
    ASSERT_TRUE(sheet());
    auto second = sheet();
    Automation::tap(byId("PointExchangeView.confirm"));
    // A closing sheet means that the exchange was answered, while the user reply is still held.
    // The user is swapped in that gap, so the late reply for alice meets bob; storing it without
    // comparing the two would turn the name back.
    ASSERT_TRUE(pumpUntil([&] { return second->sheet()->isClosing(); }));
    auto bob = std::make_shared<UserModel>();
    bob->username = "bob";
    TempData::setuserdata(bob);
    gate->set_value();
    settle(1);
    EXPECT_EQ(TempData::getuserdata()->username, "bob");
    // The hint closes the sheet and pushes a new task centre.
    h.reply("intergral_flush", ok({{"intergral", "10"}}));
    // The refresh brings the points down to 10, under the item's price of 1000, so the sheet
    // opened next shows its hint.
    tapId("PointShopVC.refresh", 1);
    throttle();
    tapView(cells()[0], 1);
    ASSERT_TRUE(sheet());
    EXPECT_FALSE(sheet()->hintBtn->isHidden());
    tapId("PointExchangeView.hint", 1);
    EXPECT_FALSE(sheet());
    EXPECT_TRUE(std::dynamic_pointer_cast<UserTaskCenterVC>(h.currentVC()));
    // The root page, the shop and the task centre: the new page is pushed on top of the shop and
    // does not replace it.
    EXPECT_EQ(nav()->viewControllers().size(), 3u);
    (void)shop;
    (void)user;
}

}  // namespace
