// The trade tab: its pages by the time anchor and their ends, refusals and failures, late pages, the
// price order, the kind chooser, the game filter, "更多" from a detail, a second tap of the tab, and
// the four entries with the selling check.
#include <chrono>
#include <thread>

#include "TradeFixture.h"
#include "data/DBHelper.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LoadMoreFooter.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "shell/StandIns.h"
#include "trade/TradeGoodsDetailVC.h"
#include "trade/TradeSearchVC.h"
#include "trade/TradeVC.h"

using trade::ok;
using trade::refused;
using trade::rows;

namespace {
// A null view and a view showing no image both give "", so a comparison with "" covers either.
// With several images only the first one counts.
std::string name(const ui::ViewPtr& v) {
    auto names = v ? v->displayedImageNames() : std::vector<std::string>{};
    return names.empty() ? "" : names.front();
}

// The using-declarations make h and settle public because the lambdas in replyCases drive the
// fixture from outside the class. The helpers they call have to stay public for the same reason.
class TradeVCTest : public TradeFixture {
public:
    using TradeFixture::h;
    using TradeFixture::settle;
    // Takes the bottom of the navigation stack, so it still finds the trade screen while a detail
    // or the search lies on top. The result is null without a navigation controller or when the
    // bottom screen is of another class.
    std::shared_ptr<TradeVC> tab() {
        return std::dynamic_pointer_cast<TradeVC>(nav() ? nav()->viewControllers().front() : nullptr);
    }
    // The check is an EXPECT since ASSERT cannot be used in a function that returns a value. A
    // missing tab is therefore reported here, and the null pointer still goes back to the caller.
    std::shared_ptr<TradeVC> open() {
        openTab();
        auto t = tab();
        EXPECT_TRUE(t);
        return t;
    }
    bool footerShown() {
        auto f = tab()->tradeTable->loadMoreFooter();
        return f && !f->isHidden();
    }
    // Scrolls to the very end, gives the app a moment, then taps the footer to ask for the next
    // page. Set the reply for that page before calling. The ASSERT leaves only this helper, so a
    // hidden footer fails the test but the caller runs on.
    void pullUp() {
        auto t = tab()->tradeTable;
        ASSERT_TRUE(footerShown());
        t->setContentOffset({0, t->maxContentOffset().y}, false);
        h.advance(0.1);
        ui::Automation::tap(t->loadMoreFooter());
        settle(0.5);
    }
    // The empty picture under the list, or "" when none.
    std::string emptyPicture() {
        auto t = tab();
        // noneImg is read only while footView is installed as the table's footer, so a picture in
        // a detached footView counts as none.
        if (t->tradeTable->tableFooterView() != t->footView) return "";
        return name(t->noneImg);
    }
    // The request i as "scene/gameid/orderby/page/r_time".
    std::string req(std::size_t i) {
        // "-" stands for a request that was not sent and "?" for a missing field, while an empty
        // field leaves nothing between the slashes. "normal///1/0" is thus scene normal, no game,
        // no order, page 1 and anchor 0.
        auto r = h.requests("trade_goods_list");
        if (i >= r.size()) return "-";
        auto v = [&](const char* k) { return r[i].value(k).value_or("?"); };
        return v("scene") + "/" + v("gameid") + "/" + v("orderby") + "/" + v("page") + "/" + v("r_time");
    }
    // Chooses a game from the search's history, as a person does.
    void filterBy(const std::string& name, const std::string& gameid) {
        {
            // The record has to be in the history before the filter opens, because the tap below
            // finds the game by its name on that screen. The inner block ends the helper's life
            // before any tap.
            DBHelper db;
            db.insertSearchTradeRecord(name, gameid);
        }
        // Steps past the repeat-tap pause, so an earlier tap on the same button cannot swallow
        // this one.
        throttle();
        tapId("TradeVC.filter", 1);
        ASSERT_TRUE(h.tap(name));
        settle(1);
    }
};

// One scenario and the state it must leave behind. run opens the tab itself and sets each reply
// before the step that fetches it; the other fields are compared once it has returned.
struct ReplyCase {
    const char* name;
    std::function<void(TradeVCTest&)> run;
    std::size_t rows;
    const char* picture;
    bool loadMore;
    // Expected requests in order, in the notation of req, starting with the one sent on opening.
    std::vector<std::string> requests;
    // "" means that toasts are not checked, not that none may appear.
    const char* toast;
};

const std::vector<ReplyCase>& replyCases() {
    static const std::vector<ReplyCase> cases = {
        {"anchor", [](TradeVCTest& t) {
             // The anchor of one reply goes out with the next page: page 1 is asked with r_time 0
             // and answers "a1", so page 2 is asked with "a1".
             t.h.reply("trade_goods_list", ok(rows(1, 10), "a1"));
             t.open();
             t.h.reply("trade_goods_list", ok(rows(11, 10), "a2"));
             t.pullUp();
         }, 20, "", true, {"normal///1/0", "normal///2/a1"}, ""},
        {"empty list", [](TradeVCTest& t) {
             // An empty array is still a list: no rows come, but no empty picture is set and the
             // load-more footer stays. The next case sends a string in its place, which ends the
             // list.
             t.h.reply("trade_goods_list", ok(Json::array(), "a1"));
             t.open();
         }, 0, "", true, {"normal///1/0"}, ""},
        {"no list", [](TradeVCTest& t) {
             t.h.reply("trade_goods_list", ok(""));
             t.open();
         }, 0, "zrv_tra_none2", false, {"normal///1/0"}, ""},
        {"no list under a filter", [](TradeVCTest& t) {
             // The first page has rows, so the case also shows that choosing a game drops them.
             // The picture differs from the one for an empty list without a filter.
             t.h.reply("trade_goods_list", ok(rows(1, 10), "a1"));
             t.open();
             t.h.reply("trade_goods_list", ok(""));
             t.filterBy("星河战纪", "1001");
         }, 0, "zrv_tra_none", false, {"normal///1/0", "normal/1001//1/0"}, ""},
        {"no list on a later page", [](TradeVCTest& t) {
             t.h.reply("trade_goods_list", ok(rows(1, 10), "a1"));
             t.open();
             // Without a list on page 2 the ten loaded rows stay and load-more goes away. The
             // empty picture does not appear, since there are still rows to show.
             t.h.reply("trade_goods_list", ok("", "a9"));
             t.pullUp();
         }, 10, "", false, {"normal///1/0", "normal///2/a1"}, ""},
        {"refusal", [](TradeVCTest& t) {
             t.h.reply("trade_goods_list", ok(rows(1, 10), "a1"));
             t.open();
             // A refusal leaves the rows and the load-more footer as they were. Even with
             // "no_login" the list shows just the toast, and the shared test checks that no login
             // screen opens.
             t.h.reply("trade_goods_list", refused("系统维护中", "no_login"));
             t.pullUp();
         }, 10, "", true, {"normal///1/0", "normal///2/a1"}, "系统维护中"},
        {"failed pull-up", [](TradeVCTest& t) {
             t.h.reply("trade_goods_list", ok(rows(1, 10), "a1"));
             t.open();
             for (int line = 1; line <= 6; ++line)
                 t.h.server().setFault(line, devserver::Fault{devserver::Fault::Kind::Refuse});
             t.pullUp();
             t.h.server().clearFaults();
             t.h.reply("trade_goods_list", ok(rows(11, 10), "a2"));
             t.pullUp();  // the page after it: a failed page is not asked again
         }, 20, "", true, {"normal///1/0", "normal///3/a1"}, ""},
        {"late page after a kind change", [](TradeVCTest& t) {
             t.h.reply("trade_goods_list", ok(rows(1, 10), "a1"));
             t.open();
             // Page 2 is held back for 400 ms while page 1 of the new kind answers at once, so the
             // old page arrives last. Three rows at the end mean it was dropped; appended to the
             // new list it would make 13.
             t.h.reply("trade_goods_list", [](const devserver::RecordedRequest& r) {
                 if (r.value("page") == "2") {
                     std::this_thread::sleep_for(std::chrono::milliseconds(400));
                     return ok(rows(100, 10), "late");
                 }
                 return ok(rows(50, 3), "k1");
             });
             auto list = t.tab()->tradeTable;
             // The steps of pullUp are written out because its settle of 0.5 s could let page 2
             // land before the kind changes. The short advance after the tap is there for the
             // request to leave first.
             list->setContentOffset({0, list->maxContentOffset().y}, false);
             t.h.advance(0.1);
             ui::Automation::tap(list->loadMoreFooter());
             t.h.advance(0.05);
             t.tab()->tradeTypeChose(101);
             t.settle(1);
         }, 3, "", true, {"normal///1/0", "normal///2/a1", "trends///1/0"}, ""},
    };
    return cases;
}

class TradeVCReplies : public TradeVCTest, public ::testing::WithParamInterface<std::size_t> {};

// One case a run, each on a fresh app.
TEST_P(TradeVCReplies, MoveTheAnchorAndEndTheList) {
    // The parameter is an index into the table, and the case's name is added to the trace so that
    // a failure can be told from its number.
    const ReplyCase& c = replyCases()[GetParam()];
    SCOPED_TRACE(c.name);
    c.run(*this);
    auto t = tab();
    ASSERT_TRUE(t);
    // The model and the table are counted separately: a list changed without a reload of the table
    // would differ here.
    EXPECT_EQ(t->goodsAry.size(), c.rows);
    EXPECT_EQ(t->tradeTable->numberOfRows(0), static_cast<int>(c.rows));
    EXPECT_EQ(emptyPicture(), c.picture);
    EXPECT_EQ(footerShown(), c.loadMore);
    // A request that was not sent reads "-" and fails in this loop, while surplus requests show up
    // in the count below. The failed pull-up is left out of that count and judged by its first two
    // requests alone.
    for (std::size_t i = 0; i < c.requests.size(); ++i) EXPECT_EQ(req(i), c.requests[i]);
    if (std::string(c.name) != "failed pull-up") {
        EXPECT_EQ(h.requests("trade_goods_list").size(), c.requests.size());
    }
    if (*c.toast) {
        EXPECT_TRUE(h.toastShown(c.toast));
    }
    // Nobody was asked to sign in by a list.
    EXPECT_FALSE(LoginVC::current());
}

// The end of the range is exclusive, so 0 to 7 covers the eight cases. It has to follow the table:
// a case added without raising it would not run, and a larger end would index past the vector.
INSTANTIATE_TEST_SUITE_P(Table, TradeVCReplies, ::testing::Range<std::size_t>(0, 8));

TEST_F(TradeVCTest, PriceStepsThroughThreeOrdersAndTheIconFollows) {
    h.reply("trade_goods_list", ok(rows(1, 10), "a1"));
    auto t = open();
    // The bar reads the screen's own title, not the slot's.
    EXPECT_TRUE(h.shows("账号交易"));
    const char* steps[][2] = {{"price_up", "zrv_tra_price3"}, {"price_down", "zrv_tra_price2"}, {"", "zrv_tra_price1"}};
    // Request 0 came from opening the tab, so the first tap is request 1, "normal//price_up/1/0".
    // Each change of order starts again at page 1 with anchor 0, although the replies carried
    // "a1".
    std::size_t n = 1;
    for (const auto& s : steps) {
        SCOPED_TRACE(s[0]);
        // The same button is tapped on each pass, so the repeat-tap pause has to be over first.
        throttle();
        tapId("TradeVC.price", 1);
        EXPECT_EQ(t->orderBy, s[0]);
        EXPECT_EQ(name(t->priceImg), s[1]);
        EXPECT_EQ(req(n++), std::string("normal//") + s[0] + "/1/0");
    }
}

// "价格" and the kind button ignore a repeated tap for 2 s like every plain button.
TEST_F(TradeVCTest, QuickRepeatedTapsOfPriceAndKindCountOnce) {
    h.reply("trade_goods_list", ok(rows(1, 10), "a1"));
    auto t = open();
    // Three taps 0.3 s apart fall within the 2 s pause. One request from opening and one from the
    // first tap make two; if all three counted, the order would be back at "".
    for (int i = 0; i < 3; ++i) tapId("TradeVC.price", 0.3);
    settle(1);
    EXPECT_EQ(sent("trade_goods_list"), 2u);
    EXPECT_EQ(t->orderBy, "price_up");
    EXPECT_EQ(name(t->priceImg), "zrv_tra_price3");

    // The chooser opens once; a tap right after closing it does not open it again.
    tapId("TradeVC.kind", 0.3);
    ASSERT_TRUE(byId("TradeVC.kinds"));
    tapId("TradeVC.mask", 0.3);
    tapId("TradeVC.kind", 0.3);
    EXPECT_FALSE(byId("TradeVC.kinds"));
    throttle();
    tapId("TradeVC.kind", 0.3);
    EXPECT_TRUE(byId("TradeVC.kinds"));
    tapId("TradeVC.mask", 0.3);
    // Opening and closing the chooser without a choice adds no request.
    EXPECT_EQ(sent("trade_goods_list"), 2u);
}

TEST_F(TradeVCTest, KindClearsFilterAndOrderWhileAGameKeepsBoth) {
    h.reply("trade_goods_list", ok(rows(1, 10), "a1"));
    auto t = open();
    tapId("TradeVC.price", 1);
    filterBy("星河战纪", "1001");
    // The game keeps the order and the kind.
    EXPECT_EQ(req(2), "normal/1001/price_up/1/0");
    EXPECT_EQ(t->screenLab->text(), "星河战纪");
    EXPECT_EQ(t->newBtn->currentTitleColor(), ui::Color::fromHex(0x999999));
    // The kind chooser over the whole tab container: the current kind is orange.
    tapId("TradeVC.kind");
    auto kinds = byId("TradeVC.kinds");
    ASSERT_TRUE(kinds);
    auto tabs = h.app()->kbVC;
    // The mask lies on the tab container's view rather than the screen's own, and fills it, so the
    // tab bar is covered while the chooser is open.
    EXPECT_EQ(byId("TradeVC.mask")->superview(), tabs->view());
    EXPECT_EQ(byId("TradeVC.mask")->frame(), tabs->view()->bounds());
    EXPECT_EQ(kinds->frame().height(), 80);
    // The buttons are found by tag, and the tags are the numbers tradeTypeChose takes: 101 is the
    // kind sent as "trends".
    auto normal = std::dynamic_pointer_cast<ui::Button>(ui::Automation::first(ui::Automation::findByTag(100)));
    auto trends = std::dynamic_pointer_cast<ui::Button>(ui::Automation::first(ui::Automation::findByTag(101)));
    ASSERT_TRUE(normal && trends);
    EXPECT_EQ(normal->currentTitleColor(), ui::Color::fromHex(0xFF982C));
    EXPECT_EQ(trends->currentTitleColor(), ui::Color::fromHex(0x666666));
    tapView(trends, 1);
    EXPECT_FALSE(byId("TradeVC.kinds"));
    EXPECT_FALSE(byId("TradeVC.mask"));
    // Opening, price and game were requests 0 to 2. This one has neither game nor order, so both
    // were cleared before it was sent.
    EXPECT_EQ(req(3), "trends///1/0");
    EXPECT_EQ(t->newBtn->currentTitle(), "最新成交");
    EXPECT_EQ(t->screenLab->text(), "游戏筛选");
    EXPECT_EQ(name(t->priceImg), "zrv_tra_price1");
    // The mask alone closes the chooser and loads nothing.
    throttle();
    tapId("TradeVC.kind");
    tapId("TradeVC.mask");
    EXPECT_FALSE(byId("TradeVC.kinds"));
    EXPECT_EQ(sent("trade_goods_list"), 4u);
}

TEST_F(TradeVCTest, MoreOnADetailFiltersByItsGameAndForcesTheNewestOnSale) {
    h.reply("trade_goods_list", ok(rows(1, 10), "a1"));
    auto t = open();
    // Starting from the other kind makes the switch back to "normal" visible; from the default
    // kind it would prove nothing.
    t->tradeTypeChose(101);
    settle(1);
    h.reply("trade_goods_info", ok(trade::goods(3)));
    // Lists asked for three at a time get two rows of their own, so they stay apart from the tab's
    // pages of ten.
    h.reply("trade_goods_list", [](const devserver::RecordedRequest& r) {
        return r.value("pagecount") == "3" ? ok(rows(20, 2), "0") : ok(rows(1, 10), "a1");
    });
    // Row 2 counts from zero and the goods are numbered from 1, hence gid 3 below.
    tapView(t->tradeTable->cellForRow(ui::IndexPath::forRow(2, 0)), 1);
    auto detail = std::dynamic_pointer_cast<TradeGoodsDetailVC>(h.currentVC());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->gid, 3);
    EXPECT_EQ(detail->moreFlag, 1);
    tapId("TradeGoodsDetailVC.more", 1);
    EXPECT_EQ(h.currentVC(), t);
    EXPECT_EQ(t->tradeType, "normal");
    EXPECT_EQ(t->newBtn->currentTitle(), "最新出售");
    EXPECT_EQ(t->screenLab->text(), "星河战纪");
    // Reads the last request instead of a fixed index, so list requests sent in between do not
    // shift it.
    EXPECT_EQ(req(h.requests("trade_goods_list").size() - 1), "normal/1001//1/0");
}

TEST_F(TradeVCTest, ASecondTapOfTheTabReloadsPageOneKeepingKindFilterAndOrder) {
    h.reply("trade_goods_list", ok(rows(1, 10), "a1"));
    auto t = open();
    tapId("TradeVC.price", 1);
    // The price tap after this one gives "price_up" only because the order was cleared; otherwise
    // it would step on to "price_down".
    t->tradeTypeChose(101);  // clears the order
    settle(1);
    throttle();
    tapId("TradeVC.price", 1);
    // Moves the list on to page 2, so that the reload has a page and an anchor to reset.
    pullUp();
    ASSERT_TRUE(h.tap("交易"));
    settle(1);
    EXPECT_EQ(req(h.requests("trade_goods_list").size() - 1), "trends//price_up/1/0");
    EXPECT_EQ(t->tradeType, "trends");
}

TEST_F(TradeVCTest, EntriesNeedAUserWhereTheyShould) {
    h.reply("trade_goods_list", ok(rows(1, 10), "a1"));
    open();
    struct Case {
        const char* entry;
        bool signedIn;
        const char* opens;  // class on top after the tap
    } cases[] = {
        {"TradeVC.entry0", false, "TradeStateVC"},
        {"TradeVC.entry1", false, "LoginVC"},
        {"TradeVC.entry2", false, "LoginVC"},
        {"TradeVC.entry3", false, "ServiceVC"},
        {"TradeVC.entry2", true, "TradeRecordVC"},
        {"TradeVC.notice", false, "TradeProcessVC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + (c.signedIn ? " signed in" : ""));
        // Each case starts signed out, whatever the one before it left, and signs in only where it
        // says so.
        TempData::setuserdata(nullptr);
        if (c.signedIn) signIn();
        tapId(c.entry, 1);
        EXPECT_EQ(topClass(), c.opens);
        // The login screen is closed by its own back, the others by popping to the root. An
        // expired delegate means that no screen is waiting for the result of this login.
        if (auto login = LoginVC::current()) {
            EXPECT_TRUE(login->delegate.expired());
            login->back();
        } else {
            nav()->popToRoot(false);
        }
        settle(1);
        throttle();
    }
    // Signed out, the selling entry goes straight to the login without asking the server.
    EXPECT_EQ(sent("trade_add_check"), 0u);
}

TEST_F(TradeVCTest, SellingAsksTheServerFirst) {
    h.reply("trade_goods_list", ok(rows(1, 10), "a1"));
    open();
    struct Case {
        Json reply;
        const char* opens;
        const char* toast;
        bool signedOut;
    } cases[] = {
        {ok(""), "TradeSellAccountVC", "", false},
        {refused("请先绑定手机"), "TradeVC", "请先绑定手机", false},
        {refused("登录已失效", "no_login"), "LoginVC", "登录已失效", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opens);
        // Signing in again on each pass gets the tap as far as the server check; without a user
        // the entry would open the login at once.
        signIn();
        h.reply("trade_add_check", c.reply);
        tapId("TradeVC.entry1", 1);
        EXPECT_EQ(topClass(), c.opens);
        if (*c.toast) {
            EXPECT_TRUE(h.toastShown(c.toast));
        }
        if (auto login = LoginVC::current()) {
            EXPECT_TRUE(login->delegate.expired());
            login->back();
        } else {
            // The sell form opens under its seller rules: read them as a person does before leaving.
            if (byId("TradeRuleView1")) {
                tapId("TradeRuleView1.tick");
                tapId("TradeRuleView1.know");
            }
            nav()->popToRoot(false);
        }
        settle(1);
        throttle();
    }
    // One check for each of the three cases, so no outcome led to a second question.
    EXPECT_EQ(sent("trade_add_check"), 3u);
}

// A game chosen with no listings: the list empties, the pull-down header closes and the tab bar a
// scroll had moved away comes back, as after a page with rows.
TEST_F(TradeVCTest, AFilterWithoutListingsClosesTheHeaderAndBringsTheTabBarBack) {
    h.reply("trade_goods_list", ok(rows(1, 10), "a1"));
    auto t = open();
    auto bar = h.app()->kbVC->tabBar();
    ui::Automation::drag({187, 600}, {187, 300}, 1.0, 20);
    settle(2);
    // An ASSERT, because the last line proves something only if the bar really was away. Its top
    // is then 20 points below the bottom edge of the screen.
    ASSERT_EQ(bar->frame().minY(), ui::Screen::height() + 20);
    h.reply("trade_goods_list", ok(""));
    filterBy("星河战纪", "1001");
    settle(2);
    EXPECT_TRUE(t->goodsAry.empty());
    EXPECT_EQ(emptyPicture(), "zrv_tra_none");
    // Offset and top inset both back at 0 mean that the header holds no space open above the list.
    EXPECT_DOUBLE_EQ(t->tradeTable->contentOffset().y, 0);
    EXPECT_DOUBLE_EQ(t->tradeTable->contentInset().top, 0);
    EXPECT_FALSE(h.shows("下拉可以刷新"));
    EXPECT_EQ(bar->frame().minY(), ui::Screen::height() - ui::Screen::tabBarHeight());
}

TEST_F(TradeVCTest, TheFilterBarRidesInTheCompactBarPastSeventyPoints) {
    h.reply("trade_goods_list", ok(rows(1, 10), "a1"));
    auto t = open();
    // The switch lies just above 70: at 71 the compact bar shows, at 70 it is hidden again. One
    // and the same screenView changes its parent, so its top is 50 inside btnView and 110 inside
    // upView.
    t->tradeTable->setContentOffset({0, 71}, false);
    EXPECT_FALSE(t->btnView->isHidden());
    EXPECT_EQ(t->screenView->superview(), t->btnView);
    EXPECT_EQ(t->screenView->frame().minY(), 50);
    t->tradeTable->setContentOffset({0, 70}, false);
    EXPECT_TRUE(t->btnView->isHidden());
    EXPECT_EQ(t->screenView->superview(), t->upView);
    EXPECT_EQ(t->screenView->frame().minY(), 110);
    // A drag up moves the tab bar out of sight, a drag down brings it back.
    auto bar = h.app()->kbVC->tabBar();
    ui::Automation::drag({187, 600}, {187, 300}, 1.0, 20);
    EXPECT_EQ(bar->frame().minY(), ui::Screen::height() + 20);
    // Lets the first drag come to rest, so that the downward drag starts from a still list.
    settle(2);
    ui::Automation::drag({187, 300}, {187, 500}, 1.0, 20);
    EXPECT_EQ(bar->frame().minY(), ui::Screen::height() - ui::Screen::tabBarHeight());
}
}  // namespace
