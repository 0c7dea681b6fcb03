// The exchange sheet over the points shop: the hint against the points, the two heights, a
// coupon's terms and its games line with the limits page, closing, and exchanges that succeed,
// are refused, find the sign-in expired, or are tapped again while the first is under way.
#include "ShopFixture.h"
#include "welfare/UnusedVouchersGameVC.h"

using namespace shop;

namespace {

class PointExchangeViewTest : public ShopFixture {
protected:
    // Opens the shop with these goods and the points, and taps the item.
    std::shared_ptr<PointExchangeView> openItem(const Json& item, const Json& points, std::size_t index = 0) {
        // Opening the shop is what sends both requests, so their replies have to be registered
        // before openShop. Null points turn the second reply into a refusal, which is how a case
        // gets a shop without a points value.
        h.reply("intergral_mall", mall(Json::array({item})));
        h.reply("intergral_flush", points.is_null() ? refused("稍后再试") : ok({{"intergral", points}}));
        openShop();
        auto items = cells();
        // ASSERT_ macros need a function that returns void, so too short a grid is recorded here
        // and handed back as nullptr; the caller's ASSERT_TRUE then stops the test before it
        // dereferences the sheet.
        EXPECT_GT(items.size(), index);
        if (items.size() <= index) return nullptr;
        tapView(items[index], 1);
        return sheet();
    }
    std::vector<std::string> terms() { return points::textsIn(sheet()->termsView); }
    // The sheet hangs on the navigation controller's view, not on the shop's page, so popping
    // alone would leave it there. Tables that open the shop once per row need both loops to start
    // again from the root page.
    void closeAll() {
        while (sheet()) sheet()->removeFromSuperview();
        while (nav()->viewControllers().size() > 1) popTop();
    }
};

// Only a price strictly below the points hides the hint: 999 against 1000 does, 1000 and 1001 do
// not. Without points, -1 is still below 0 and hides it. The coupon is priced at 5000 against 10
// points yet hides it too, because the value compared is its absent goods_intergral. Points that
// are no number act like none at all.
TEST_F(PointExchangeViewTest, TheHintShowsUnlessThePackagePriceIsLowerThanThePoints) {
    struct Case {
        Json item;
        Json points;  // null: no points value reached the shop
        bool hint;
    };
    const std::vector<Case> cases{
        {package(1, 1000), "1000", true},  // equal is not enough
        {package(1, 999), "1000", false},
        {package(1, 1001), 1000, true},
        {package(1, 0), nullptr, true},   // none counts as 0
        {package(1, -1), nullptr, false},
        {coupon(901, 1, 0, 5000), "10", false},  // coupons compare their goods_intergral, 0 when absent
        {package(1, 10), "abc", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item.dump() + " / " + c.points.dump());
        auto s = openItem(c.item, c.points);
        ASSERT_TRUE(s);
        EXPECT_EQ(!s->hintBtn->isHidden(), c.hint);
        closeAll();
    }
}

TEST_F(PointExchangeViewTest, PackagesAndCouponsShowTheirTermsAtTheirHeights) {
    auto s = openItem(package(1, 1000, "100金币"), "2400");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->sheetView->frame().height(), PointExchangeView::packageHeight);
    EXPECT_EQ(s->sheetView->frame().maxY(), nav()->view()->frame().height());  // slid in
    EXPECT_EQ(s->titleLab->text(), "100金币");
    EXPECT_EQ(s->priceLab->text(), "￥1000积分");
    EXPECT_EQ(terms(), (std::vector<std::string>{"兑换的金币可充值平台游戏哦~", "※确认兑换不予退还"}));
    closeAll();

    // The counts come as numbers and as text, and the terms must read both: get_count "128" and
    // total_count 500 give 128/500.
    Json limited = coupon(901, 1, 0, 300);
    limited["user_limit_count"] = 2;
    limited["total_count"] = 500;
    limited["get_count"] = "128";
    s = openItem(limited, "2400");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->sheetView->frame().height(), PointExchangeView::couponHeight);
    EXPECT_EQ(s->btnBar->frame().maxY(), PointExchangeView::couponHeight);
    EXPECT_EQ(s->sheetView->frame().maxY(), nav()->view()->frame().height());
    EXPECT_EQ(s->titleLab->text(), "券901");
    EXPECT_EQ(s->priceLab->text(), "￥300积分");
    EXPECT_EQ(terms(), (std::vector<std::string>{"面额：满100元可用", "优惠券有效期：30天", "兑换次数：限兑2次",
                                                 "适用游戏：全场游戏通用（限制游戏除外）", "库存：128/500",
                                                 "※确认兑换不予退还"}));
    // Captions in 0x666666, the rest in 0x999999.
    auto face = std::dynamic_pointer_cast<ui::Label>(s->termsView->subviews()[0]);
    ASSERT_TRUE(face);
    // The first term is 面额：满100元可用. Positions 0 to 2 are the caption with its colon and position 3
    // starts the value, so 2 and 3 stand on either side of the colour change.
    EXPECT_EQ(face->attributedText()->attributesAt(2).color, ui::Color::fromHex(0x666666));
    EXPECT_NE(face->attributedText()->attributesAt(3).color, ui::Color::fromHex(0x666666));
    closeAll();

    s = openItem(coupon(902, 2, 2), "2400");
    ASSERT_TRUE(s);
    EXPECT_TRUE(points::has(terms(), "兑换次数：不限制"));
    EXPECT_TRUE(points::has(terms(), "库存：不限"));
}

// The second argument of coupon() chooses the line; where it is 2, the third narrows it: 2 means
// discount games, 3 means H5 games, and the unknown 9 leaves a bare caption that can still be
// tapped. With 3 as the second argument the games are named and a tap opens nothing.
TEST_F(PointExchangeViewTest, TheGamesLineByKindAndItsTap) {
    struct Case {
        Json item;
        const char* text;
        const char* picture;  // "" keeps the item's own picture
        bool underlined;
        bool opens;
    };
    const std::vector<Case> cases{
        {coupon(901, 1, 0), "适用游戏：全场游戏通用（限制游戏除外）", "zrv_user_all", true, true},
        {coupon(902, 2, 2), "适用游戏：折扣游戏通用（限制游戏除外）", "zrv_user_allzk", true, true},
        {coupon(903, 2, 3), "适用游戏：H5游戏通用（限制游戏除外）", "zrv_user_allh5", true, true},
        {coupon(905, 2, 9), "适用游戏：", "", false, true},
        {coupon(904, 3, 0), "适用游戏：仙剑奇缘、神域战纪", "", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto s = openItem(c.item, "2400");
        ASSERT_TRUE(s);
        auto line = std::dynamic_pointer_cast<ui::Label>(byId("PointExchangeView.games"));
        ASSERT_TRUE(line);
        EXPECT_EQ(line->text(), c.text);
        EXPECT_EQ(line->attributedText()->attributesAt(4).color, ui::Color::fromHex(0x666666));
        EXPECT_EQ(line->textColor(), ui::Color::fromHex(0xFF0000));
        // Position 11 is the opening bracket and 12 to 17 are the six characters 限制游戏除外, which
        // alone look like a link. H5 counts as two characters, so the three general texts share
        // these positions. The bare caption has 5 characters and the named games 14, so position
        // 17 lies past their end and must read as not underlined.
        EXPECT_EQ(line->attributedText()->attributesAt(12).underline, c.underlined);
        EXPECT_EQ(line->attributedText()->attributesAt(17).underline, c.underlined);
        EXPECT_FALSE(line->attributedText()->attributesAt(11).underline);
        if (*c.picture) {
            EXPECT_EQ(s->picImg->displayedImageNames(), std::vector<std::string>{c.picture});
        } else {
            EXPECT_FALSE(s->picImg->imageURL().empty());
        }
        // Remembered before the tap, so that one comparison below covers both outcomes: nothing
        // opened, or the limits page was opened and left again.
        auto shop = h.currentVC();
        tapView(line, 1);
        auto page = std::dynamic_pointer_cast<ui::NavigationController>(h.currentVC()->navigationController());
        auto limits = std::dynamic_pointer_cast<UnusedVouchersGameVC>(h.currentVC());
        EXPECT_EQ(bool(limits), c.opens);
        if (limits) {
            EXPECT_EQ(limits->backFlag, "1");
            // A presenter shows that the page was presented in a navigation controller of its own
            // and not pushed onto the shop's, whose view carries the sheet.
            EXPECT_EQ(limits->navigationController()->presentingViewController() != nullptr, true);
            limits->back();
            settle(1);
        }
        EXPECT_EQ(h.currentVC(), shop);
        EXPECT_TRUE(sheet());  // the sheet stays
        closeAll();
    }
}

TEST_F(PointExchangeViewTest, CancelAndTheDimCloseTheSheet) {
    for (const char* closer : {"PointExchangeView.cancel", "SlideUpSheet.mask"}) {
        SCOPED_TRACE(closer);
        auto s = openItem(package(1, 10), "2400");
        ASSERT_TRUE(s);
        if (std::string(closer) == "SlideUpSheet.mask") {
            // The tap goes by position, so it needs the package sheet's top edge to stay below y
            // 200; a taller sheet would receive it instead.
            Automation::tapAt({20, 200});  // the dim above the sheet
            settle(1);
        } else {
            tapId(closer, 1);
        }
        EXPECT_FALSE(sheet());
        EXPECT_EQ(sent("intergral_exchange_goods"), 0u);
        closeAll();
    }
}

// The item's kind decides the request and the key its number travels under; the answer decides the
// rest. A success closes the sheet and refreshes points and user, while a refusal shows the
// server's own words and leaves the sheet open for another try.
TEST_F(PointExchangeViewTest, ExchangesByKindAndTheirAnswers) {
    struct Case {
        const char* name;
        Json item;
        Json reply;
        const char* api;
        const char* key;
        const char* value;
        const char* toast;
        bool closes;
    };
    const std::vector<Case> cases{
        {"package", package(7, 10), ok(""), "intergral_exchange_goods", "gid", "7", "兑换成功", true},
        {"coupon", coupon(903, 2, 3), ok(""), "get_coupon", "coupon_id", "903", "兑换成功", true},
        {"refused", package(2, 10), refused("库存不足"), "intergral_exchange_goods", "gid", "2", "库存不足", false},
        {"coupon refused", coupon(904, 3, 0), refused("您的积分不足"), "get_coupon", "coupon_id", "904", "您的积分不足",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        signIn();
        h.reply(c.api, c.reply);
        h.reply("get_user_info", ok({{"username", "alice"}, {"token", "tk1"}}));
        ASSERT_TRUE(openItem(c.item, "2400"));
        // Opening the shop has already sent intergral_flush, so the record is emptied here and the
        // counts below belong to the exchange alone.
        h.server().clearRequests();
        tapId("PointExchangeView.confirm", 1);
        ASSERT_EQ(sent(c.api), 1u);
        EXPECT_EQ(h.requests(c.api)[0].value(c.key), c.value);
        EXPECT_TRUE(h.toastShown(c.toast));
        EXPECT_EQ(!sheet(), c.closes);
        // Only a success refreshes the shop.
        EXPECT_EQ(sent("intergral_flush"), c.closes ? 1u : 0u);
        EXPECT_EQ(sent("get_user_info"), c.closes ? 1u : 0u);
        EXPECT_TRUE(TempData::getuserdata());
        closeAll();
    }
}

TEST_F(PointExchangeViewTest, AnExpiredSignInClearsTheUserAndPresentsTheLoginAlone) {
    signIn();
    h.reply("intergral_exchange_goods", refused("登录已过期，请重新登录", "no_login"));
    auto s = openItem(package(1, 10), "2400");
    ASSERT_TRUE(s);
    auto shop = h.currentVC();
    tapId("PointExchangeView.confirm", 1);
    EXPECT_TRUE(h.toastShown("登录已过期，请重新登录"));
    EXPECT_FALSE(TempData::getuserdata());
    auto login = LoginVC::current();
    ASSERT_TRUE(login);
    // Without a delegate the login screen calls nobody back, so a sign-in does not take up the
    // exchange again by itself.
    EXPECT_FALSE(login->delegate.lock());
    EXPECT_TRUE(s->superview());  // the sheet stays under the login screen
    (void)shop;
}

TEST_F(PointExchangeViewTest, ASecondTapWhileTheExchangeIsUnderWaySendsNothing) {
    signIn();
    // The server's handler waits on the shared future until the test sets the promise, which keeps
    // the first exchange unanswered across both taps. The ten-second limit keeps a test that stops
    // early from blocking the handler for good.
    auto gate = std::make_shared<std::promise<void>>();
    auto released = gate->get_future().share();
    h.reply("intergral_exchange_goods", [released](const devserver::RecordedRequest&) {
        released.wait_for(std::chrono::seconds(10));
        return ok("");
    });
    h.reply("get_user_info", ok({{"username", "alice"}, {"token", "tk1"}}));
    ASSERT_TRUE(openItem(package(1, 10), "2400"));
    auto confirm = std::dynamic_pointer_cast<ui::Button>(byId("PointExchangeView.confirm"));
    ASSERT_TRUE(confirm);
    ASSERT_TRUE(Automation::tap(confirm));
    // The virtual clock cannot move while the request is held, so the tap throttle is ended by hand.
    confirm->setTimeInterval(-1);
    Automation::tap(confirm);
    gate->set_value();
    settle(1);
    EXPECT_EQ(sent("intergral_exchange_goods"), 1u);
    EXPECT_EQ(sent("intergral_flush"), 2u);  // the opening and one success
    EXPECT_FALSE(sheet());
}

}  // namespace
