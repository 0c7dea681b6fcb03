// The first-charge family: the zone's pages, the claim and success pop-ups, the mobile pop-up with
// its own countdown each, and the coupon pop-up.
#include "welfare/FirstChargeFLVC.h"

#include "WelfareFixture.h"
#include "data/CardModel.h"
#include "data/GameModel.h"
#include "game/GameDetailVC.h"
#include "game/H5GameDetailVC.h"
#include "game/MobGameDetailVC.h"
#include "platform/ui/TableView.h"
#include "support/DoneTyping.h"
#include "welfare/GetFirstChargeSuccessView.h"
#include "welfare/GetFirstChargeView.h"
#include "welfare/MobGetFirstGiftSuccessView.h"
#include "welfare/MobTestPhoneView.h"

using welfare::ok;
using welfare::refused;

namespace {

// Runs the first-charge zone and its pop-ups against scripted server replies, checking both what
// is shown and what was sent. A test sets the replies first, then pushes the zone or lays a pop-up
// over the navigation view, taps, and reads the recorded requests and the Listener's counts.
// Listener plays the delegate of three pop-ups at once, so a test can tell a pop-up that merely
// closed from one that reported success. Time moves through the harness, which makes the
// countdowns exact.
Json games(int from, int count, int type = 2) {
    Json list = Json::array();
    // The numbers run on from the start value, so games(11, 10) gives ids 2011 to 2020 and names
    // 首充游戏11 to 首充游戏20. Pages therefore never share a row.
    for (int i = from; i < from + count; ++i)
        list.push_back({{"gameid", std::to_string(2000 + i)}, {"gamename", "首充游戏" + std::to_string(i)},
                        {"game_type", type}, {"gameicon", ""}});
    return list;
}

// Counts the calls and keeps the card it is handed. One object can serve several pop-ups in a
// test, so the counts add up across them.
struct Listener : GetFirstChargeViewDelegate, GetFirstChargeSuccessViewDelegate, MobTestPhoneViewDelegate {
    int got = 0, mine = 0;
    std::vector<std::shared_ptr<CardModel>> bound;
    void addGetSuccessView() override { ++got; }
    void to_myFirstCharge() override { ++mine; }
    void bondMobileSuccess(const std::shared_ptr<CardModel>& model) override { bound.push_back(model); }
};

class FirstChargeTest : public WelfareFixture {
protected:
    // Loads the next page by scrolling to the end and tapping the footer. The short wait comes
    // before the footer is looked up. ASSERT_TRUE leaves only this helper, not the test, so a
    // missing footer shows up again in the checks that follow.
    void pullUp(const std::shared_ptr<ui::TableView>& t) {
        t->setContentOffset({0, t->maxContentOffset().y}, false);
        h.advance(0.1);
        auto footer = t->loadMoreFooter();
        ASSERT_TRUE(footer && !footer->isHidden());
        ui::Automation::tap(footer);
        h.idle();
        h.advance(0.3);
    }
    // Refreshes by a real drag. The table must be at its top first, or the drag would only scroll
    // it; the touch starts 20 below the visible top edge so that it lands inside the table, and
    // moves 250 down.
    void pullDown(const std::shared_ptr<ui::TableView>& t) {
        t->setContentOffset({0, t->minContentOffset().y}, false);
        auto r = ui::Automation::visibleRect(*t);
        const double x = r.midX(), y = r.y() + 20;
        ui::Automation::drag({x, y}, {x, y + 250}, 0.6, 20);
        h.idle();
        h.advance(0.5);
    }
    // Lists the page number of each request in the order sent. A request without one gives an
    // empty string, so it shows up in the comparison instead of being skipped.
    std::vector<std::string> pages() const {
        std::vector<std::string> out;
        for (const auto& r : h.requests("gamelist_v3")) out.push_back(r.value("page").value_or(""));
        return out;
    }
    // Lays the view over the navigation view and hands the same pointer back, so a test can still
    // ask for its superview after it has closed.
    template <class V>
    std::shared_ptr<V> show(std::shared_ptr<V> v) {
        nav()->view()->addSubview(v);
        h.idle();
        return v;
    }
    // The name and the amount "6" reappear inside the pop-up texts, such as 《龙城霸业》6元, so changing
    // them here means changing those expected texts too.
    std::shared_ptr<GameModel> game() {
        auto g = std::make_shared<GameModel>();
        g->gameid = "2001";
        g->gamename = "龙城霸业";
        g->shouchong_amount = "6";
        return g;
    }
    std::string buttonTitle(const std::shared_ptr<ui::Button>& b) { return b->currentTitle(); }
    ui::Rect full() { return nav()->view()->bounds(); }
};

TEST_F(FirstChargeTest, TheZonePagesOnAndEndsWithItsToastKeepingTheRows) {
    h.reply("gamelist_v3", [](const devserver::RecordedRequest& r) {
        int page = std::stoi(r.value("page").value_or("1"));
        // The end of the list is a successful reply with null data, not an error: the zone must
        // show its toast and keep the 20 rows it has.
        if (page >= 3) return Json{{"state", "ok"}, {"msg", ""}, {"data", nullptr}};
        // Page 1 starts at (1 - 1) * 10 + 1 = 1 and page 2 at 11. The first page holds games of
        // type 3 and the second of type 2, so the table mixes kinds.
        return ok(games((page - 1) * 10 + 1, 10, page == 1 ? 3 : 2));
    });
    auto vc = push(std::make_shared<FirstChargeFLVC>());
    EXPECT_TRUE(h.shows("首充福利专区"));
    EXPECT_TRUE(h.shows("【官方正常服】此区游戏均提供免费首充福利，领取后请尽快到游戏里使用哦！"));
    ASSERT_EQ(sent("gamelist_v3"), 1u);
    auto first = h.requests("gamelist_v3")[0];
    EXPECT_EQ(first.value("pagecount"), "10");
    EXPECT_EQ(first.value("is_notquenzo"), "1");
    EXPECT_EQ(vc->gameAry.size(), 10u);
    EXPECT_TRUE(h.shows("首充游戏1"));

    pullUp(vc->gameTable);
    EXPECT_EQ(vc->gameAry.size(), 20u);
    pullUp(vc->gameTable);
    EXPECT_TRUE(h.toastShown("没有更多了"));
    EXPECT_EQ(vc->gameAry.size(), 20u);
    EXPECT_EQ(pages(), (std::vector<std::string>{"1", "2", "3"}));

    pullDown(vc->gameTable);
    // A refresh starts again at page 1 and replaces the rows: 20 become 10, where appending would
    // have made 30.
    EXPECT_EQ(pages().back(), "1");
    EXPECT_EQ(vc->gameAry.size(), 10u);
    EXPECT_EQ(vc->gameAry[0]->gamename, "首充游戏1");

    // A next page lost on the way is asked again.
    for (int line = 1; line <= 6; ++line) h.server().setFault(line, devserver::Fault{devserver::Fault::Kind::Status500});
    pullUp(vc->gameTable);
    h.server().clearFaults();
    EXPECT_EQ(vc->gameAry.size(), 10u);
    pullUp(vc->gameTable);
    // The failed pull must not move the page on: asking for page 3 here would leave rows 11 to 20
    // out of the list for good.
    EXPECT_EQ(pages().back(), "2");
    EXPECT_EQ(vc->gameAry.size(), 20u);
}

TEST_F(FirstChargeTest, ARowOpensTheDetailScreenOfItsOwnKind) {
    Json list = Json::array({Json{{"gameid", "3001"}, {"gamename", "BT游戏"}, {"game_type", 1}},
                             Json{{"gameid", "3002"}, {"gamename", "折扣游戏"}, {"game_type", 2}},
                             Json{{"gameid", "3003"}, {"gamename", "H5游戏"}, {"game_type", 3}}});
    h.reply("gamelist_v3", ok(list));
    h.reply("gameinfo", [](const devserver::RecordedRequest& r) {
        std::string id = r.value("gameid").value_or("");
        // The kind is worked out from the id, so 3002 gives 3002 - 3000 = 2, and the detail reply
        // agrees with the row that was tapped.
        return ok(Json{{"gameid", id}, {"gamename", "游戏" + id}, {"game_type", std::stoi(id) - 3000}, {"gameicon", ""}});
    });
    push(std::make_shared<FirstChargeFLVC>());
    // Each check runs after its row is tapped. The one for type 2 also rules out the other two
    // classes, so a screen that matches more than one of them can't pass.
    const std::pair<const char*, std::function<bool()>> rows[] = {
        {"BT游戏", [this] { return bool(top<GameDetailVC>()); }},
        {"折扣游戏", [this] { return top<MobGameDetailVC>() && !top<GameDetailVC>() && !top<H5GameDetailVC>(); }},
        {"H5游戏", [this] { return bool(top<H5GameDetailVC>()); }},
    };
    for (const auto& [name, opened] : rows) {
        tapText(name, 1);
        EXPECT_TRUE(opened()) << name;
        nav()->pop(false);
        h.idle();
        h.advance(0.5);
    }
}

TEST_F(FirstChargeTest, ClaimingTheFirstChargeKeepsThePopUpOnARefusal) {
    signIn();
    auto listener = std::make_shared<Listener>();
    auto popup = show(GetFirstChargeView::create(full(), game()));
    popup->delegate = listener;
    EXPECT_TRUE(h.shows("领取首充"));
    EXPECT_TRUE(h.shows("确定使用当前账号alice领取《龙城霸业》6元首充礼包"));
    EXPECT_TRUE(h.shows("①使用账号alice登录该游戏，选择6元充值档"));

    h.reply("shouchong_get", refused("该游戏首充已领取"));
    tapText("立即领取");
    EXPECT_TRUE(h.toastShown("该游戏首充已领取"));
    // A refusal leaves the pop-up in place and the delegate uncalled, so the user can read the
    // reason and try again.
    EXPECT_TRUE(popup->superview());
    EXPECT_EQ(listener->got, 0);
    ASSERT_EQ(sent("shouchong_get"), 1u);
    auto r = h.requests("shouchong_get")[0];
    EXPECT_EQ(r.value("username"), "alice");
    EXPECT_EQ(r.value("token"), "tk1");
    EXPECT_EQ(r.value("gameid"), "2001");

    h.reply("shouchong_get", ok(""));
    throttle();
    tapText("立即领取");
    EXPECT_FALSE(popup->superview());
    // Success does both: the pop-up goes and the delegate hears of it once, which is its cue to
    // show the success pop-up.
    EXPECT_EQ(listener->got, 1);

    // "我在看看" only closes.
    auto again = show(GetFirstChargeView::create(full(), game()));
    tapText("我在看看");
    EXPECT_FALSE(again->superview());
    // Still the two requests from the claims above: this button sends nothing.
    EXPECT_EQ(sent("shouchong_get"), 2u);

    auto success = show(GetFirstChargeSuccessView::create(full(), game(), "2026-12-31"));
    success->delegate = listener;
    EXPECT_TRUE(h.shows("成功领取《龙城霸业》6元首充币"));
    EXPECT_TRUE(h.shows("请于2026-12-31有效期内进入龙城霸业游戏使用，以免逾期失效"));
    tapText("先玩游戏");
    EXPECT_FALSE(success->superview());
    EXPECT_EQ(listener->mine, 0);
    // The first success pop-up has already left the screen, so the other button needs a fresh one.
    // Only this button reaches the delegate.
    success = show(GetFirstChargeSuccessView::create(full(), game(), "2026-12-31"));
    success->delegate = listener;
    tapText("我的首充");
    EXPECT_FALSE(success->superview());
    EXPECT_EQ(listener->mine, 1);
}

TEST_F(FirstChargeTest, EachMobilePopUpCountsDownOnItsOwnAndStopsWhenItGoes) {
    signIn(std::nullopt);
    h.reply("get_code", ok(""));
    auto a = show(MobTestPhoneView::create(full()));
    a->setPhoneNum("");  // empty counts as none: the mobile is typed
    EXPECT_TRUE(a->phoneText->isEnabled());
    ui::Automation::tap(a->phoneText);
    ui::Automation::type("13712345678");
    ui::Automation::tap(a->codeBtn);
    h.idle();
    ASSERT_EQ(sent("get_code"), 1u);
    EXPECT_EQ(h.requests("get_code")[0].value("mobile"), "13712345678");
    EXPECT_EQ(h.requests("get_code")[0].value("is_check"), "1");
    EXPECT_TRUE(h.toastShown("短信已发送，请注意查收!"));
    h.advance(1);
    // The count stands at 58 one second after the code was sent. The numbers below follow from it:
    // ten more seconds make 48, and one more, shared with the second pop-up, makes 47.
    EXPECT_EQ(buttonTitle(a->codeBtn), "重发（58）");
    EXPECT_FALSE(a->codeBtn->isEnabled());

    h.advance(10);
    auto b = show(MobTestPhoneView::create(full()));
    b->setPhoneNum("13800000000");
    // The field shows the masked form of a bound number, while the request below must carry the
    // real one. Sending the field's text would send the mask.
    EXPECT_EQ(b->phoneText->text(), ToolClass::getjiamiphonenum("13800000000"));
    ui::Automation::tap(b->codeBtn);
    h.idle();
    EXPECT_EQ(h.requests("get_code").back().value("mobile"), "13800000000");
    h.advance(1);
    EXPECT_EQ(buttonTitle(a->codeBtn), "重发（47）");
    // Both buttons tick in the same second yet show 47 and 58, which a countdown shared between
    // pop-ups could not do.
    EXPECT_EQ(buttonTitle(b->codeBtn), "重发（58）");

    // The second (in front) goes; the first runs on to its end.
    std::weak_ptr<MobTestPhoneView> goneB = b;
    // The button is found by position, as the last subview added, so a view added after it in the
    // pop-up would be tapped instead.
    ui::Automation::tap(b->subviews().back());  // its close button
    h.idle();
    EXPECT_FALSE(b->superview());
    b.reset();
    h.advance(1);
    // With the test's own pointer gone and a second passed, nothing may keep the closed pop-up
    // alive, its running countdown included.
    EXPECT_TRUE(goneB.expired());
    EXPECT_EQ(buttonTitle(a->codeBtn), "重发（46）");
    // 46 seconds take the first countdown from 46 to 0, where the button gets its title back and
    // can be tapped again.
    h.advance(46);
    EXPECT_EQ(buttonTitle(a->codeBtn), "发送验证码");
    EXPECT_TRUE(a->codeBtn->isEnabled());
}

TEST_F(FirstChargeTest, TheMobilePopUpChecksABoundNumberOrBindsATypedOne) {
    signIn();
    h.reply("get_user_info", ok(Json{{"mob", "13800000000"}}));
    auto listener = std::make_shared<Listener>();
    auto card = std::make_shared<CardModel>();
    card->gameid = "2001";

    // A bound number: only the check, without the code.
    h.reply("mobile_check", ok(""));
    auto a = show(MobTestPhoneView::create(full()));
    // A number that isn't empty locks the field and switches "领取" from binding to checking.
    a->setPhoneNum("13800000000");
    a->cardModel = card;
    a->delegate = listener;
    EXPECT_FALSE(a->phoneText->isEnabled());
    tapText("领取");
    EXPECT_EQ(sent("mobile_check"), 1u);
    EXPECT_EQ(sent("mobile_bound"), 0u);
    // After the check succeeds the user's data is fetched once, so a reply for it must be set as
    // well.
    EXPECT_EQ(sent("get_user_info"), 1u);
    EXPECT_FALSE(a->superview());
    ASSERT_EQ(listener->bound.size(), 1u);
    // Compares pointers: the delegate gets the very card that was set, so it can go on to claim
    // for it.
    EXPECT_EQ(listener->bound[0], card);

    // None bound: the typed number with its code; a refusal keeps the pop-up.
    h.reply("get_code", ok(""));
    h.reply("mobile_bound", refused("验证码错误"));
    auto b = show(MobTestPhoneView::create(full()));
    // No number and no card are set on this one, which leaves the field open for typing and makes
    // "领取" send mobile_bound.
    b->delegate = listener;
    ui::Automation::tap(b->phoneText);
    ui::Automation::type("13712345678");
    test::doneTyping();
    ui::Automation::tap(b->codeBtn);
    h.idle();
    ui::Automation::tap(b->codeText);
    ui::Automation::type("123456");
    test::doneTyping();
    throttle();
    tapText("领取");
    EXPECT_TRUE(h.toastShown("验证码错误"));
    EXPECT_TRUE(b->superview());
    ASSERT_EQ(sent("mobile_bound"), 1u);
    EXPECT_EQ(h.requests("mobile_bound")[0].value("mobile"), "13712345678");
    EXPECT_EQ(h.requests("mobile_bound")[0].value("code"), "123456");
    // Still the one entry from the first half: a refused binding does not reach the delegate.
    EXPECT_EQ(listener->bound.size(), 1u);
    // Closing puts the keyboard away with it.
    ui::Automation::tap(b->subviews().back());
    h.idle();
    EXPECT_FALSE(b->superview());
}

TEST_F(FirstChargeTest, TheCouponPopUpRunsItsCallbackAndCloses) {
    int checked = 0;
    auto v = show(MobGetFirstGiftSuccessView::create(full()));
    // The callback is set after the pop-up is on screen, so it has to be read when the button is
    // tapped, not when the view is built.
    v->checkCoupon = [&checked] { ++checked; };
    EXPECT_TRUE(h.shows("恭喜您，成功领取首充优惠券！"));
    EXPECT_TRUE(h.shows("（可在礼券中心查看优惠券哦）"));
    tapText("查看我的优惠券");
    EXPECT_EQ(checked, 1);
    EXPECT_FALSE(v->superview());

    auto w = show(MobGetFirstGiftSuccessView::create(full()));
    tapId("MobGetFirstGiftSuccessView.close");
    EXPECT_FALSE(w->superview());
    EXPECT_EQ(checked, 1);
}

}  // namespace
