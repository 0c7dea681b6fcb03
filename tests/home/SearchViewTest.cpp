// The game search overlay over the hall: a search per keystroke, what the history stores and when,
// its deferred and immediate deletions, the sizes of both lists, the end of the results, choosing a
// result, text that needs encoding, late replies, and the result rows' kind tags.
#include <chrono>
#include <cmath>
#include <thread>

#include "HallFixture.h"
#include "data/DBHelper.h"
#include "game/GameDetailVC.h"
#include "game/H5GameDetailVC.h"
#include "home/SearchCell.h"
#include "home/SearchRecordCell.h"
#include "home/SearchView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/LoadMoreFooter.h"
#include "platform/ui/Screen.h"
#include "platform/foundation/MainLoop.h"
#include "platform/ui/TextField.h"

namespace hall {
namespace {

// Reads the history straight from the database through its own DBHelper, so it shows what was
// really saved, whatever the overlay's historyAry holds. The tests rely on the query's order: the
// newest word comes first.
std::vector<std::string> stored() {
    DBHelper db;
    std::vector<std::string> out;
    auto rows = db.getAllSearchRecord();
    while (rows.next()) out.push_back(rows.stringForColumn("name"));
    return out;
}

// Undoes percent-encoding byte by byte, so a Chinese character comes back from three escapes:
// "%E6%98%9F" becomes the three UTF-8 bytes of "星". A "+" is left alone, and an escape whose
// digits are not hex makes std::stoi throw.
std::string decoded(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Two characters must follow the "%". For "%41" at i = 0 the check is 2 < 3 and it decodes
        // to "A"; a cut-off "%4" at the end is copied unchanged.
        if (s[i] == '%' && i + 2 < s.size()) {
            out.push_back(static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16)));
            // Skips the two digits; the loop's own step moves past the "%".
            i += 2;
        } else {
            out.push_back(s[i]);
        }
    }
    return out;
}

// Opens and closes the overlay over the hall as a user would, by taps. The constructors are
// inherited so that a subclass can run the same helpers on another device profile.
class SearchViewTest : public HallFixture {
protected:
    using HallFixture::HallFixture;
    // Each test starts with an empty history. Tests that need words insert them before opening the
    // overlay, because the list is read once per opening.
    void SetUp() override {
        HallFixture::SetUp();
        DBHelper().deleteAllSearchRecord();
    }
    // Opens the hall on kind 1 only if no GameVC is on top, so it can be called again within a
    // test. Returns null when no overlay is found, so callers have to check before using it.
    std::shared_ptr<SearchView> openSearch() {
        if (!top<GameVC>()) open(1);
        ui::Automation::tap(ui::Automation::first(ui::Automation::findByIdentifier("GameVC.search")));
        h.advance(0.2);
        h.advance(0.3);  // the dim layer, then the card
        settle();
        auto all = ui::Automation::findByIdentifier("SearchView");
        return all.empty() ? nullptr : std::dynamic_pointer_cast<SearchView>(all.front());
    }
    // Waits out the closing animation and checks that the overlay has left its superview. Row
    // deletions reach the database with the close, so their effect on stored() can be checked only
    // after this.
    void close(const std::shared_ptr<SearchView>& s) {
        ui::Automation::tap(ui::Automation::first(ui::Automation::findByIdentifier("SearchView.back")));
        settle(0.6);
        EXPECT_FALSE(s->superview());
    }
    std::vector<devserver::RecordedRequest> searches() {
        std::vector<devserver::RecordedRequest> out;
        for (const auto& r : listRequests()) {
            // The page size of 15 is what marks a list request as the overlay's search here;
            // requests with another size are left out.
            if (r.value("pagecount") == "15") out.push_back(r);
        }
        return out;
    }
    // The words the history list shows, top to bottom.
    static std::vector<std::string> shownHistory(const std::shared_ptr<SearchView>& s) {
        // Reads the words from the cells, not from historyAry, so it tests what is displayed. A
        // row without a SearchRecordCell is skipped, which can make the result shorter than the
        // row count.
        std::vector<std::string> out;
        if (!s->historyTable) return out;
        for (int row = 0; row < s->historyTable->numberOfRows(0); ++row) {
            auto cell = std::dynamic_pointer_cast<SearchRecordCell>(s->historyTable->cellForRow({0, row}));
            if (cell) out.push_back(cell->nameLab->text());
        }
        return out;
    }
    void go() {
        ui::Automation::tap(ui::Automation::first(ui::Automation::findByIdentifier("SearchView.go")));
        settle();
    }
};

TEST_F(SearchViewTest, EveryKeystrokeSearchesAndOnlyTheSearchKeyStores) {
    auto s = openSearch();
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->searchText->isFirstResponder());
    EXPECT_FALSE(s->historyTable);  // no history yet: only the top bar
    EXPECT_DOUBLE_EQ(s->backView->frame().height(), 44);
    since();
    ui::Automation::type("星");
    settle();
    ui::Automation::type("河");
    settle();
    auto asked = searches();
    ASSERT_EQ(asked.size(), 2u);
    // These are the three UTF-8 bytes of "星", encoded once; a second encoding would turn each "%"
    // into "%25".
    EXPECT_EQ(asked[0].value("kw"), "%E6%98%9F");
    // The second request carries the whole text of the field, not just the character added.
    EXPECT_EQ(decoded(asked[1].value("kw").value_or("")), "星河");
    for (const auto& r : asked) {
        EXPECT_EQ(r.value("page"), "1");
        EXPECT_FALSE(r.value("game_type"));  // the server decides the kinds searched
    }
    EXPECT_TRUE(stored().empty());  // typing stores nothing
    ASSERT_FALSE(s->searchAry.empty());
    EXPECT_FALSE(s->searchTable->isHidden());
    // The search key stores the word and drops the keyboard; "搜索" does the same.
    ui::Automation::pressReturn();
    settle();
    EXPECT_EQ(stored(), std::vector<std::string>{"星河"});
    EXPECT_FALSE(s->searchText->isFirstResponder());
    // An empty field searches with an empty word and stores nothing.
    s->searchText->becomeFirstResponder();
    // Two characters are removed, not bytes: "星河" is six bytes long in UTF-8.
    ui::Automation::backspace(2);
    settle();
    // Starts counting afresh, so requests caused by the deletions are not mixed with the one from
    // the button.
    since();
    go();
    ASSERT_EQ(searches().size(), 1u);
    EXPECT_EQ(searches()[0].value("kw"), "");
    EXPECT_EQ(stored(), std::vector<std::string>{"星河"});
}

TEST_F(SearchViewTest, HistoryIsReadOnceAndDeletionsWaitForTheClose) {
    {
        DBHelper db;
        for (const char* w : {"一", "二", "三"}) {
            // Saved times have a resolution of one second, so stepping 1.1 s gives each word its
            // own time and a clear order.
            h.advance(1.1);
            db.insertSearchRecord(w);
        }
    }
    auto s = openSearch();
    ASSERT_TRUE(s->historyTable);
    EXPECT_EQ(s->historyAry, (std::vector<std::string>{"三", "二", "一"}));
    // Three rows of 50 plus a fixed 75 make 225; the card below adds the 44 of the top bar and
    // reaches 269.
    EXPECT_DOUBLE_EQ(s->historyTable->frame().height(), 3 * 50 + 75);
    EXPECT_DOUBLE_EQ(s->backView->frame().height(), 3 * 50 + 75 + 44);
    // A row's delete waits for the close.
    auto cell = std::dynamic_pointer_cast<SearchRecordCell>(s->historyTable->cellForRow({0, 1}));
    ASSERT_TRUE(cell);
    ui::Automation::tap(cell->deleteBtn);
    h.advance(0.3);
    EXPECT_EQ(s->historyAry, (std::vector<std::string>{"三", "一"}));
    EXPECT_DOUBLE_EQ(s->historyTable->frame().height(), 2 * 50 + 75);
    // "二" has left the list on screen but is still in the database.
    EXPECT_EQ(stored().size(), 3u);
    // A history row searches its word and stores it again (the newest).
    since();
    // With "二" gone, row 1 is now "一", the oldest word, so its move to the front of the database
    // is visible.
    ui::Automation::tap(s->historyTable->cellForRow({0, 1}));
    settle();
    EXPECT_EQ(s->searchText->text(), "一");
    ASSERT_EQ(searches().size(), 1u);
    EXPECT_EQ(decoded(searches()[0].value("kw").value_or("")), "一");
    EXPECT_EQ(stored().front(), "一");
    EXPECT_EQ(s->historyAry, (std::vector<std::string>{"三", "一"}));  // read once per opening
    close(s);
    // "二" went with the close, and "一" leads because tapping its row stored it anew.
    EXPECT_EQ(stored(), (std::vector<std::string>{"一", "三"}));

    // "清除搜索历史" at once; the card keeps its height.
    s = openSearch();
    ASSERT_TRUE(s->historyTable);
    const double card = s->backView->frame().height();
    ASSERT_TRUE(h.tap("清除搜索历史"));
    settle();
    EXPECT_TRUE(stored().empty());
    EXPECT_FALSE(s->historyTable);
    EXPECT_DOUBLE_EQ(s->backView->frame().height(), card);
    close(s);
}

TEST_F(SearchViewTest, ResultsAreSizedPagedAndEnded) {
    // Answers by word. Anything not named here, including prefixes such as "f" and "fe", gets a
    // full first page of 15, so a prefix's reply left on screen would show as 15 rows instead of
    // 3.
    h.reply("gamelist_v3", [](const devserver::RecordedRequest& r) {
        const std::string kw = r.value("kw").value_or("");
        const std::string page = r.value("page").value_or("");
        if (kw == "none") return ok(nullptr);
        if (kw == "few") return ok(games("少", 3));
        // The data is a string where a list is expected.
        if (kw == "text") return Json{{"state", "error"}, {"msg", "x"}, {"data", "oops"}};
        if (page == "1") return ok(games("多", 15));
        return ok(nullptr);
    });
    auto s = openSearch();
    const double H = ui::Screen::height();
    ui::Automation::type("few");  // "f", "fe", "few": only the last one shows
    settle();
    EXPECT_EQ(s->searchAry.size(), 3u);
    // 3 rows of 50; the card adds the 44 of the bar and comes to 194.
    EXPECT_DOUBLE_EQ(s->searchTable->frame().height(), 150);
    EXPECT_DOUBLE_EQ(s->backView->frame().height(), 194);
    ui::Automation::backspace(3);
    ui::Automation::type("many");
    settle();
    EXPECT_EQ(s->searchAry.size(), 15u);
    // 15 rows would need 750, so on a screen lower than 834 the limit of height less 84 applies.
    EXPECT_DOUBLE_EQ(s->searchTable->frame().height(), std::min(750.0, H - 84));
    // A later page's null ends the results.
    for (int i = 0; i < 3; ++i) {
        // Each drag moves the list up by as much as 500. Reaching the end asks for page 2, which
        // this server answers with null.
        ui::Automation::drag({187, 650}, {187, 150}, 0.3);
        settle(1.5);
    }
    EXPECT_EQ(s->searchTable->loadMoreFooter()->state(), ui::RefreshState::NoMoreData);
    EXPECT_TRUE(h.shows("已展示全部结果"));
    EXPECT_FALSE(s->searchText->isFirstResponder());  // scrolling the results drops the keyboard
    // A first page without a list (null, or not a list at all) hides the results.
    for (const char* word : {"none", "text"}) {
        // The field is emptied first so that the new word is typed from its first letter. Its
        // prefixes still answer with 15 games, and only the complete word has no list.
        s->searchText->setText("");
        s->searchText->becomeFirstResponder();
        ui::Automation::type(word);
        settle();
        EXPECT_TRUE(s->searchTable->isHidden()) << word;
        EXPECT_TRUE(s->searchAry.empty()) << word;
    }
}

TEST_F(SearchViewTest, ChoosingAResultStoresItsNameAndOpensItsKind) {
    Json list = Json::array({game("星河战纪", 1, "6001"), game("异界试玩", 4, "9001")});
    h.reply("gamelist_v3", ok(list));
    // Choosing a result closes the overlay, so each row needs an opening of its own.
    for (int row : {0, 1}) {
        auto s = openSearch();
        // The typed word differs from both games' names, so the history shows which of the two was
        // stored.
        ui::Automation::type("x");
        settle();
        ui::Automation::tap(s->searchTable->cellForRow({0, row}));
        settle(0.8);
        EXPECT_FALSE(s->superview());  // the overlay closed itself
        if (row == 0) {
            auto d = top<GameDetailVC>();
            ASSERT_TRUE(d);
            EXPECT_EQ(d->gameid, "6001");
            EXPECT_EQ(stored().front(), "星河战纪");  // the game's name, not the typed word
        } else {
            auto d = top<H5GameDetailVC>();  // a kind the hall's rows do not open
            ASSERT_TRUE(d);
            EXPECT_EQ(d->gameid, "9001");
            EXPECT_EQ(stored().front(), "异界试玩");
        }
        // Returns to the hall, where the next openSearch expects to find the search button.
        nav()->pop(false);
        settle();
    }
}

TEST_F(SearchViewTest, TextIsSentEncodedAndStoredAsTyped) {
    std::string long200;
    for (int i = 0; i < 200; ++i) long200 += static_cast<char>('a' + i % 26);
    // The three words cover characters with a meaning in a request, a four-byte emoji between
    // Chinese characters, and a length of 200.
    for (const std::string& word : {std::string("a&b=c%d"), std::string("王者😀荣耀"), long200}) {
        SCOPED_TRACE(word.substr(0, 20));
        auto s = openSearch();
        since();
        s->searchText->setText(word);
        go();
        ASSERT_FALSE(searches().empty());
        const std::string sent = searches().back().value("kw").value_or("");
        // A bare "&" or "=" could be read as the end of the value or as a new field, so they have
        // to travel as %26 and %3D.
        EXPECT_EQ(sent.find_first_of("&="), std::string::npos);
        EXPECT_EQ(decoded(sent), word);
        EXPECT_EQ(stored().front(), word);
        close(s);
    }
}

TEST_F(SearchViewTest, OnlyTheCurrentWordsResultsShow) {
    h.reply("gamelist_v3", [](const devserver::RecordedRequest& r) {
        if (r.value("kw") == "a") {
            // Holds the reply for "a" back so that the one for "ab" can overtake it.
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            return ok(games("旧", 5));
        }
        return ok(games("新", 2));
    });
    auto s = openSearch();
    ui::Automation::type("a");
    // Lets the search for "a" start before the next key changes the word.
    h.advance(0.05);
    ui::Automation::type("b");
    settle(1);
    // Two games belong to "ab"; the five of "a" must not replace them.
    ASSERT_EQ(s->searchAry.size(), 2u);
    EXPECT_EQ(s->searchAry.front()->gamename, "新1");
}

// A deferred deletion is tied to a word that may be stored again before the close. The fresh entry
// has to win, while the other pending deletion still takes place.
TEST_F(SearchViewTest, AWordSearchedAgainAfterItsRowWasDeletedSurvivesTheClose) {
    {
        DBHelper db;
        for (const char* w : {"甲", "乙"}) {
            h.advance(1.1);
            db.insertSearchRecord(w);
        }
    }
    h.reply("gamelist_v3", ok(Json::array({game("甲之战", 1, "6001")})));
    auto s = openSearch();
    ASSERT_EQ(shownHistory(s), (std::vector<std::string>{"乙", "甲"}));
    // Both rows deleted, then one word searched again with the search key.
    for (int i = 0; i < 2; ++i) {
        // Row 0 both times: once "乙" is removed, "甲" moves up into its place.
        auto cell = std::dynamic_pointer_cast<SearchRecordCell>(s->historyTable->cellForRow({0, 0}));
        ASSERT_TRUE(cell);
        ui::Automation::tap(cell->deleteBtn);
        h.advance(0.3);
    }
    ui::Automation::tap(s->searchText);
    ui::Automation::type("乙");
    ui::Automation::pressReturn();
    settle();
    close(s);
    EXPECT_EQ(stored(), std::vector<std::string>{"乙"});  // "甲" went, the fresh "乙" stayed
}

TEST_F(SearchViewTest, OpensAndClosesOnTheLoopsClock) {
    DBHelper().insertSearchRecord("旧词");
    // Opens the hall and taps the search by hand, because openSearch would run through the
    // animation that is measured here.
    open(1);
    ui::Automation::tap(ui::Automation::first(ui::Automation::findByIdentifier("GameVC.search")));
    // The dim layer fades in first; the card waits at scale 0.
    h.advance(0.075);
    auto found = ui::Automation::findByIdentifier("SearchView");
    ASSERT_FALSE(found.empty());
    auto s = std::dynamic_pointer_cast<SearchView>(found.front());
    // The horizontal scale as drawn at this moment of the animation, not the final value already
    // set on the view.
    auto scaleOf = [](const std::shared_ptr<ui::View>& v) { return v->presentationTransform().a; };
    EXPECT_GT(s->blackView->presentationAlpha(), 0);
    EXPECT_LT(s->blackView->presentationAlpha(), 1);
    EXPECT_DOUBLE_EQ(s->backView->presentationAlpha(), 0);
    EXPECT_DOUBLE_EQ(scaleOf(s->backView), 0);
    // Then the card grows out of its top-right corner while it fades in.
    h.advance(0.175);
    // 0.25 s after the tap the dim layer is complete and the card is still growing.
    EXPECT_DOUBLE_EQ(s->blackView->presentationAlpha(), 1);
    EXPECT_GT(scaleOf(s->backView), 0);
    EXPECT_LT(scaleOf(s->backView), 1);
    const ui::Rect growing = ui::Automation::visibleRect(*s->backView);
    // The right edge stays 10 from the side of the 375-wide screen and the top stays at 44 while
    // the scale changes, which places the fixed point in that corner.
    EXPECT_NEAR(growing.maxX(), 375 - 10, 0.5);
    EXPECT_NEAR(growing.minY(), 44, 0.5);
    EXPECT_FALSE(s->searchText->isFirstResponder());
    EXPECT_FALSE(s->historyTable);
    // Grown: the field takes the focus and the history is read.
    h.advance(0.15);
    EXPECT_DOUBLE_EQ(scaleOf(s->backView), 1);
    EXPECT_DOUBLE_EQ(s->backView->presentationAlpha(), 1);
    EXPECT_TRUE(s->searchText->isFirstResponder());
    EXPECT_EQ(shownHistory(s), std::vector<std::string>{"旧词"});

    // Closing: the bar and lists fade while the card shrinks, then the dim layer goes, then the overlay.
    ui::Automation::tap(ui::Automation::first(ui::Automation::findByIdentifier("SearchView.back")));
    // The focus is given up at the tap itself, before the clock moves.
    EXPECT_FALSE(s->searchText->isFirstResponder());
    h.advance(0.1);
    EXPECT_GT(scaleOf(s->backView), 0);
    EXPECT_LT(scaleOf(s->backView), 1);
    EXPECT_GT(s->navView->presentationAlpha(), 0);
    EXPECT_LT(s->navView->presentationAlpha(), 1);
    EXPECT_DOUBLE_EQ(s->blackView->presentationAlpha(), 1);
    h.advance(0.2);
    // 0.3 s after the tap the card has shrunk away, but the overlay must stay attached until the
    // dim layer has faded; 0.15 s later it is gone.
    EXPECT_DOUBLE_EQ(scaleOf(s->backView), 0);
    EXPECT_DOUBLE_EQ(s->historyTable->presentationAlpha(), 0);
    EXPECT_LT(s->blackView->presentationAlpha(), 1);
    EXPECT_TRUE(s->superview());
    h.advance(0.15);
    EXPECT_FALSE(s->superview());
}

TEST_F(SearchViewTest, AWordSearchedAgainInTheSameSecondTopsTheHistory) {
    auto s = openSearch();
    ASSERT_TRUE(s);
    // At the start of a whole second, so every word below carries the same one.
    const double wall = foundation::MainLoop::main().wallTime();
    // Moves just past the next whole second: at 12.30 it advances 0.71 to 13.01, leaving almost a
    // full second for the four words.
    h.advance(1.0 - (wall - std::floor(wall)) + 0.01);
    for (const char* word : {"甲", "乙", "丙", "甲"}) {
        ui::Automation::tap(s->searchText);
        s->searchText->setText("");
        ui::Automation::type(word);
        ui::Automation::pressReturn();
        // Only lets pending work finish; a timed wait here could carry the later words into the
        // next second.
        h.idle();
    }
    {
        DBHelper db;
        auto rows = db.getAllSearchRecord();
        std::vector<std::string> seconds;
        while (rows.next()) seconds.push_back(rows.stringForColumn("dateTime"));
        // Four searches leave three rows, since the second "甲" replaces the first instead of
        // adding a duplicate.
        ASSERT_EQ(seconds.size(), 3u);
        // Checks the premise of the test: with different times, the order below would say nothing
        // about ties. The rows come newest first, so equal ends mean the middle one has the same
        // second too.
        ASSERT_EQ(seconds[0], seconds[2]);  // one second for all
    }
    close(s);
    s = openSearch();
    // "甲" was searched first and last, and the last time decides its place.
    EXPECT_EQ(shownHistory(s), (std::vector<std::string>{"甲", "丙", "乙"}));
}

class SearchViewOn667Test : public SearchViewTest {
protected:
    // This profile fixes the screen height at 667, so the expected sizes can be written as plain
    // numbers.
    SearchViewOn667Test() : SearchViewTest(ui::DeviceProfile::byName("375x667")) {}
};

TEST_F(SearchViewOn667Test, ListsStopAtTheScreenHeightLessEightyFour) {
    {
        DBHelper db;
        // Eleven is the smallest count that passes the limit: ten rows need 575, still below 583.
        for (int i = 1; i <= 11; ++i) {
            h.advance(1.1);
            db.insertSearchRecord("词" + std::to_string(i));
        }
    }
    h.reply("gamelist_v3", ok(games("多", 15)));
    auto s = openSearch();
    ASSERT_TRUE(s);
    // The rows alone take 550 of the 583, so all eleven have a cell to read.
    ASSERT_EQ(shownHistory(s).size(), 11u);
    // 11 x 50 + 75 = 625 would pass the limit: 667 - 84.
    EXPECT_DOUBLE_EQ(ui::Automation::visibleRect(*s->historyTable).height(), 583);
    // 627 in total, which fits the screen even with the card starting at 44 minus the bar's share,
    // as the bottom edge is checked below.
    EXPECT_DOUBLE_EQ(ui::Automation::visibleRect(*s->backView).height(), 583 + 44);
    ui::Automation::type("多");
    settle();
    ASSERT_EQ(s->searchAry.size(), 15u);
    EXPECT_DOUBLE_EQ(ui::Automation::visibleRect(*s->searchTable).height(), 583);
    EXPECT_DOUBLE_EQ(ui::Automation::visibleRect(*s->backView).height(), 583 + 44);
    EXPECT_LE(ui::Automation::visibleRect(*s->backView).maxY(), 667);
    // The list scrolls to its last row.
    ui::Automation::drag({187, 500}, {187, 100}, 0.3);
    settle(1.5);
    EXPECT_TRUE(h.shows("多15"));
}

// Calls the cell's static functions on a bare GameModel, so neither the app nor a server is
// needed.
TEST(SearchCellTest, KindTagsAndTips) {
    struct Case { int type; int recycle; const char* discount; const char* hide; const char* kind; std::uint32_t colour; const char* tip; };
    // A recycle value above 0 wins over the discount: kind 2 with 50 and "4.5" shows "可回收" and is
    // named "手机游戏". Without it, "4.5" gives "折扣手游" and "4.5折"; hiding the label removes the tip
    // but keeps the name. "10", "0.5" and an empty discount count as none. Kind 3 keeps its name
    // in both cases and changes only its tip.
    const Case cases[] = {
        {1, 0, "4.5", "0", "BT手游", 0xFFAA1C, ""},
        {2, 50, "4.5", "0", "手机游戏", 0xFF7C7C, "可回收"},
        {2, 0, "4.5", "0", "折扣手游", 0xFF7C7C, "4.5折"},
        {2, 0, "4.5", "1", "折扣手游", 0xFF7C7C, ""},
        {2, 0, "10", "0", "手机游戏", 0xFF7C7C, ""},
        {2, 0, "0.5", "0", "手机游戏", 0xFF7C7C, ""},
        {2, 0, "", "0", "手机游戏", 0xFF7C7C, ""},
        {3, 0, "6", "0", "H5游戏", 0x8FCC52, "6折"},
        {3, 7, "6", "0", "H5游戏", 0x8FCC52, "可回收"},
    };
    for (const auto& c : cases) {
        GameModel g;
        g.game_type = c.type;
        g.recycle_discount = c.recycle;
        g.discount = c.discount;
        g.hide_discount_label = c.hide;
        SCOPED_TRACE(std::to_string(c.type) + " " + c.discount);
        EXPECT_EQ(SearchCell::kindText(g), c.kind);
        EXPECT_EQ(SearchCell::kindColour(g), c.colour);
        EXPECT_EQ(SearchCell::tipText(g), c.tip);
    }
}

}  // namespace
}  // namespace hall
