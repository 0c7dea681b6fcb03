// The trade search: the history (empty, chosen again, full, deleted), the search as the user types,
// pages and their end, a late reply of an earlier keystroke, and a choice going back to the tab.
#include <chrono>
#include <thread>

#include "TradeFixture.h"
#include "data/DBHelper.h"
#include "home/SearchCell.h"
#include "platform/ui/LoadMoreFooter.h"
#include "trade/TradeSearchVC.h"
#include "trade/TradeVC.h"

using trade::ok;

namespace {
// The id is given as a string while game_type is a number; these two kinds are what the stubbed
// gamelist_v3 replies hold.
Json game(const std::string& name, const std::string& id) {
    return Json{{"gameid", id}, {"gamename", name}, {"game_type", 1}};
}
// count is the number of rows, not the last index: games("星", 4, 16) makes 星16 to 星19 with ids
// 6016 to 6019.
Json games(const std::string& prefix, int count, int from = 1) {
    Json list = Json::array();
    for (int i = from; i < from + count; ++i) list.push_back(game(prefix + std::to_string(i), std::to_string(6000 + i)));
    return list;
}

class TradeSearchVCTest : public TradeFixture {
protected:
    // The default replies are set before any screen opens. A test that needs other search results
    // calls h.reply for the same name again, and its own handler then answers.
    void SetUp() override {
        TradeFixture::SetUp();
        h.reply("trade_goods_list", ok(trade::rows(1, 10), "a1"));
        h.reply("gamelist_v3", ok(games("星", 3)));
    }
    // Entries go in oldest first, so the last pair given is the newest. The clock moves before
    // each insert to keep the entries apart in time, since the tests rely on a newest-first order.
    void store(const std::vector<std::pair<std::string, std::string>>& entries) {
        DBHelper db;
        for (const auto& [name, id] : entries) {
            h.advance(1.1);
            db.insertSearchTradeRecord(name, id);
        }
    }
    // Reads the table through a helper of its own, so it shows what was really saved and not what
    // the screen holds. Names come in the order the query returns them.
    std::vector<std::string> stored() {
        std::vector<std::string> names;
        DBHelper db;
        auto r = db.getAllSearchTradeRecord();
        while (r.next()) names.push_back(r.stringForColumn("name"));
        return names;
    }
    // Tests that need a history call store() before this, so the entries are there when the screen
    // opens.
    std::shared_ptr<TradeSearchVC> openSearch() {
        openTab();
        throttle();
        tapId("TradeVC.filter", 1);
        auto s = std::dynamic_pointer_cast<TradeSearchVC>(h.currentVC());
        EXPECT_TRUE(s);
        tapId("TradeSearchVC.field", 0.3);  // the keyboard comes up
        return s;
    }
    // A hidden panel counts as no history, whatever buttons btnView may still hold.
    std::vector<std::string> shownHistory(const std::shared_ptr<TradeSearchVC>& s) {
        if (s->recordView->isHidden()) return {};
        return trade::textsIn(s->btnView);
    }
    std::shared_ptr<TradeVC> tab() { return std::dynamic_pointer_cast<TradeVC>(nav()->viewControllers().front()); }
    // "-" means no list request was sent and "?" one without a gameid, so a failed comparison
    // tells the two apart.
    std::string lastListGame() {
        auto r = h.requests("trade_goods_list");
        return r.empty() ? "-" : r.back().value("gameid").value_or("?");
    }
};

TEST_F(TradeSearchVCTest, AnEmptyHistoryHidesItsPanel) {
    auto s = openSearch();
    EXPECT_TRUE(s->recordView->isHidden());
    EXPECT_TRUE(s->searchTable->isHidden());
    EXPECT_EQ(s->searchText->placeholder(), "请输入游戏名");
}

TEST_F(TradeSearchVCTest, AGameChosenAgainMovesToTheFrontAndGoesBack) {
    store({{"星河战纪", "1001"}, {"剑影江湖", "1002"}, {"萌宠大冒险", "1003"}});
    auto s = openSearch();
    ASSERT_EQ(shownHistory(s), (std::vector<std::string>{"萌宠大冒险", "剑影江湖", "星河战纪"}));
    // Two a row: the third entry starts the second row.
    auto third = ui::Automation::first(ui::Automation::findByTag(102));
    ASSERT_TRUE(third);
    // The third entry has index 2; at two a row that is row 1, column 0, so it sits at the left
    // margin and below the first row.
    EXPECT_EQ(third->superview()->frame().minY(), 40);
    EXPECT_EQ(third->superview()->frame().minX(), 20);
    // The new choice must be later than the newest stored entry, or its move to the front would
    // not be certain.
    h.advance(1.1);
    ASSERT_TRUE(h.tap("星河战纪"));
    settle(1);
    EXPECT_EQ(topClass(), "TradeVC");
    // Still three names: the chosen game moved and was not added a second time.
    EXPECT_EQ(stored(), (std::vector<std::string>{"星河战纪", "萌宠大冒险", "剑影江湖"}));
    EXPECT_EQ(lastListGame(), "1001");
    EXPECT_EQ(tab()->screenLab->text(), "星河战纪");
    // One request came from opening the tab, the other from the choice.
    EXPECT_EQ(sent("trade_goods_list"), 2u);
}

TEST_F(TradeSearchVCTest, TheTwelfthChoiceDropsTheOldest) {
    std::vector<std::pair<std::string, std::string>> eleven;
    // 游戏1 with id 101 goes in first and is therefore the one to be dropped; 游戏11 with id 111 is
    // the newest.
    for (int i = 1; i <= 11; ++i) eleven.push_back({"游戏" + std::to_string(i), std::to_string(100 + i)});
    store(eleven);
    auto s = openSearch();
    EXPECT_EQ(shownHistory(s).size(), 11u);
    h.advance(1.1);
    ui::Automation::type("星");
    settle(1);
    ASSERT_FALSE(s->searchTable->isHidden());
    EXPECT_TRUE(s->recordView->isHidden());
    // Row 1 is the second result of the default reply, 星2 with id 6002.
    tapView(s->searchTable->cellForRow(ui::IndexPath::forRow(1, 0)), 1);
    const auto names = stored();
    // Eleven stored plus one chosen less the oldest leaves eleven.
    ASSERT_EQ(names.size(), 11u);
    EXPECT_EQ(names.front(), "星2");
    EXPECT_EQ(std::count(names.begin(), names.end(), "游戏1"), 0);
    EXPECT_EQ(lastListGame(), "6002");
}

TEST_F(TradeSearchVCTest, DeletingTheLastEntryHidesThePanel) {
    store({{"星河战纪", "1001"}, {"剑影江湖", "1002"}});
    auto s = openSearch();
    tapId("TradeSearchVC.delete0");
    EXPECT_EQ(shownHistory(s), (std::vector<std::string>{"星河战纪"}));
    // The remaining entry has moved up to index 0, so the same id now deletes 星河战纪.
    tapId("TradeSearchVC.delete0");
    EXPECT_TRUE(s->recordView->isHidden());
    EXPECT_TRUE(stored().empty());
    EXPECT_EQ(topClass(), "TradeSearchVC");
}

TEST_F(TradeSearchVCTest, EachKeystrokeSearchesPageOneOfFifteen) {
    store({{"星河战纪", "1001"}});
    h.reply("gamelist_v3", [](const devserver::RecordedRequest& r) {
        const std::string page = r.value("page").value_or("");
        // The state is ok but data is null: the shape used here both for a search without hits and
        // for a page past the end.
        if (r.value("kw") == "zz") return Json{{"state", "ok"}, {"msg", ""}, {"data", nullptr}};
        if (page == "1") return ok(games("星", 15));
        if (page == "2") return ok(games("星", 4, 16));
        return Json{{"state", "ok"}, {"msg", ""}, {"data", nullptr}};
    });
    auto s = openSearch();
    // A null first page keeps the panels as they were.
    ui::Automation::type("zz");
    settle(1);
    EXPECT_FALSE(s->recordView->isHidden());
    EXPECT_TRUE(s->searchTable->isHidden());
    ui::Automation::backspace(2);
    ui::Automation::type("星");
    settle(1);
    auto r = h.requests("gamelist_v3");
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(r.back().value("page"), "1");
    EXPECT_EQ(r.back().value("pagecount"), "15");
    EXPECT_EQ(s->searchAry.size(), 15u);
    auto row = std::dynamic_pointer_cast<SearchCell>(s->searchTable->cellForRow(ui::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->nameLab->text(), "星1");
    // Pulled up: the next page appends; a null page is the end.
    auto table = s->searchTable;
    // The first pull gets page 2 with 4 rows, 15 + 4 = 19; the second gets the null page 3, which
    // adds nothing and ends the list.
    for (int i = 0; i < 2; ++i) {
        table->setContentOffset({0, table->maxContentOffset().y}, false);
        h.advance(0.1);
        ui::Automation::tap(table->loadMoreFooter());
        settle(0.5);
    }
    EXPECT_EQ(s->searchAry.size(), 19u);
    EXPECT_EQ(table->loadMoreFooter()->state(), ui::RefreshState::NoMoreData);
    EXPECT_TRUE(h.shows("已展示全部结果"));
    // A new search starts again from page 1, replaces the list and loads more again.
    ui::Automation::type("海");
    settle(1);
    EXPECT_EQ(h.requests("gamelist_v3").back().value("page"), "1");
    EXPECT_EQ(s->searchAry.size(), 15u);
    EXPECT_NE(table->loadMoreFooter()->state(), ui::RefreshState::NoMoreData);
}

TEST_F(TradeSearchVCTest, OnlyTheLatestSearchesResultsShow) {
    h.reply("gamelist_v3", [](const devserver::RecordedRequest& r) {
        // The keyword is matched percent-encoded and plain, so the stub works whichever form the
        // recorded request holds.
        if (r.value("kw") == "%E6%98%9F" || r.value("kw") == "星") {
            // Real time passes here, so that the reply for 星 comes after the one for the next
            // keystroke, 星海, which is not delayed.
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            return ok(games("旧", 5));
        }
        return ok(games("新", 2));
    });
    auto s = openSearch();
    ui::Automation::type("星");
    h.advance(0.05);
    ui::Automation::type("海");
    settle(1);
    // Five rows would mean the late reply won, seven that both lists were joined.
    ASSERT_EQ(s->searchAry.size(), 2u);
    EXPECT_EQ(s->searchAry.front()->gamename, "新1");
}

TEST_F(TradeSearchVCTest, TheSearchButtonDropsTheKeyboardAndSearches) {
    auto s = openSearch();
    s->searchText->becomeFirstResponder();
    s->searchText->setText("剑");
    // Counted after setText, so that only a request caused by the button can make the difference
    // of one.
    const auto before = sent("gamelist_v3");
    tapId("TradeSearchVC.go", 1);
    EXPECT_FALSE(s->searchText->isFirstResponder());
    EXPECT_EQ(sent("gamelist_v3"), before + 1);
    EXPECT_EQ(s->gamename, "剑");
}
}  // namespace
