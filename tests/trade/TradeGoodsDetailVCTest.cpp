// The goods detail: the loading sequence, the header's blocks by state, seller, kind and pictures,
// the bar by state, seller and closed game, and the bar's actions (price change, take-off, buying,
// the rules page) with their refusals.
#include "TradeFixture.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PhotoBrowser.h"
#include "shell/StandIns.h"
#include "shell/ToolClass.h"
#include "shell/ZRVWebGameVC.h"
#include "trade/TradeGoodsDetailVC.h"
#include "trade/TradeModifyPriceView.h"
#include "trade/TradeUseDescriptionVC.h"

using trade::ok;
using trade::refused;

namespace {
// Opens the detail of listing 57 with scripted records and compares header, bar and follow-up
// screens with tables of expected results. A test patches the standard record from listing, open
// scripts it as the reply and pushes the screen, and the screen then asks for the listing and for
// its related rows before it builds headView and downView. Tests that loop over cases end each
// pass with closeAll, because lookups by identifier would otherwise meet views of an earlier pass.
// Holding the old headView pointer is how the tests tell a rebuilt header from one left alone.
Json pic(int w, int h) { return Json{{"pid", 1}, {"pic_path", ""}, {"pic_width", w}, {"pic_height", h}}; }

// The base record is a game on sale, state 3, seen by someone who is not its seller. Keys in over
// replace the base value whole or add a new one: {"goods_status", 5} changes just the state, while
// a pic_list of one picture removes both standard pictures instead of joining them.
Json listing(Json over = Json::object()) {
    Json d{{"gid", 57},           {"goods_status", 3},        {"gameid", "1001"},
           {"gamename", "星河战纪"}, {"game_type", 1},          {"package_size", "352.6"},
           {"genre_list", "角色扮演"}, {"game_is_close", 0},      {"is_seller", 0},
           {"verify_time", 1765800000}, {"trade_time", 1765900000}, {"xh_showname", "小号1"},
           {"server_info", "双线1服"}, {"goods_price", 128},       {"cdays", 30},
           {"xh_pay_total", 1288.5},  {"goods_title", "满级号"},   {"goods_description", "全套装备"},
           {"has_xh_passwd", 1},      {"xh_passwd", "pw-8866"},   {"client_type", 0},
           {"pic_list", Json::array({pic(360, 640), pic(400, 300)})}};
    for (auto& [k, v] : over.items()) d[k] = v;
    return d;
}

class TradeGoodsDetailVCTest : public TradeFixture {
protected:
    // The list reply set here stays in force for the related rows of the detail, so a test that
    // scripts no list of its own gets two rows, with gids 100 and 101.
    void SetUp() override {
        TradeFixture::SetUp();
        h.reply("trade_goods_list", ok(trade::rows(100, 2), "0"));
        openTab();
    }
    // The reply and the setters come before the push because the screen sends its first request
    // when it is shown. The gid matches the base record, and the cover address is later expected
    // on the buy screen.
    std::shared_ptr<TradeGoodsDetailVC> open(Json detail, int moreFlag = 0) {
        h.reply("trade_goods_info", ok(std::move(detail)));
        auto vc = std::make_shared<TradeGoodsDetailVC>();
        vc->setGid(57);
        vc->setGoods_pic("http://p/cover.png");
        vc->setMoreFlag(moreFlag);
        return push(vc);
    }
    // A login screen, if one is up, is closed first, and then the stack goes back to the root. The
    // throttle step at the end prepares the first tap of the next pass.
    void closeAll() {
        if (auto login = LoginVC::current()) login->back();
        settle();
        nav()->popToRoot(false);
        settle();
        throttle();
    }
    // A missing label gives an empty text, so a wrong screen fails the comparison instead of
    // crashing the test.
    static std::string timeText() {
        auto l = std::dynamic_pointer_cast<ui::Label>(ui::Automation::first(ui::Automation::findByIdentifier("TradeGoodsDetailVC.time")));
        return l ? l->text() : "";
    }
    // A view of the header by identifier, in view or not.
    static ui::ViewPtr inHead(const std::shared_ptr<TradeGoodsDetailVC>& vc, const std::string& id) {
        // The lambda calls itself through the reference to find, which is why it is a named
        // std::function and must not outlive this call. It checks a view before its children and
        // returns the first match in depth-first order.
        std::function<ui::ViewPtr(const ui::ViewPtr&)> find = [&](const ui::ViewPtr& v) -> ui::ViewPtr {
            if (v->identifier() == id) return v;
            for (const auto& s : v->subviews())
                if (auto f = find(s)) return f;
            return nullptr;
        };
        // Before the header is built there is nothing to search, and the result is null, the same
        // as for an absent view.
        return vc->headView ? find(vc->headView) : nullptr;
    }
    // The empty text stands for a bar without a state button, which is what the cases with the
    // wide button expect.
    static std::string stateText() {
        auto b = std::dynamic_pointer_cast<ui::Button>(byId("TradeGoodsDetailVC.state"));
        return b ? b->currentTitle() : "";
    }
    // Tags 102 to 106 mark the action buttons, so the state text and the wide button are left out.
    // Sorting by left edge gives the titles as a person reads them, whatever the order of the
    // subviews: a seller's listing on sale gives "改价", then "下架".
    static std::vector<std::string> barButtons(const std::shared_ptr<TradeGoodsDetailVC>& vc) {
        std::vector<std::pair<double, std::string>> found;
        for (const auto& v : vc->downView->subviews()) {
            auto b = std::dynamic_pointer_cast<ui::Button>(v);
            if (b && v->tag() >= 102 && v->tag() <= 106) found.push_back({v->frame().minX(), b->currentTitle()});
        }
        std::sort(found.begin(), found.end());
        std::vector<std::string> out;
        for (auto& f : found) out.push_back(f.second);
        return out;
    }
};

TEST_F(TradeGoodsDetailVCTest, TheSequenceAsksTheListingThenItsRelatedOnes) {
    auto vc = open(listing());
    ASSERT_EQ(sent("trade_goods_info"), 1u);
    EXPECT_EQ(asked("trade_goods_info", "gid", 0), "57");
    EXPECT_EQ(asked("trade_goods_info", "type", 0), "");
    const auto n = sent("trade_goods_list");
    ASSERT_GE(n, 1u);
    // The last list request is taken because the count so far may include requests made before the
    // detail opened.
    auto r = h.requests("trade_goods_list").back();
    EXPECT_EQ(r.value("scene"), "normal");
    EXPECT_EQ(r.value("gameid"), "1001");
    EXPECT_EQ(r.value("orderby"), "");
    // The listing's own gid goes along as rm_gid, and the game id comes from the detail reply, so
    // this request cannot be sent before that reply has arrived.
    EXPECT_EQ(r.value("rm_gid"), "57");
    EXPECT_EQ(r.value("r_time"), "0");
    EXPECT_EQ(r.value("page"), "1");
    EXPECT_EQ(r.value("pagecount"), "3");
    EXPECT_EQ(vc->tradeTable->numberOfRows(0), 2);
    EXPECT_TRUE(vc->headView && vc->downView);
    // A refused second reply still builds header and bar; a detail that is no record changes nothing.
    h.reply("trade_goods_list", refused("稍后再试"));
    h.reply("trade_goods_info", ok("oops"));
    // Keeping this pointer also keeps the old header alive, so a new header cannot reuse its
    // address and pass for the old one.
    auto head = vc->headView;
    vc->getGoodsDetail();
    settle(1);
    EXPECT_EQ(vc->headView, head);
    h.reply("trade_goods_info", ok(listing({{"goods_title", "新标题"}})));
    vc->getGoodsDetail();
    settle(1);
    EXPECT_TRUE(h.toastShown("稍后再试"));
    EXPECT_NE(vc->headView, head);
    // The refusal leaves the two rows loaded earlier in the table.
    EXPECT_EQ(vc->tradeTable->numberOfRows(0), 2);
    EXPECT_TRUE(h.shows("新标题"));
}

TEST_F(TradeGoodsDetailVCTest, HeaderBlocksFollowStateSellerAndKind) {
    // The expected dates come from the formatter, so the table below needs no literal date text.
    const std::string verify = ToolClass::getDateFromTimestamp(1765800000, "MM-dd HH:mm");
    const std::string traded = ToolClass::getDateFromTimestamp(1765900000, "MM-dd HH:mm");
    // Each row changes one field of the base record. States 1 and 2 show the waiting text, 5 and
    // 10 the trade time, and the rest the listing time. The password is readable for the seller or
    // in state 5, and disappears when has_xh_passwd is 0. States 3 and 4 carry the checked pill,
    // and state 10 the sold one. A closed game loses its download button and nothing else in these
    // columns.
    struct Case {
        const char* name;
        Json over;
        std::string time;
        std::string password;  // "" none
        const char* pill;      // "" none
        bool download;
        bool h5;
    } cases[] = {
        {"on sale", {}, "上架：" + verify, "二级密码：购买后可查看", "信息已审核", true, false},
        {"pending", {{"goods_status", 1}}, "等待客服审核", "二级密码：购买后可查看", "", true, false},
        {"in review", {{"goods_status", 2}}, "等待客服审核", "二级密码：购买后可查看", "", true, false},
        {"ordered", {{"goods_status", 4}}, "上架：" + verify, "二级密码：购买后可查看", "信息已审核", true, false},
        {"bought", {{"goods_status", 5}}, "成交：" + traded, "二级密码：pw-8866", "", true, false},
        {"sold", {{"goods_status", 10}}, "成交：" + traded, "二级密码：购买后可查看", "已出售", true, false},
        {"refused", {{"goods_status", -1}}, "上架：" + verify, "二级密码：购买后可查看", "", true, false},
        {"taken off", {{"goods_status", -2}}, "上架：" + verify, "二级密码：购买后可查看", "", true, false},
        {"seller", {{"is_seller", 1}}, "上架：" + verify, "二级密码：pw-8866", "信息已审核", true, false},
        {"no password", {{"has_xh_passwd", 0}}, "上架：" + verify, "", "信息已审核", true, false},
        {"closed game", {{"game_is_close", 1}}, "上架：" + verify, "二级密码：购买后可查看", "信息已审核", false, false},
        {"H5", {{"game_type", 3}}, "上架：" + verify, "二级密码：购买后可查看", "信息已审核", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto vc = open(listing(c.over));
        const auto texts = trade::textsIn(vc->headView);
        EXPECT_EQ(timeText(), c.time);
        EXPECT_TRUE(trade::has(texts, "小号：小号1"));
        EXPECT_TRUE(trade::has(texts, "区服：双线1服"));
        EXPECT_TRUE(trade::has(texts, "￥128"));
        EXPECT_TRUE(trade::has(texts, "此小号已创建30天，累充1288.50元"));
        auto pass = inHead(vc, "TradeGoodsDetailVC.password");
        // An absent password label counts as an empty text, which is how the "no password" case is
        // checked.
        EXPECT_EQ(pass ? std::dynamic_pointer_cast<ui::Label>(pass)->text() : "", c.password);
        // Both pills are tested in every case, so a wrong pill fails as well as a missing one.
        EXPECT_EQ(trade::has(texts, "信息已审核"), std::string(c.pill) == "信息已审核");
        EXPECT_EQ(trade::has(texts, "已出售"), std::string(c.pill) == "已出售");
        EXPECT_EQ(inHead(vc, "TradeGoodsDetailVC.download") != nullptr, c.download);
        EXPECT_EQ(trade::has(texts, "H5游戏"), c.h5);
        // An H5 game shows its genre without the package size. The next check works because has
        // compares whole texts: "352.6M | 角色扮演" does not count as "角色扮演".
        EXPECT_EQ(trade::has(texts, "352.6M | 角色扮演"), !c.h5);
        EXPECT_EQ(trade::has(texts, "角色扮演"), c.h5);
        closeAll();
    }
}

TEST_F(TradeGoodsDetailVCTest, TextsPicturesAndRelatedHeadingTakeTheirPlaces) {
    // Pictures are as wide as the screen less 30, and all the expected heights below are derived
    // from this width.
    const double w = ui::Screen::width() - 30;
    // A picture keeps its proportions: with w at 330, 360 by 640 gives about 586.67 and 400 by 300
    // gives 247.5. A missing side falls back to w * 9 / 16, here 185.625. The height is held
    // between w / 3 and 3 * w, so 300 by 1200, which would be 4 * w, becomes 990. An empty related
    // list, or a reply that is no list, leaves out the heading.
    struct Case {
        const char* name;
        Json over;
        Json related;
        std::vector<double> heights;
        std::vector<std::string> placeholders;
        bool heading;
    } cases[] = {
        {"portrait and landscape", {}, trade::rows(100, 2), {w * 640 / 360, w * 300 / 400}, {"bt_place_vertical", "bt_place_horizon"}, true},
        {"sizes missing", {{"pic_list", Json::array({pic(0, 300), pic(400, 0), Json{{"pic_path", ""}}})}}, trade::rows(100, 1),
         {w * 9 / 16, w * 9 / 16, w * 9 / 16}, {"bt_place_vertical", "bt_place_horizon", "bt_place_vertical"}, true},
        {"sizes out of reason", {{"pic_list", Json::array({pic(1, 2147483647), pic(2147483647, 1), pic(300, 1200)})}},
         trade::rows(100, 1), {w * 3, w / 3, w * 3}, {"bt_place_vertical", "bt_place_horizon", "bt_place_vertical"}, true},
        {"no pictures, no related rows", {{"pic_list", Json::array()}}, Json::array(), {}, {}, false},
        {"related rows not a list", {{"pic_list", Json::array()}}, Json(""), {}, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        h.reply("trade_goods_list", ok(c.related, "0"));
        // moreFlag is 1 here, and the "more" control is expected together with the heading.
        auto vc = open(listing(c.over), 1);
        const auto& views = vc->imgView->subviews();
        ASSERT_EQ(views.size(), c.heights.size());
        // y follows the stack: each picture starts 20 below the end of the one before. With w at
        // 330 the second one in the first case starts at about 606.67.
        double y = 0;
        for (std::size_t i = 0; i < views.size(); ++i) {
            EXPECT_NEAR(views[i]->frame().height(), c.heights[i], 0.01);
            EXPECT_NEAR(views[i]->frame().minY(), y, 0.01);
            EXPECT_EQ(views[i]->tag(), static_cast<int>(i));
            // A view that displays no image gives an empty name, so front is not called on an
            // empty list.
            auto names = views[i]->displayedImageNames();
            EXPECT_EQ(names.empty() ? "" : names.front(), c.placeholders[i]);
            y += c.heights[i] + 20;
        }
        const double picturesEnd = vc->imgView->frame().maxY();
        EXPECT_EQ(trade::has(trade::textsIn(vc->headView), "星河战纪的相关商品"), c.heading);
        EXPECT_EQ(inHead(vc, "TradeGoodsDetailVC.more") != nullptr, c.heading);
        // The header ends 70 below the pictures when the related heading is there and 20 below
        // them when it is not.
        EXPECT_NEAR(vc->headView->frame().height(), picturesEnd + (c.heading ? 70 : 20), 0.01);
        closeAll();
    }
    // An empty description leaves no gap: the password follows the title directly.
    auto vc = open(listing({{"goods_description", ""}}));
    auto title = inHead(vc, "TradeGoodsDetailVC.title");
    auto pass = inHead(vc, "TradeGoodsDetailVC.password");
    ASSERT_TRUE(title && pass);
    EXPECT_FALSE(inHead(vc, "TradeGoodsDetailVC.description"));
    // The gap is a single 20, so the missing description takes its own spacing away with it.
    EXPECT_NEAR(pass->frame().minY(), title->frame().maxY() + 20, 0.01);
}

TEST_F(TradeGoodsDetailVCTest, APictureOpensTheBrowserThereAndRelatedRowsOpenTheirListing) {
    auto vc = open(listing());
    auto second = vc->imgView->subviews()[1];
    // The picture's position is converted to header coordinates, and the table is scrolled until
    // its top sits 100 below the table's edge. The tap needs the picture in view.
    vc->tradeTable->setContentOffset({0, second->convertRectTo(second->bounds(), vc->headView.get()).minY() - 100}, false);
    tapView(second, 1);
    auto browser = ui::Automation::first(ui::Automation::findByClass("PhotoBrowser"));
    ASSERT_TRUE(browser);
    auto b = std::dynamic_pointer_cast<ui::PhotoBrowser>(browser);
    EXPECT_EQ(b->imageCount, 2);
    // The index counts from zero, so the second picture opens at 1.
    EXPECT_EQ(b->currentImageIndex, 1);
    // The browser is closed first, so that the next tap reaches the table below it.
    b->close();
    settle(1);
    // The new reply has to be scripted before the tap, because the next detail loads as it opens.
    // Row 1 of the related list holds gid 101.
    h.reply("trade_goods_info", ok(listing({{"gid", 101}})));
    tapView(vc->tradeTable->cellForRow(ui::IndexPath::forRow(1, 0)), 1);
    auto next = std::dynamic_pointer_cast<TradeGoodsDetailVC>(h.currentVC());
    ASSERT_TRUE(next);
    EXPECT_EQ(next->gid, 101);
    EXPECT_EQ(next->moreFlag, 0);
    EXPECT_EQ(asked("trade_goods_info", "gid", sent("trade_goods_info") - 1), "101");
}

// A screenshot of absurd proportions keeps the page usable: the header stays a few screens tall and
// the screenshots after it can be scrolled to and opened.
TEST_F(TradeGoodsDetailVCTest, AbsurdScreenshotLeavesTheLaterOnesInReach) {
    // Drawn to its true proportions at a width of 330, the first picture would be about 709
    // billion points high. The limit of three times the width brings it down to 990.
    auto vc = open(listing({{"pic_list", Json::array({pic(1, 2147483647), pic(400, 300)})}}));
    EXPECT_LT(vc->headView->frame().height(), 3 * ui::Screen::height());
    auto last = vc->imgView->subviews().back();
    vc->tradeTable->setContentOffset({0, last->convertRectTo(last->bounds(), vc->headView.get()).minY() - 100}, false);
    settle(1);
    // Visibility is checked before the tap, so that a failure to scroll there is reported as such
    // and not as a browser that did not open.
    ASSERT_TRUE(ui::Automation::isVisible(*last));
    tapView(last, 1);
    auto b = std::dynamic_pointer_cast<ui::PhotoBrowser>(ui::Automation::first(ui::Automation::findByClass("PhotoBrowser")));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->currentImageIndex, 1);
    b->close();
    settle(1);
}

TEST_F(TradeGoodsDetailVCTest, DownloadOpensTheGamesDetailByKind) {
    // Kinds 1, 2 and 3 each open a detail screen of their own, and kind 4 leaves the listing on
    // top. With client_type 1 the kind no longer matters: kind 2 stays on the listing too and
    // shows the toast.
    struct Case {
        int gameType;
        int clientType;
        const char* opens;
        const char* toast;
    } cases[] = {
        {1, 0, "GameDetailVC", ""},
        {2, 0, "MobGameDetailVC", ""},
        {3, 0, "H5GameDetailVC", ""},
        {4, 0, "TradeGoodsDetailVC", ""},
        {2, 1, "TradeGoodsDetailVC", "请使用安卓设备下载"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opens);
        open(listing({{"game_type", c.gameType}, {"client_type", c.clientType}}));
        tapId("TradeGoodsDetailVC.download", 1);
        EXPECT_EQ(topClass(), c.opens);
        // An empty toast means that the case makes no statement about toasts.
        if (*c.toast) {
            EXPECT_TRUE(h.toastShown(c.toast));
        }
        closeAll();
    }
}

TEST_F(TradeGoodsDetailVCTest, TheBarFollowsStateSellerAndClosedGame) {
    // For a seller the state picks the buttons. A closed game replaces them with "下架" alone in
    // states 1, 3 and 4, while 5 and -2 keep their own. For others, 5 shows the use instructions
    // and 4 the buy button, even with the game closed. The remaining states listed here get the
    // taller bar with one wide button. The buttons are given from left to right.
    struct Case {
        int state;
        int seller;
        int closed;
        const char* text;
        std::vector<std::string> buttons;
        const char* wide;
        double height;  // without the bottom inset
    } cases[] = {
        {1, 1, 0, "待审核", {"修改", "下架"}, "", 50},
        {2, 1, 0, "审核中", {}, "", 50},
        {3, 1, 0, "出售中", {"改价", "下架"}, "", 50},
        {4, 1, 0, "交易中", {}, "", 50},
        {5, 1, 0, "已购买", {"如何使用"}, "", 50},
        {10, 1, 0, "已出售", {}, "", 50},
        {-1, 1, 0, "审核未通过", {"修改"}, "", 50},
        {-2, 1, 0, "已下架", {"修改"}, "", 50},
        {1, 1, 1, "该游戏暂不支持账号交易", {"下架"}, "", 50},
        {3, 1, 1, "该游戏暂不支持账号交易", {"下架"}, "", 50},
        {4, 1, 1, "该游戏暂不支持账号交易", {"下架"}, "", 50},
        {5, 1, 1, "已购买", {"如何使用"}, "", 50},
        {-2, 1, 1, "已下架", {"修改"}, "", 50},
        {5, 0, 0, "已购买", {"如何使用"}, "", 50},
        {4, 0, 1, "交易中", {"立即购买"}, "", 50},
        {10, 0, 0, "", {}, "角色已出售", 80},
        {3, 0, 0, "", {}, "确认购买", 80},
        {-2, 0, 1, "", {}, "确认购买", 80},
    };
    for (const auto& c : cases) {
        // The trace names state, seller and closed flag, so "4/0/1" is a closed game in state 4
        // seen by someone else.
        SCOPED_TRACE(std::to_string(c.state) + "/" + std::to_string(c.seller) + "/" + std::to_string(c.closed));
        auto vc = open(listing({{"goods_status", c.state}, {"is_seller", c.seller}, {"game_is_close", c.closed}}));
        EXPECT_EQ(stateText(), c.text);
        EXPECT_EQ(barButtons(vc), c.buttons);
        auto wide = std::dynamic_pointer_cast<ui::Button>(byId("TradeGoodsDetailVC.buy"));
        EXPECT_EQ(wide ? wide->currentTitle() : "", c.wide);
        if (wide) {
            // The wide button for a sold character is there as a label and must not take taps.
            EXPECT_EQ(wide->isEnabled(), std::string(c.wide) == "确认购买");
        }
        EXPECT_EQ(vc->downView->frame().height(), c.height + ui::Screen::bottomInset());
        // The table has to end exactly where the bar begins, for both bar heights, or its last row
        // would be covered or a gap would show.
        EXPECT_EQ(vc->tradeTable->frame().maxY(), vc->downView->frame().minY());
        if (!c.buttons.empty()) {
            // The rightmost ends 15 from the edge, its neighbour 10 before it.
            std::vector<double> ends;
            for (const auto& v : vc->downView->subviews())
                if (v->tag() >= 102 && v->tag() <= 106) ends.push_back(v->frame().maxX());
            // Sorting through reverse iterators puts the largest right edge first, so ends[0] is
            // the rightmost button.
            std::sort(ends.rbegin(), ends.rend());
            EXPECT_EQ(ends[0], ui::Screen::width() - 15);
        }
        closeAll();
    }
}

TEST_F(TradeGoodsDetailVCTest, RepricingShowsTheNewPriceAndKeepsItsIntegerPart) {
    h.reply("trade_modify_goods_price", ok(""));
    auto vc = open(listing({{"is_seller", 1}}));
    ASSERT_TRUE(h.tap("改价"));
    settle(1);
    auto popup = std::dynamic_pointer_cast<TradeModifyPriceView>(byId("TradeModifyPriceView"));
    ASSERT_TRUE(popup);
    // The popup lies on the navigation container, so it covers the whole screen and not just the
    // detail's view.
    EXPECT_EQ(popup->superview(), nav()->view());
    EXPECT_EQ(popup->priceText->text(), "128");
    // The field opens with the current price, and three backspaces clear "128". Without them the
    // new digits would join the old ones.
    ui::Automation::backspace(3);
    ui::Automation::type("300");
    ASSERT_TRUE(h.tap("确定"));
    settle(1);
    EXPECT_FALSE(byId("TradeModifyPriceView"));
    ASSERT_EQ(sent("trade_modify_goods_price"), 1u);
    EXPECT_EQ(asked("trade_modify_goods_price", "gid", 0), "57");
    EXPECT_EQ(asked("trade_modify_goods_price", "goods_price", 0), "300");
    EXPECT_EQ(vc->priceLab->text(), "￥300");
    // The model must follow the label. Otherwise a later rebuild from the model would bring back
    // 128.
    EXPECT_EQ(vc->goodsModel->goods_price, 300);
}

TEST_F(TradeGoodsDetailVCTest, TakingOffAsksFirstAndRebuildsOnlyTheBar) {
    h.reply("trade_goods_off", ok(""));
    // In state 1 the question is the alert's title. In state 3 the title is empty and the message
    // carries the numbered warnings.
    struct Case {
        int state;
        const char* title;
        bool longMessage;
    } cases[] = {{1, "确定下架商品吗？", false}, {3, "", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        auto vc = open(listing({{"goods_status", c.state}, {"is_seller", 1}}));
        auto head = vc->headView;
        ASSERT_TRUE(h.tap("下架"));
        settle(1);
        auto a = alert();
        ASSERT_TRUE(a);
        EXPECT_EQ(a->alertTitle(), c.title);
        // The two sides are compared as truth values, so the warning must be present in state 3
        // and absent in state 1.
        EXPECT_EQ(a->message().find("①下架商品后，再次提交出售需等待24小时，请慎重操作；") != std::string::npos, c.longMessage);
        ASSERT_EQ(a->actions().size(), 2u);
        EXPECT_EQ(a->actions()[0].title, "下架");
        EXPECT_EQ(a->actions()[1].title, "暂不下架");
        EXPECT_EQ(a->actions()[1].style, ui::AlertAction::Style::Cancel);
        // Requests add up over both passes, so the count is taken afresh and compared by
        // difference.
        const auto before = sent("trade_goods_off");
        // "暂不下架" does nothing.
        ASSERT_TRUE(h.tap("暂不下架"));
        settle(1);
        EXPECT_EQ(sent("trade_goods_off"), before);
        throttle();
        ASSERT_TRUE(h.tap("下架"));
        settle(1);
        ASSERT_TRUE(alert());
        // Both the bar and the alert show the text "下架" now. The last match is taken to press the
        // alert's button and not the one behind it.
        ui::Automation::tap(ui::Automation::findByText("下架").back());
        settle(1);
        EXPECT_EQ(sent("trade_goods_off"), before + 1);
        EXPECT_EQ(vc->goodsModel->goods_status, -2);
        EXPECT_EQ(stateText(), "已下架");
        EXPECT_EQ(barButtons(vc), (std::vector<std::string>{"修改"}));
        // The same header pointer proves that just the bar was rebuilt after the listing changed
        // to state -2.
        EXPECT_EQ(vc->headView, head);
        closeAll();
    }
}

TEST_F(TradeGoodsDetailVCTest, ExpiredLoginOnEitherActionSignsOutAndPrompts) {
    struct Case {
        const char* api;
        const char* button;
    } cases[] = {{"trade_modify_goods_price", "改价"}, {"trade_goods_off", "下架"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.api);
        // The refusal in each pass signs the user out, so the next one has to sign in again.
        signIn();
        h.reply(c.api, refused("登录已过期", "no_login"));
        auto vc = open(listing({{"is_seller", 1}}));
        ASSERT_TRUE(h.tap(c.button));
        settle(1);
        if (std::string(c.button) == "改价") {
            // One more digit is enough to have something to send. The refused price must not reach
            // the model, which is checked below.
            ui::Automation::type("9");
            ASSERT_TRUE(h.tap("确定"));
        } else {
            ui::Automation::tap(ui::Automation::findByText("下架").back());
        }
        settle(1);
        EXPECT_TRUE(h.toastShown("登录已过期"));
        EXPECT_FALSE(TempData::getuserdata());
        auto login = LoginVC::current();
        ASSERT_TRUE(login);
        // The login screen has no delegate to report to here, unlike the buying road, where the
        // detail is the delegate and loads again after signing in.
        EXPECT_TRUE(login->delegate.expired());
        EXPECT_EQ(vc->goodsModel->goods_status, 3);
        EXPECT_EQ(vc->goodsModel->goods_price, 128);
        closeAll();
    }
}

TEST_F(TradeGoodsDetailVCTest, BuyingRoads) {
    // "立即购买": no sign-in check, no rules overlay.
    open(listing({{"goods_status", 4}}));
    ASSERT_TRUE(h.tap("立即购买"));
    settle(1);
    auto buy = std::dynamic_pointer_cast<TradeBuyGoodsVC>(h.currentVC());
    ASSERT_TRUE(buy);
    EXPECT_EQ(buy->is_showAlert, 0);
    // The cover comes from the value set on the detail before it was pushed, not from the record's
    // pictures.
    EXPECT_EQ(buy->pic, "http://p/cover.png");
    EXPECT_EQ(buy->goodsModel->gid, 57);
    closeAll();
    // "确认购买" signed out: the login screen with the detail as its delegate; signing in reloads.
    auto vc = open(listing());
    tapId("TradeGoodsDetailVC.buy", 1);
    auto login = LoginVC::current();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->delegate.lock().get(), static_cast<LoginVCDelegate*>(vc.get()));
    // Taken after the login screen is up, so the difference below counts the reload alone.
    const auto asks = sent("trade_goods_info");
    login->back();
    settle(1);
    // The test calls the delegate method itself, in place of a real sign-in. User data is set
    // later by signIn.
    vc->loginSuccess();
    settle(1);
    EXPECT_EQ(sent("trade_goods_info"), asks + 1);
    // Signed in: the buy screen with the rules overlay.
    signIn();
    throttle();
    tapId("TradeGoodsDetailVC.buy", 1);
    buy = std::dynamic_pointer_cast<TradeBuyGoodsVC>(h.currentVC());
    ASSERT_TRUE(buy);
    EXPECT_EQ(buy->is_showAlert, 1);
    // The buy screen must have been given a callback for a finished purchase. This checks that one
    // is set without calling it.
    EXPECT_TRUE(static_cast<bool>(buy->buySuccess));
}

TEST_F(TradeGoodsDetailVCTest, StateTextsOpenRulesOrUseInstructions) {
    // In state -1 the state text opens the rules page. The same tap in state -2, further down,
    // must leave the detail on top.
    open(listing({{"goods_status", -1}, {"is_seller", 1}}));
    tapId("TradeGoodsDetailVC.state", 1);
    auto web = std::dynamic_pointer_cast<ZRVWebGameVC>(h.currentVC());
    ASSERT_TRUE(web);
    EXPECT_EQ(web->webURL, "http://www.quenzo.test/index.php/gf/trade");
    closeAll();
    open(listing({{"goods_status", -2}, {"is_seller", 1}}));
    tapId("TradeGoodsDetailVC.state", 1);
    EXPECT_EQ(topClass(), "TradeGoodsDetailVC");
    ASSERT_TRUE(h.tap("修改"));
    settle(1);
    auto sell = std::dynamic_pointer_cast<TradeSellAccountVC>(h.currentVC());
    ASSERT_TRUE(sell);
    // The sell form is opened for changing an existing listing, so it needs both the type and the
    // listing's gid.
    EXPECT_EQ(sell->type, "modify");
    EXPECT_EQ(sell->gid, 57);
    closeAll();
    open(listing({{"goods_status", 5}}));
    ASSERT_TRUE(h.tap("如何使用"));
    settle(1);
    EXPECT_EQ(topClass(), "TradeUseDescriptionVC");
    for (const char* t : {"你已成功获得角色，请按步骤登录使用", "使用自己的APP账号登录游戏", "选择“购买到”的小号",
                          "按指定的区服进入游戏", "登录角色", "1", "4"})
        EXPECT_TRUE(h.shows(t)) << t;
}

TEST_F(TradeGoodsDetailVCTest, TheSecondPasswordNeverReachesTheConsole) {
    // The related row is a full listing as well, so the password arrives in both replies and
    // either one could end up in a log line.
    h.reply("trade_goods_list", ok(Json::array({listing()}), "0"));
    open(listing({{"is_seller", 1}}));
    // Seeing the password on screen first proves that it was received. Without this the search
    // through the log could pass for lack of data.
    EXPECT_TRUE(h.shows("二级密码：pw-8866"));
    for (const auto& line : h.logs()) EXPECT_EQ(line.find("pw-8866"), std::string::npos) << line;
}
}  // namespace
