// The goods list of one game inside a host screen: its pages and their ends, the anchor it keeps,
// the hand-over of the drag, and a tapped row handed to the host.
#include "TradeFixture.h"
#include "platform/ui/LoadMoreFooter.h"
#include "shell/StandIns.h"
#include "support/Flick.h"
#include "support/PlainScreen.h"
#include "trade/TradeCell.h"
#include "trade/TradeTableView.h"

using trade::ok;
using trade::refused;
using trade::rows;

namespace {
class Host : public TradeTableViewDelegate {
public:
    std::vector<std::shared_ptr<GoodsModel>> opened;
    void tradeTableView_toDetail(std::shared_ptr<GoodsModel> goods) override { opened.push_back(std::move(goods)); }
};

class TradeTableViewTest : public TradeFixture {
protected:
    void SetUp() override {
        TradeFixture::SetUp();
        auto screen = push(std::make_shared<test::PlainScreen>("游戏"));
        list = TradeTableView::create({0, 88, ui::Screen::width(), 600});
        list->setDelegate(host);
        screen->view()->addSubview(list);
    }
    // What the host does when its trade tab opens with an empty list.
    void open(const std::string& gameid = "1001") {
        list->setGameid(gameid);
        list->tableRefresh();
        settle(1);
    }
    bool footerShown() {
        auto f = list->tradeTable->loadMoreFooter();
        return f && !f->isHidden();
    }
    void pullUp() {
        auto t = list->tradeTable;
        ASSERT_TRUE(footerShown());
        list->setVcCanScroll(true);  // the host's tabs are pinned: the list scrolls
        t->setContentOffset({0, t->maxContentOffset().y}, false);
        h.advance(0.1);
        ui::Automation::tap(t->loadMoreFooter());
        settle(0.5);
    }
    std::string footer() {
        const auto& f = list->tradeTable->tableFooterView();
        if (!f) return "none";
        return f == list->footView1 ? "empty" : f == list->footView2 ? "end" : "other";
    }
    std::shared_ptr<Host> host = std::make_shared<Host>();
    std::shared_ptr<TradeTableView> list;
};

// A short page ends the list: flicks past its end ask the page after the first once, then nothing,
// and the app settles.
TEST_F(TradeTableViewTest, FlicksPastTheEndAskNothingAfterAShortPage) {
    h.reply("trade_goods_list", [](const devserver::RecordedRequest& r) {
        return r.value("page").value_or("") == "1" ? ok(rows(1, 10), "t1") : ok(Json::array(), "t2");
    });
    open();
    list->setVcCanScroll(true);  // the host's tabs are pinned: the list scrolls
    for (int i = 0; i < 5; ++i) test::flickPastTheEnd(*list->tradeTable);
    h.idle();
    std::vector<std::string> pages;
    for (const auto& r : h.requests("trade_goods_list")) pages.push_back(r.value("page").value_or("-"));
    EXPECT_EQ(pages, (std::vector<std::string>{"1", "2"}));
    EXPECT_FALSE(footerShown());
    EXPECT_EQ(list->tradeTable->numberOfRows(0), 10);
}

TEST_F(TradeTableViewTest, PagesEndAfterAShortPageWithTheRightFooter) {
    struct Case {
        const char* name;
        std::vector<Json> pages;  // replies in order; more than one means pulls up
        int rows;
        const char* footerView;
        bool loadMoreShown;
        std::uint32_t ground;
    } cases[] = {
        {"ten rows", {ok(rows(1, 10), "t1")}, 10, "none", true, 0},
        {"nine rows", {ok(rows(1, 9), "t1")}, 9, "end", false, 0xF2F2F2},
        {"empty list", {ok(Json::array(), "t1")}, 0, "end", false, 0xF2F2F2},
        {"no list on page 1", {ok("")}, 0, "empty", false, 0xFFFFFF},
        {"no list on page 2", {ok(rows(1, 10), "t1"), ok("")}, 10, "end", false, 0xF2F2F2},
        {"empty page 2", {ok(rows(1, 10), "t1"), ok(Json::array(), "t2")}, 10, "end", false, 0xF2F2F2},
        {"full page 2", {ok(rows(1, 10), "t1"), ok(rows(11, 10), "t2")}, 20, "none", true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const std::size_t before = h.requests("trade_goods_list").size();
        auto replies = std::make_shared<std::vector<Json>>(c.pages);
        auto next = std::make_shared<std::size_t>(0);
        h.reply("trade_goods_list", [replies, next](const devserver::RecordedRequest&) {
            return (*replies)[std::min(*next, replies->size() - 1)];
        });
        open();
        for (std::size_t i = 1; i < c.pages.size(); ++i) {
            *next = i;
            pullUp();
        }
        EXPECT_EQ(list->goodsAry.size(), static_cast<std::size_t>(c.rows));
        EXPECT_EQ(list->tradeTable->numberOfRows(0), c.rows);
        EXPECT_EQ(footer(), c.footerView);
        EXPECT_EQ(footerShown(), c.loadMoreShown);
        if (c.ground) {
            EXPECT_EQ(list->tradeTable->backgroundColor(), ui::Color::fromHex(c.ground));
        }
        if (std::string(c.footerView) == "end") {
            EXPECT_TRUE(trade::has(trade::textsIn(list->footView2), "我是有底线的"));
        }
        // Every page asked for the game's listings on sale, ten at a time.
        auto asked = h.requests("trade_goods_list");
        asked.erase(asked.begin(), asked.begin() + static_cast<std::ptrdiff_t>(before));
        ASSERT_EQ(asked.size(), c.pages.size());
        for (std::size_t i = 0; i < asked.size(); ++i) {
            EXPECT_EQ(asked[i].value("scene"), "normal");
            EXPECT_EQ(asked[i].value("gameid"), "1001");
            EXPECT_EQ(asked[i].value("orderby"), "");
            EXPECT_EQ(asked[i].value("rm_gid"), "0");
            EXPECT_EQ(asked[i].value("pagecount"), "10");
            EXPECT_EQ(asked[i].value("page"), std::to_string(i + 1));
            EXPECT_EQ(asked[i].value("r_time"), i == 0 ? "0" : "t" + std::to_string(i));
        }
        nav()->popToRoot(false);
        settle();
    }
}

TEST_F(TradeTableViewTest, ARefreshKeepsTheAnchorAndARefusalKeepsTheRows) {
    h.reply("trade_goods_list", ok(rows(1, 10), "a1"));
    open();
    h.reply("trade_goods_list", refused("服务器繁忙"));
    list->tableRefresh();
    settle(1);
    EXPECT_EQ(asked("trade_goods_list", "page", 1), "1");
    EXPECT_EQ(asked("trade_goods_list", "r_time", 1), "a1");
    EXPECT_TRUE(h.toastShown("服务器繁忙"));
    EXPECT_EQ(list->goodsAry.size(), 10u);
}

TEST_F(TradeTableViewTest, TheListGivesTheDragBackAtItsTop) {
    h.reply("trade_goods_list", ok(rows(1, 10), "a1"));
    open();
    auto table = list->tradeTable;
    struct Step {
        bool canScroll;  // set by the host before
        double offset;   // the list scrolled to
        double after;    // where it stays
        bool leaveTop;
        bool canScrollAfter;
    } steps[] = {
        {false, 40, 0, true, false},   // locked: back to the top, the host takes over
        {true, 40, 40, false, true},   // handed in: the list scrolls
        {true, 0, 0, true, false},     // back at its top: handed out again
        {true, -20, 0, true, false},   // pulled past its top
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.offset);
        list->setVcCanScroll(s.canScroll);
        if (s.canScroll) table->setContentOffset({0, 10}, false);
        h.clearPosted();
        table->setContentOffset({0, s.offset}, false);
        EXPECT_EQ(table->contentOffset().y, s.after);
        EXPECT_EQ(!h.posted("leaveTop").empty(), s.leaveTop);
        EXPECT_EQ(list->vcCanScroll, s.canScrollAfter);
    }
    // The host locking it again puts it back to the top.
    list->setVcCanScroll(true);
    table->setContentOffset({0, 50}, false);
    list->setVcCanScroll(false);
    EXPECT_EQ(table->contentOffset().y, 0);
}

TEST_F(TradeTableViewTest, ATappedRowGoesToTheHostWithoutThePassword) {
    Json list0 = rows(1, 3);
    list0[1]["xh_passwd"] = "secret1";
    list0[1]["goods_status"] = 10;
    h.reply("trade_goods_list", ok(list0, "a1"));
    open();
    auto cell = std::dynamic_pointer_cast<TradeCell>(list->tradeTable->cellForRow(ui::IndexPath::forRow(1, 0)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->timeLab->text().rfind("成交时间：", 0), 0u);
    tapView(cell);
    ASSERT_EQ(host->opened.size(), 1u);
    EXPECT_EQ(host->opened[0]->gid, 2);
    EXPECT_EQ(host->opened[0]->xh_passwd, "");
}
}  // namespace
