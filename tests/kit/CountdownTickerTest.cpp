// The countdown ticker of a list on a small host screen in the launched app, against the dev
// server: the time texts, resets by list replies, time in the background, one expiry per record,
// records that come expired, reused rows, and stopping with the screen.
#include <gtest/gtest.h>

#include "kit/CountdownTicker.h"
#include "net/TradeApi.h"
#include "platform/ui/Application.h"
#include "platform/ui/Automation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "shell/BaseVC.h"
#include "shell/ToolClass.h"
#include "support/AppHarness.h"

using test::AppHarness;
using ui::Automation;

namespace {

TEST(CountdownTickerText, Formats) {
    struct Case {
        int seconds;
        const char* daysOrClock;
        const char* secondsOrMinutes;
    };
    for (const auto& c : std::vector<Case>{{259200, "还剩3天", "（还剩4320:0）"},
                                           {259199, "还剩2天", "（还剩4319:59）"},
                                           {172800, "还剩2天", "（还剩2880:0）"},
                                           {172799, "47:59:59", "（还剩2879:59）"},
                                           {303, "00:05:03", "（还剩5:3）"},
                                           {61, "00:01:01", "（还剩1:1）"},
                                           {60, "00:01:00", "（还剩1:0）"},
                                           {59, "00:00:59", "（还剩59秒）"},
                                           {1, "00:00:01", "（还剩1秒）"}}) {
        EXPECT_EQ(CountdownTicker::daysOrClock(c.seconds), c.daysOrClock) << c.seconds;
        EXPECT_EQ(CountdownTicker::secondsOrMinutes(c.seconds), c.secondsOrMinutes) << c.seconds;
    }
}

Json goods(int gid, int countDown) {
    return Json{{"gid", gid}, {"count_down", countDown}, {"goods_title", "号" + std::to_string(gid)}};
}
Json ok(Json data) { return Json{{"state", "ok"}, {"data", std::move(data)}, {"msg", "0"}}; }

// Records with their time left; a record that runs out reloads the list.
class TickerHostVC : public BaseVC, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    void viewDidLoad() override {
        BaseVC::viewDidLoad();
        table = ui::TableView::create({0, navHeight, ui::Screen::width(), ui::Screen::height() - navHeight});
        table->setRowHeight(100);
        table->setDataSource(std::dynamic_pointer_cast<ui::TableViewDataSource>(shared_from_this()));
        table->setDelegate(std::dynamic_pointer_cast<ui::TableViewDelegate>(shared_from_this()));
        view()->addSubview(table);
        ticker = CountdownTicker::create();
        ticker->start();
        load();
    }
    void viewDidDisappear(bool animated) override {
        BaseVC::viewDidDisappear(animated);
        ticker->stop();
    }
    void load() {
        std::weak_ptr<TickerHostVC> weak = self<TickerHostVC>();
        TradeApi::getTradeGoodsList("user_all", "", "", 0, "0", 1, 10,
                                    [weak](const Json& reply) {
                                        auto s = weak.lock();
                                        if (!s) return;
                                        s->records = reply.value("data", Json::array());
                                        s->ticker->reset();
                                        s->table->reloadData();
                                    },
                                    {});
    }
    int numberOfRows(ui::TableView&, int) override { return static_cast<int>(records.size()); }
    ui::TableViewCellPtr cellForRow(ui::TableView& tv, ui::IndexPath p) override {
        auto cell = tv.dequeueReusableCell("row");
        if (!cell) cell = ui::TableViewCell::create("row");
        const Json& r = records[p.row];
        cell->textLabel()->setText(r.value("goods_title", ""));
        std::weak_ptr<ui::TableViewCell> weakCell = cell;
        std::weak_ptr<TickerHostVC> weak = self<TickerHostVC>();
        ticker->bind(
            cell, std::to_string(r.value("gid", 0)), r.value("count_down", 0),
            [weakCell](int left) {
                if (auto c = weakCell.lock()) {
                    c->detailTextLabel()->setText(left > 0 ? CountdownTicker::secondsOrMinutes(left) : "");
                    c->detailTextLabel()->setHidden(left <= 0);
                    c->setNeedsLayout();
                }
            },
            [weak] {
                if (auto s = weak.lock()) s->load();
            });
        return cell;
    }

    std::shared_ptr<ui::TableView> table;
    std::shared_ptr<CountdownTicker> ticker;
    Json records = Json::array();
};

class CountdownTickerTest : public ::testing::Test {
protected:
    void SetUp() override { h.launchPastSplash(); }
    std::shared_ptr<TickerHostVC> open() {
        auto vc = std::make_shared<TickerHostVC>();
        ToolClass::pushVC(vc);
        h.idle();
        return vc;
    }
    size_t loads() { return h.requests("trade_goods_list").size(); }
    AppHarness h;
};

TEST_F(CountdownTickerTest, RowsCountDownAndOneExpiryReloads) {
    h.reply("trade_goods_list", ok(Json::array({goods(1, 5), goods(2, 125), goods(3, 0)})));
    auto vc = open();
    EXPECT_TRUE(h.shows("（还剩5秒）"));
    EXPECT_TRUE(h.shows("（还剩2:5）"));
    EXPECT_EQ(loads(), 1u);  // the record that came expired reloads nothing
    h.advance(1);
    EXPECT_TRUE(h.shows("（还剩4秒）"));
    EXPECT_TRUE(h.shows("（还剩2:4）"));
    h.advance(3.5);
    EXPECT_TRUE(h.shows("（还剩1秒）"));
    EXPECT_EQ(loads(), 1u);

    // The server still sends the first record with no time left, and the second anew: one reload,
    // and no more after it.
    h.reply("trade_goods_list", ok(Json::array({goods(1, 0), goods(2, 100), goods(3, 0)})));
    h.advance(0.5);
    EXPECT_EQ(loads(), 2u);
    EXPECT_TRUE(h.shows("（还剩1:40）"));
    EXPECT_FALSE(h.shows("（还剩1秒）"));
    h.advance(30);
    EXPECT_EQ(loads(), 2u);
    EXPECT_TRUE(h.shows("（还剩1:10）"));
}

TEST_F(CountdownTickerTest, ResetFollowsTheReplyAndOlderRowsStaySilent) {
    h.reply("trade_goods_list", ok(Json::array({goods(1, 50)})));
    auto vc = open();
    h.advance(10.3);
    EXPECT_TRUE(h.shows("（还剩40秒）"));
    // A reply between ticks: its values count from the reply, and the ticks follow it.
    h.reply("trade_goods_list", ok(Json::array({goods(1, 30)})));
    vc->load();
    h.idle();
    EXPECT_TRUE(h.shows("（还剩30秒）"));
    h.advance(0.9);
    EXPECT_TRUE(h.shows("（还剩30秒）"));
    h.advance(0.1);
    EXPECT_TRUE(h.shows("（还剩29秒）"));
    EXPECT_EQ(vc->ticker->elapsed(), 1);

    // A reset with the rows not yet bound again: they keep what they showed, no expiry.
    vc->ticker->reset();
    h.advance(40);
    EXPECT_TRUE(h.shows("（还剩29秒）"));
    EXPECT_EQ(loads(), 2u);
}

TEST_F(CountdownTickerTest, TimeInTheBackgroundCounts) {
    h.reply("trade_goods_list", ok(Json::array({goods(1, 600)})));
    auto vc = open();
    ui::Application::shared().enterBackground();
    h.advance(125);
    ui::Application::shared().enterForeground();
    h.idle();
    EXPECT_TRUE(h.shows("（还剩7:55）"));
    EXPECT_EQ(vc->ticker->elapsed(), 125);
}

TEST_F(CountdownTickerTest, ReusedRowsShowTheirOwnRecord) {
    Json list = Json::array({goods(0, 3)});
    for (int i = 1; i < 40; ++i) list.push_back(goods(i, 1000 + i));
    h.reply("trade_goods_list", ok(list));
    auto vc = open();
    EXPECT_TRUE(h.shows("（还剩3秒）"));
    // Scrolled to the end: the first row's cell now shows another record.
    vc->table->scrollToRow({0, 39}, ui::TableView::ScrollPosition::Bottom, false);
    h.advance(1);
    EXPECT_TRUE(h.shows("（还剩17:18）"));  // 1039 - 1
    EXPECT_FALSE(h.shows("（还剩2秒）"));
    // The first record runs out out of view: it still reloads the list, once.
    h.advance(3);
    EXPECT_EQ(loads(), 2u);
    h.advance(5);
    EXPECT_EQ(loads(), 2u);
}

TEST_F(CountdownTickerTest, StopsWithTheScreenAndKeepsNothingAlive) {
    h.reply("trade_goods_list", ok(Json::array({goods(1, 3)})));
    std::weak_ptr<TickerHostVC> weak = open();
    std::weak_ptr<CountdownTicker> ticker = weak.lock()->ticker;
    ToolClass::getCurViewController()->navigationController()->pop(false);
    h.advance(10);
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(ticker.expired());
    EXPECT_EQ(loads(), 1u);
}

}  // namespace
