// The game hall against the demo catalogue (genres 10-14 play styles, 15-19 themes) and scripted
// lists: what its openers select, the request values of each choice, the kind tabs and their genre
// lists, boutique mode, paging and its end, the empty state and late replies.
#include <algorithm>
#include <chrono>
#include <thread>

#include "HallFixture.h"
#include "game/H5GameDetailVC.h"
#include "game/MobGameDetailVC.h"
#include "home/GameCell.h"
#include "home/H5GameCell.h"
#include "home/MobGameCell.h"
#include "platform/ui/LoadMoreFooter.h"
#include "platform/ui/RefreshHeader.h"

namespace hall {
namespace {

// Opens the hall with a kind, a panel flag and an optional position, drives it by taps and drags,
// and checks both sides of each step: the recorded list requests, and the tabs, genre bar and rows
// on screen. Replies come from the demo catalogue unless a test scripts them, which it does before
// the load that should receive them. since() starts the request record afresh, so a later count or
// first page belongs to the step that follows it. Paging tests rely on repeated drags with a wait
// after each, and so check which pages were asked for rather than how many drags it took.
class GameVCTest : public HallFixture {
protected:
    // Drags the list up until its footer has loaded (or at most a few times).
    void pullUp() {
        for (int i = 0; i < 3; ++i) {
            ui::Automation::drag({187, 700}, {187, 150}, 0.3);
            settle(1.5);
        }
    }
    void pullDown() {
        // Four quick drags bring the list back to its top from wherever it was; the slower one
        // after the loop then pulls from the top. An earlier drag may already refresh if the top
        // is reached sooner, so callers should check the first page asked for and not the number
        // of requests.
        for (int i = 0; i < 4; ++i) {
            ui::Automation::drag({187, 200}, {187, 750}, 0.3);
            settle(1.5);
        }
        ui::Automation::drag({187, 250}, {187, 700}, 0.6);
        settle(1.5);
    }
    // Looks the footer up anew on each call and needs the hall as the top screen; with a detail
    // screen on top there is no table to ask.
    std::shared_ptr<ui::LoadMoreFooter> footer() { return top<GameVC>()->gameTable->loadMoreFooter(); }
};

TEST_F(GameVCTest, OpenersChooseKindPanelAndPosition) {
    struct Case {
        int kind, show;
        std::optional<std::string> index;
        std::vector<std::string> lit;
        std::string type, order, kw, hasHd, genre, chosen;
        bool panel;
        std::size_t lists;  // list requests made
    };
    // Positions count from 0 along the genre bar. For kind 1 the bar holds "热门", "新游", "满V" and
    // then the ten genres 10 to 19, so "4" is genre 11, "动作", and "13" is the first position past
    // the end. For the other kinds "折扣" and "有活动" stand at 2 and 3. A valid position adds a second
    // list request; a rejected one leaves the first request alone.
    const Case cases[] = {
        {1, 0, std::nullopt, {"BT版"}, "1", "hot", "", "", "", "热门", false, 1},
        {2, 0, "2", {"折扣"}, "2", "discount", "", "", "", "折扣", false, 2},
        {3, 1, std::nullopt, {"H5"}, "3", "hot", "", "", "", "热门", true, 1},
        {0, 0, std::nullopt, {}, "0", "hot", "", "", "", "热门", false, 1},
        {1, 0, "4", {"BT版"}, "1", "", "", "", "11", "动作", false, 2},
        {1, 0, "2", {"BT版"}, "1", "", kFullV, "", "", "满V", false, 2},
        {3, 0, "3", {"H5"}, "3", "", "", "1", "", "有活动", false, 2},
        // Positions outside the list, or not a number, select nothing.
        {1, 0, "13", {"BT版"}, "1", "hot", "", "", "", "热门", false, 1},
        {2, 0, "-1", {"折扣"}, "2", "hot", "", "", "", "热门", false, 1},
        {2, 0, "2x", {"折扣"}, "2", "hot", "", "", "", "热门", false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " index " + c.index.value_or("-"));
        auto vc = open(c.kind, c.show, c.index);
        EXPECT_EQ(tabsLit(), c.lit);
        auto requests = listRequests();
        ASSERT_EQ(requests.size(), c.lists);
        // Page 1 of "热门" of the opener's kind first; a position then asks page 1 of its choice
        // (the two may reach the server in either order).
        auto hot = std::find_if(requests.begin(), requests.end(),
                                [](const auto& r) { return r.value("order") == "hot"; });
        ASSERT_NE(hot, requests.end());
        // With a single request the hall stayed on "热门", so that request is the one to check. With
        // two, the choice is the one whose order isn't "hot"; a request that carries no order at
        // all also matches, since an empty optional differs from any text.
        auto chosen = c.lists == 1 ? requests.begin()
                                   : std::find_if(requests.begin(), requests.end(),
                                                  [](const auto& r) { return r.value("order") != "hot"; });
        ASSERT_NE(chosen, requests.end());
        // Indexing the map gives "" for a key the request didn't send, so an absent parameter and
        // an empty one compare alike below.
        std::map<std::string, std::string> last;
        for (const auto& [k, v] : chosen->params) last[k] = v;
        EXPECT_EQ(last["game_type"], c.type);
        EXPECT_EQ(last["order"], c.order);
        EXPECT_EQ(last["kw"], c.kw);
        EXPECT_EQ(last["has_hd"], c.hasHd);
        EXPECT_EQ(last["genre_id"], c.genre);
        EXPECT_EQ(last["page"], "1");
        EXPECT_EQ(last["pagecount"], "10");
        EXPECT_EQ(barItems(), c.kind == 1 ? kBT : kOther);
        EXPECT_EQ(barChosen(), c.chosen);
        EXPECT_EQ(panel() != nullptr, c.panel);
        if (c.panel) {
            ui::Automation::tapAt({20, 400});  // the dimmed strip left of the panel
            settle();
            EXPECT_FALSE(panel());
        }
        EXPECT_FALSE(rowNames().empty());
    }
}

TEST_F(GameVCTest, EachChoiceSetsOneRequestValue) {
    struct Case { int kind; std::string item, order, kw, hasHd, genre; };
    const Case cases[] = {
        {1, "新游", "new", "", "", ""},      {1, "满V", "", kFullV, "", ""},
        {1, "射击", "", "", "", "14"},       {2, "折扣", "discount", "", "", ""},
        {3, "有活动", "", "", "1", ""},       {2, "三国", "", "", "", "17"},
        {3, "热门", "hot", "", "", ""},
    };
    // No case uses kind 0, so the first one opens the hall. Neighbouring cases of the same kind
    // share that screen, which also checks that a new choice clears the value set by the one
    // before: "满V" must drop the "new" left by "新游".
    int kind = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        if (c.kind != kind) {
            open(c.kind);
            kind = c.kind;
            // "热门" is already chosen when the hall opens, so another item is tapped first to make
            // the tap under test a real change.
            if (c.item == "热门") { ASSERT_TRUE(tapBar("新游")); }
        }
        // Whatever is requested during these 2.1 seconds falls before since(), so the single
        // request counted below comes from the tap alone.
        h.advance(2.1);
        since();
        ASSERT_TRUE(tapBar(c.item));
        ASSERT_EQ(listRequests().size(), 1u);  // one reload per choice
        auto last = lastList();
        EXPECT_EQ(last["order"], c.order);
        EXPECT_EQ(last["kw"], c.kw);
        EXPECT_EQ(last["has_hd"], c.hasHd);
        EXPECT_EQ(last["genre_id"], c.genre);
        EXPECT_EQ(last["game_type"], std::to_string(c.kind));
        EXPECT_EQ(barChosen(), c.item);
    }
    // "满V" finds the demo games tagged with it.
    open(1);
    ASSERT_TRUE(tapBar("满V"));
    auto vc = top<GameVC>();
    // An empty list would let the loop below pass without checking a single game.
    ASSERT_FALSE(vc->gameAry.empty());
    for (const auto& g : vc->gameAry) {
        bool tagged = false;
        for (const auto& t : g->biaoqianarr) tagged = tagged || foundation::str(t, "biaoqian") == "满V";
        EXPECT_TRUE(tagged) << g->gamename;
    }
}

TEST_F(GameVCTest, KindTabsConvertTheGenreList) {
    open(1);
    // Picks a genre first, so that the tab change has something to reset: the bar returns to "热门"
    // and genre_id is empty again.
    ASSERT_TRUE(tapBar("射击"));
    tapTab("折扣");
    EXPECT_EQ(tabsLit(), std::vector<std::string>{"折扣"});
    EXPECT_EQ(barItems(), kOther);
    EXPECT_EQ(barChosen(), "热门");
    auto last = lastList();
    EXPECT_EQ(last["game_type"], "2");
    EXPECT_EQ(last["order"], "hot");
    EXPECT_EQ(last["genre_id"], "");
    tapTab("H5");
    EXPECT_EQ(barItems(), kOther);
    EXPECT_EQ(lastList()["game_type"], "3");
    tapTab("BT版");
    EXPECT_EQ(barItems(), kBT);
    EXPECT_EQ(lastList()["game_type"], "1");

    // Without server genres, and with a genre reply that is not a list or holds no dictionary: the
    // pseudo-genres alone. A list of three entries is left as it is by the kind tabs (only a longer
    // one is converted); the discount kind's four become the three of "BT版" and stay three.
    const std::vector<std::string> three{"热门", "新游", "满V"};
    // Tries an empty list, a text, null and a list whose entries are a text, a number and null.
    // None of them yields a genre, so the bar must end up the same for all four.
    for (Json data : {Json::array(), Json("oops"), Json(), Json::array({"动作", 5, nullptr})}) {
        SCOPED_TRACE(data.dump());
        h.reply("genre_list", Json{{"state", "ok"}, {"msg", ""}, {"data", data}});
        open(1);
        EXPECT_EQ(barItems(), three);
        tapTab("折扣");
        EXPECT_EQ(barItems(), three);
        EXPECT_EQ(lastList()["game_type"], "2");
        // Leaves "热门" before the next tab, so the bar is also checked after a choice other than
        // the default.
        ASSERT_TRUE(tapBar("满V"));
        tapTab("H5");
        EXPECT_EQ(barItems(), three);
        tapTab("BT版");
        EXPECT_EQ(barItems(), three);
        open(2);
        EXPECT_EQ(barItems(), (std::vector<std::string>{"热门", "新游", "折扣", "有活动"}));
        tapTab("BT版");
        EXPECT_EQ(barItems(), three);
        tapTab("折扣");
        EXPECT_EQ(barItems(), three);
    }
}

TEST_F(GameVCTest, BoutiqueModeAndBackThroughThePanel) {
    // Only page 1 holds games, ten of kind 2; any later page answers with an empty text.
    h.reply("boutique_gamelist", [](const devserver::RecordedRequest& r) {
        if (r.value("page") == "1") return ok(games("精品", 10, 2));
        return ok("");  // not a list: the end
    });
    open(1);
    tapTab("精品");
    EXPECT_EQ(tabsLit(), std::vector<std::string>{"精品"});
    EXPECT_EQ(barItems(), std::vector<std::string>{"全部"});
    auto jp = h.requests("boutique_gamelist");
    ASSERT_EQ(jp.size(), 1u);
    EXPECT_EQ(jp.back().value("page"), "1");
    EXPECT_EQ(jp.back().value("pagecount"), "10");
    EXPECT_EQ(rowNames().front(), "精品1");
    pullUp();
    // pullUp() drags three times, yet only page 2 was added: the text in its data ended the list,
    // and the remaining drags asked nothing.
    EXPECT_EQ(h.requests("boutique_gamelist").size(), 2u);
    EXPECT_EQ(footer()->state(), ui::RefreshState::NoMoreData);

    // A choice in the panel leaves boutique mode: its kind's tab, the genre list, the normal list.
    since();
    ui::Automation::tap(top<GameVC>()->classifyBtn);
    settle();
    ASSERT_TRUE(panel());
    ASSERT_TRUE(tapPanel("射击"));
    EXPECT_FALSE(panel());
    // The hall was opened with kind 1 and boutique mode didn't change that, so the choice in the
    // panel lights "BT版" again and asks for game_type 1.
    EXPECT_EQ(tabsLit(), std::vector<std::string>{"BT版"});
    EXPECT_EQ(barItems(), kBT);
    EXPECT_EQ(barChosen(), "射击");
    auto last = lastList();
    EXPECT_EQ(last["genre_id"], "14");
    EXPECT_EQ(last["game_type"], "1");
    // rfind with position 0 returns 0 only if the name starts with "精品", so any other result shows
    // that the boutique rows were replaced.
    EXPECT_NE(rowNames().front().rfind("精品", 0), 0u);

    // A refused boutique page: its message, the rows stay.
    h.reply("boutique_gamelist", Json{{"state", "error"}, {"msg", "精品暂未开放"}, {"data", ""}});
    auto before = rowNames();
    tapTab("精品");
    EXPECT_TRUE(h.toastShown("精品暂未开放"));
    EXPECT_EQ(rowNames(), before);
}

TEST_F(GameVCTest, ListEndsOnNullAndAPullDownOpensItAgain) {
    // Three kinds of page: a full one, an empty list, and null from page 3 on. Only null ends the
    // paging, so the empty page 2 must still be followed by a request for page 3.
    h.reply("gamelist_v3", [](const devserver::RecordedRequest& r) {
        const std::string page = r.value("page").value_or("");
        if (page == "1") return ok(games("第", 10));
        if (page == "2") return ok(Json::array());  // an empty list ends nothing
        return ok(nullptr);
    });
    open(1);
    pullUp();
    // Reads the record again at each call, so after since() it lists only the newer pages.
    auto pages = [&] {
        std::vector<std::string> out;
        for (const auto& r : listRequests()) out.push_back(r.value("page").value_or(""));
        return out;
    };
    EXPECT_EQ(pages(), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(footer()->state(), ui::RefreshState::NoMoreData);
    pullUp();
    EXPECT_EQ(pages().size(), 3u);  // nothing more is asked
    // Clears the record first, so the page at the front is the one the refresh asked for.
    since();
    pullDown();
    ASSERT_FALSE(pages().empty());
    EXPECT_EQ(pages().front(), "1");
    EXPECT_NE(footer()->state(), ui::RefreshState::NoMoreData);
    since();
    pullUp();
    ASSERT_FALSE(pages().empty());
    // The refresh also restarted the page count: the next page is 2, not the 4 that would follow
    // the earlier run.
    EXPECT_EQ(pages().front(), "2");
}

TEST_F(GameVCTest, FailedPagesShowTheEmptyStateUntilItsTap) {
    for (int line = 1; line <= 5; ++line) h.server().setFault(line, {devserver::Fault::Kind::NotJson, 0});
    open(1);
    EXPECT_TRUE(h.logged("error "));
    auto vc = top<GameVC>();
    auto picture = ui::Automation::first(ui::Automation::findByIdentifier("PagedList.retry"));
    ASSERT_TRUE(picture);
    EXPECT_TRUE(vc->gameTable->isHidden());
    EXPECT_DOUBLE_EQ(picture->frame().origin.y, 150);
    // Comes to 135.5; the 375.0 keeps the division in floating point, where whole numbers would
    // give 135.
    EXPECT_DOUBLE_EQ(picture->frame().size.height, 375.0 * 271 / 750);
    // The faults must be gone before the tap, because the tap itself loads the list again.
    h.server().clearFaults();
    ui::Automation::tap(picture);
    settle();
    EXPECT_FALSE(vc->gameTable->isHidden());
    EXPECT_TRUE(ui::Automation::findByIdentifier("PagedList.retry").empty());
    EXPECT_FALSE(rowNames().empty());

}

TEST_F(GameVCTest, ALateReplyOfAnEarlierChoiceIsDropped) {
    // Only the "new" order is held back, by 400 ms, and the two replies use different names, so
    // the first row tells which of them filled the list.
    h.reply("gamelist_v3", [](const devserver::RecordedRequest& r) {
        if (r.value("order") == "new") {
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            return ok(games("旧", 10));
        }
        return ok(games("新", 10));
    });
    open(1);
    auto b = bar();
    ASSERT_TRUE(b);
    ui::Automation::tap(b->btnLists[1]);  // "新游": its reply comes late
    // Just 0.05 seconds pass between the taps, far less than the 400 ms delay, so the second
    // choice is made while the first reply is still pending.
    h.advance(0.05);
    ui::Automation::tap(b->btnLists[2]);  // "满V"
    // One second outlasts the delay, so the late reply has had time to arrive before the rows are
    // checked; if it were accepted, the first row would be "旧1".
    settle(1);
    EXPECT_EQ(barChosen(), "满V");
    ASSERT_FALSE(rowNames().empty());
    EXPECT_EQ(rowNames().front(), "新1");
}

TEST_F(GameVCTest, RowsFollowTheirKindAndOnlyKnownKindsOpen) {
    // One game of each kind from 1 to 4, with ids equal to the kinds. Kind 4 is drawn with the H5
    // cell like kind 3, but a tap on it must leave the hall on top.
    Json list = Json::array({game("甲", 1, "1"), game("乙", 2, "2"), game("丙", 3, "3"), game("丁", 4, "4")});
    h.reply("gamelist_v3", ok(list));
    open(0);
    auto vc = top<GameVC>();
    EXPECT_TRUE(std::dynamic_pointer_cast<GameCell>(vc->gameTable->cellForRow({0, 0})));
    EXPECT_TRUE(std::dynamic_pointer_cast<MobGameCell>(vc->gameTable->cellForRow({0, 1})));
    EXPECT_TRUE(std::dynamic_pointer_cast<H5GameCell>(vc->gameTable->cellForRow({0, 2})));
    EXPECT_TRUE(std::dynamic_pointer_cast<H5GameCell>(vc->gameTable->cellForRow({0, 3})));
    EXPECT_EQ(vc->gameTable->cellForRow({0, 0})->reuseIdentifier(), "gameCell");
    EXPECT_EQ(vc->gameTable->cellForRow({0, 1})->reuseIdentifier(), "CPSGameCell");
    ui::Automation::tap(ui::Automation::first(ui::Automation::findByText("丁")));
    settle();
    EXPECT_EQ(top<GameVC>(), vc);
    ui::Automation::tap(ui::Automation::first(ui::Automation::findByText("乙")));
    settle();
    auto detail = top<MobGameDetailVC>();
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->gameid, "2");
}

TEST_F(GameVCTest, BackToTopAndTheStatusBar) {
    open(1);
    auto vc = top<GameVC>();
    EXPECT_TRUE(vc->upBtn->isHidden());
    ui::Automation::drag({187, 700}, {187, 300}, 0.3);
    settle(2);
    // Stops here if the drag didn't scroll past 150 points, since the checks on the button mean
    // nothing near the top.
    ASSERT_GT(vc->gameTable->contentOffset().y, 150);
    EXPECT_FALSE(vc->upBtn->isHidden());
    EXPECT_DOUBLE_EQ(vc->upBtn->alpha(), 1);
    ui::Automation::tap(vc->upBtn);
    settle(1);
    EXPECT_DOUBLE_EQ(vc->gameTable->contentOffset().y, 0);
    EXPECT_TRUE(vc->upBtn->isHidden());
    // The button has just brought the list to offset 0, so it is scrolled away again to give the
    // status bar tap something to do.
    ui::Automation::drag({187, 700}, {187, 300}, 0.3);
    settle(2);
    ui::Automation::tapStatusBar();
    settle(1);
    EXPECT_DOUBLE_EQ(vc->gameTable->contentOffset().y, 0);
}

}  // namespace
}  // namespace hall
