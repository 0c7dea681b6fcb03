// The trade records: the row's look per state as one table, its countdown and reuse, the list's
// replies and paging, the balance per first page, the tabs and the withdrawal panel, and the row
// actions, also after the list was reloaded under them.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "TradeFixture.h"
#include "points/OrderVC.h"
#include "platform/render/Renderer.h"
#include "shell/StandIns.h"
#include "shell/ToolClass.h"
#include "shell/ZRVWebGameVC.h"
#include "trade/TradeGoodsDetailVC.h"
#include "trade/TradeModifyPriceView.h"
#include "trade/TradeRecordCell.h"
#include "trade/TradeRecordVC.h"
#include "trade/TradeUseDescriptionVC.h"
#include "trade/TradeWithdrawVC.h"

using trade::ok;
using trade::refused;

namespace {
// Builds one listing as the server sends it: by default the user's own, of an open game, priced
// 100, with no time left. The entries of "over" are written last, so they replace defaults of the
// same key. The password is filled in so that a test can see it wiped.
Json record(int gid, int state, Json over = Json::object()) {
    Json d{{"gid", gid},           {"goods_status", state}, {"show_time", 1765800000}, {"gameid", "1001"},
           {"gamename", "星河战纪"}, {"game_is_close", 0},    {"is_seller", 1},          {"count_down", 0},
           {"goods_title", "号" + std::to_string(gid)},       {"goods_price", 100},      {"goods_pic", "http://p/" + std::to_string(gid)},
           {"fail_reason", ""},    {"xh_passwd", "secret-pw"}};
    for (auto& [k, v] : over.items()) d[k] = v;
    return d;
}
// Takes any Json value, since the tests send the balance both as a number, 25.5, and as a string,
// "120".
Json balance(Json b) { return ok(Json{{"balance", std::move(b)}}); }

// What a row shows.
struct Shown {
    std::string text;
    std::vector<std::pair<std::string, int>> buttons;  // title and tag, left to right
};
// Reads the state text from the attributed string when there is one and from the plain text
// otherwise. Hidden buttons are skipped, so what a reused cell merely keeps hidden does not count
// as shown.
Shown shown(const TradeRecordCell& c) {
    Shown s;
    s.text = c.stateLab->attributedText() ? c.stateLab->attributedText()->text() : c.stateLab->text();
    // The left edge comes first in the tuple, so sorting puts the buttons in the order seen on
    // screen, whatever order the subviews were added in. Title and tag merely settle ties.
    std::vector<std::tuple<double, std::string, int>> found;
    for (const auto& v : c.contentView()->subviews()) {
        auto b = std::dynamic_pointer_cast<ui::Button>(v);
        if (b && !b->isHidden() && b->tag() >= 101 && b->tag() <= 107) found.emplace_back(b->frame().minX(), b->currentTitle(), b->tag());
    }
    std::sort(found.begin(), found.end());
    for (auto& [x, t, tag] : found) s.buttons.emplace_back(t, tag);
    return s;
}

class TradeRecordVCTest : public TradeFixture {
protected:
    // The replies are in place before the tab opens and the user signs in. The balance of 25.5 is
    // the figure the label checks below rely on.
    void SetUp() override {
        TradeFixture::SetUp();
        h.reply("trade_goods_list", ok(Json::array()));
        h.reply("user_ptb_balance", balance(25.5));
        openTab();
        signIn();
    }
    // Opens the records from the trade tab's entry, as a person does.
    std::shared_ptr<TradeRecordVC> open(Json list) {
        // The reply has to be set before the tap, because the screen asks for its first page as it
        // opens. A test that needs another list later goes through reload().
        h.reply("trade_goods_list", ok(std::move(list)));
        tapId("TradeVC.entry2", 1);
        auto vc = std::dynamic_pointer_cast<TradeRecordVC>(h.currentVC());
        // A non-fatal check, since the fatal ASSERT macros cannot be used in a function that
        // returns a value. On a wrong screen the caller receives null.
        EXPECT_TRUE(vc);
        return vc;
    }
    // Asks for page 1 of the tab in view, as the screen itself does, and waits until the reply has
    // been worked in. Rows and cells fetched before the call may be out of date afterwards.
    void reload(const std::shared_ptr<TradeRecordVC>& vc, Json reply) {
        h.reply("trade_goods_list", std::move(reply));
        vc->getRecordList();
        settle(0.2);
    }
    // Finds the cell by its model and not by its position: it must hold the very object at
    // recordAry[i]. The result is null when the index is past the end, the row is scrolled out of
    // view or no visible cell has taken that model yet.
    static std::shared_ptr<TradeRecordCell> row(const std::shared_ptr<TradeRecordVC>& vc, int i) {
        for (const auto& c : vc->recordTable->visibleCells()) {
            auto cell = std::dynamic_pointer_cast<TradeRecordCell>(c);
            if (cell && cell->goodsModel && i < static_cast<int>(vc->recordAry.size()) &&
                cell->goodsModel == vc->recordAry[i])
                return cell;
        }
        return nullptr;
    }
    // Looks among the shown buttons of that row, so null means either that the row has no visible
    // cell or that the button is hidden in its present state.
    std::shared_ptr<ui::Button> button(const std::shared_ptr<TradeRecordVC>& vc, int i, int tag) {
        auto c = row(vc, i);
        if (!c) return nullptr;
        for (const auto& v : c->contentView()->subviews())
            if (v->tag() == tag && !v->isHidden()) return std::dynamic_pointer_cast<ui::Button>(v);
        return nullptr;
    }
    // The row is looked up afresh on each call, so the index counts in the list as it stands now.
    // A failed ASSERT leaves this helper but not the test that called it.
    void tapButton(const std::shared_ptr<TradeRecordVC>& vc, int i, int tag) {
        auto b = button(vc, i, tag);
        ASSERT_TRUE(b) << "row " << i << " tag " << tag;
        tapView(b, 0.5);
    }
    // Taps the alert's action of that title (the rows under it have buttons of the same titles).
    void tapAlert(const std::string& title) {
        // Without an open alert the helper stops at once. The search below goes by the identifier
        // of alert actions, which keeps a row's own "下架" or "删除" button from being hit.
        ASSERT_TRUE(alert());
        for (const auto& v : ui::Automation::findByIdentifier("alertAction")) {
            auto b = std::dynamic_pointer_cast<ui::Button>(v);
            if (!b || b->currentTitle() != title) continue;
            tapView(b, 0.5);
            return;
        }
        FAIL() << title;
    }
    // Writes a picture of the screen when QUENZO_SNAP_DIR is set and does nothing otherwise, so an
    // ordinary run leaves no files behind.
    static void snap(const std::string& name) {
        if (const char* dir = std::getenv("QUENZO_SNAP_DIR"))
            render::Renderer::writeScreenPng(std::filesystem::path(dir) / (name + ".png"), 2);
    }
};

TEST_F(TradeRecordVCTest, RowLooksFollowStateClosedGameAndSeller) {
    // Formatted by the same helper the app has, so the expected text does not hang on the time
    // zone of the machine that runs the test.
    const std::string time = ToolClass::getDateFromTimestamp(1765800000, "（MM-dd HH:mm）");
    const std::string closed = "该游戏暂不支持账号交易";
    const double W = ui::Screen::width();
    using B = std::vector<std::pair<std::string, int>>;
    // The notice of a closed game replaces the state text for a seller in states 1 to 4 and leaves
    // "下架" as the sole button. A buyer's order and the states 5, 10, -1 and -2 look the same
    // whether the game is closed or not.
    struct Case {
        const char* name;
        int state;
        int close;
        int seller;
        std::string text;
        std::uint32_t first;  // colour of the first character
        std::uint32_t last;   // colour of the last character
        B buttons;
        double height;
    } cases[] = {
        {"pending", 1, 0, 1, "待审核", 0x666666, 0x666666, {{"修改", 103}, {"下架", 105}}, 153},
        {"pending, closed", 1, 1, 1, closed, 0xFF0000, 0xFF0000, {{"下架", 105}}, 153},
        {"in review", 2, 0, 1, "审核中", 0x999999, 0x999999, {}, 153},
        {"in review, closed", 2, 1, 1, closed, 0xFF0000, 0xFF0000, {{"下架", 105}}, 153},
        {"on sale", 3, 0, 1, "出售中", 0x666666, 0x666666, {{"改价", 104}, {"下架", 105}}, 153},
        {"on sale, closed", 3, 1, 1, closed, 0xFF0000, 0xFF0000, {{"下架", 105}}, 153},
        {"ordered, seller", 4, 0, 1, "交易中（还剩15:0）", 0x009BF8, 0x999999, {}, 153},
        {"ordered, seller, closed", 4, 1, 1, closed, 0xFF0000, 0xFF0000, {{"下架", 105}}, 153},
        {"ordered, buyer", 4, 0, 0, "交易中（还剩15:0）", 0x009BF8, 0x999999, {{"立即付款", 106}, {"删除", 107}}, 153},
        {"ordered, buyer, closed", 4, 1, 0, "交易中（还剩15:0）", 0x009BF8, 0x999999, {{"立即付款", 106}, {"删除", 107}}, 153},
        {"bought, closed", 5, 1, 0, "已购买    " + time, 0xFF0000, 0x999999, {{"如何使用", 102}, {"删除", 101}}, 153},
        {"sold, closed", 10, 1, 1, "已出售" + time, 0xFF0000, 0xFF0000, {{"删除", 101}}, 153},
        {"taken off, closed", -2, 1, 1, "已下架", 0x999999, 0x999999, {{"修改", 103}, {"删除", 101}}, 153},
        {"refused, closed", -1, 1, 1, "审核未通过", 0xFF0000, 0xFF0000, {{"修改", 103}, {"删除", 101}}, 175},
        {"unknown", 7, 0, 1, "", 0x666666, 0x666666, {}, 153},
    };
    // One screen serves all cases, so anything a row keeps from the state before it would show up
    // in the next case.
    auto vc = open(Json::array());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // 900 seconds make the 15:0 of the ordered rows. The refusal reason is sent with every
        // state, so a hidden reason label is the work of the state and not of an empty text.
        reload(vc, ok(Json::array({record(40, c.state, {{"game_is_close", c.close}, {"is_seller", c.seller},
                                                        {"count_down", 900}, {"fail_reason", "截图不清晰"}})})));
        auto cell = row(vc, 0);
        ASSERT_TRUE(cell);
        const Shown s = shown(*cell);
        EXPECT_EQ(s.text, c.text);
        EXPECT_EQ(s.buttons, c.buttons);
        // A refused row is 22 taller than the others, 175 against 153, to make room for the reason
        // line.
        EXPECT_DOUBLE_EQ(vc->recordTable->rectForRow({0, 0}).height(), c.height);
        // State 7 has an empty text. Without the length check the index of its last character
        // would be -1.
        if (auto a = cell->stateLab->attributedText(); a && a->length() > 0) {
            EXPECT_EQ(a->attributesAt(0).color, ui::Color::fromHex(c.first));
            // First and last character differ in colour where the text has two parts: "交易中" is
            // blue and the time left behind it grey.
            EXPECT_EQ(a->attributesAt(a->length() - 1).color, ui::Color::fromHex(c.last));
            // The underline marks the refused state as a text to tap; RowsOpenTheirScreens checks
            // that it opens a web page there and nothing in state 2.
            EXPECT_EQ(a->attributesAt(0).underline, c.state == -1);
        }
        EXPECT_EQ(cell->reasonLab->isHidden(), c.state != -1);
        if (c.state == -1) {
            EXPECT_EQ(cell->reasonLab->text(), "截图不清晰");
            // With a reason the panel begins right under it. Otherwise it keeps a gap of 10 to the
            // state text.
            EXPECT_DOUBLE_EQ(cell->backView->frame().minY(), cell->reasonLab->frame().maxY());
        } else {
            EXPECT_DOUBLE_EQ(cell->backView->frame().minY(), cell->stateLab->frame().maxY() + 10);
        }
        // Right buttons end 15 from the edge; left ones beside them.
        for (const auto& [title, tag] : c.buttons) {
            auto b = button(vc, 0, tag);
            const bool right = tag == 101 || tag == 105 || tag == 107;
            const bool wide = tag == 102 || tag == 106;
            // A right button starts at W - 60 and is 45 wide, so it ends at W - 15. Both kinds of
            // left button end at W - 65, from W - 110 with a width of 45 or from W - 140 with 75,
            // which leaves 5 between the two.
            EXPECT_DOUBLE_EQ(b->frame().minX(), W - (right ? 60 : wide ? 140 : 110)) << title;
            EXPECT_DOUBLE_EQ(b->frame().width(), wide ? 75 : 45) << title;
        }
        EXPECT_TRUE(h.shows("号40"));
        EXPECT_TRUE(h.shows("星河战纪"));
        EXPECT_TRUE(h.shows("￥100"));
    }
    // Rows never keep the second password.
    EXPECT_EQ(vc->recordAry[0]->xh_passwd, "");
    snap("trade-record-row");
}

TEST_F(TradeRecordVCTest, CountdownTextsAndExpiryReloadOnce) {
    // Below a minute the seconds stand alone; from 60 on the text is minutes and seconds without
    // padding, so 303 gives 5:3 and not 5:03.
    struct Case {
        int seconds;
        const char* text;
    } cases[] = {{59, "（还剩59秒）"}, {60, "（还剩1:0）"}, {303, "（还剩5:3）"}, {0, "（还剩0秒）"}};
    for (const auto& c : cases) EXPECT_EQ(TradeRecordCell::timeFormatted(c.seconds), c.text) << c.seconds;

    // A buyer's order with 303 s left, beside a closed game's seller row that keeps its notice.
    auto vc = open(Json::array({record(1, 4, {{"is_seller", 0}, {"count_down", 304}}),
                                record(2, 4, {{"game_is_close", 1}, {"count_down", 100}})}));
    const auto lists = sent("trade_goods_list");
    // The list said 304 seconds. Opening the screen takes one second, so one tick is already gone.
    EXPECT_EQ(shown(*row(vc, 0)).text, "交易中（还剩5:3）");
    // 303 less 243 leaves 60, the last value written with minutes. One more second moves the text
    // to the form with seconds alone.
    h.advance(243);
    EXPECT_EQ(shown(*row(vc, 0)).text, "交易中（还剩1:0）");
    h.advance(1);
    EXPECT_EQ(shown(*row(vc, 0)).text, "交易中（还剩59秒）");
    EXPECT_EQ(shown(*row(vc, 1)).text, "该游戏暂不支持账号交易");
    EXPECT_TRUE(vc->ticker()->isRunning());
    // The closed game's row began with 100 seconds, which ran out long ago. It shows the notice
    // instead of a countdown, and its end must not fetch the list.
    EXPECT_EQ(sent("trade_goods_list"), lists);
    // Run out: the word alone, and page 1 of the tab once.
    h.reply("trade_goods_list", ok(Json::array({record(1, 4, {{"is_seller", 0}, {"count_down", 0}})})));
    // The remaining 59 seconds bring the order to zero. The reply set above again carries no time
    // left, which prepares the check for repeated reloads.
    h.advance(59);
    EXPECT_EQ(shown(*row(vc, 0)).text, "交易中");
    settle(0.2);
    ASSERT_EQ(sent("trade_goods_list"), lists + 1);
    EXPECT_EQ(asked("trade_goods_list", "page", lists), "1");
    // The server still sends it with no time left: shown so, and no reload a second.
    EXPECT_EQ(shown(*row(vc, 0)).text, "交易中");
    // Five more ticks pass with the row at zero. Reaching zero starts the reload, being at zero
    // does not; otherwise each reply would set off the next request.
    settle(5);
    EXPECT_EQ(sent("trade_goods_list"), lists + 1);

    // Reuse: the same row for a listing on sale shows nothing of the order, and the ticks leave it.
    auto before = row(vc, 0);
    reload(vc, ok(Json::array({record(3, 3)})));
    auto after = row(vc, 0);
    // Both pointers must be the same cell, or the checks below would look at a fresh one and prove
    // nothing about reuse.
    EXPECT_EQ(before, after);
    // Three ticks go by, time enough for a countdown left over from the order to write over "出售中".
    settle(3);
    const Shown s = shown(*after);
    EXPECT_EQ(s.text, "出售中");
    EXPECT_EQ(s.buttons, (std::vector<std::pair<std::string, int>>{{"改价", 104}, {"下架", 105}}));
    EXPECT_EQ(after->stateLab->attributedText()->attributesAt(0).color, ui::Color::fromHex(0x666666));
}

TEST_F(TradeRecordVCTest, ListRepliesAndPaging) {
    auto vc = open(Json::array({record(1, 3), record(2, 5)}));
    // The latest request is the one the screen sent while opening: all records of the user, no
    // filter, page 1 with ten to a page.
    auto r = h.requests("trade_goods_list").back();
    for (auto [key, value] : std::vector<std::pair<std::string, std::string>>{
             {"scene", "user_all"}, {"gameid", ""}, {"orderby", ""}, {"rm_gid", "0"}, {"r_time", "0"}, {"page", "1"}, {"pagecount", "10"}})
        EXPECT_EQ(r.value(key), value) << key;
    EXPECT_EQ(vc->recordTable->numberOfRows(0), 2);
    // The table's footer view serves as the sign of the empty picture; it is absent while there is
    // none.
    auto none = [&] { return vc->recordTable->tableFooterView() != nullptr; };
    // Each case starts from the rows the one before left, so the order matters: 3 rows, then 3 + 1
    // = 4, and 4 again after an empty page. A reply without a list ends the paging, an empty list
    // does not, and the picture needs a first page without a list.
    struct Case {
        const char* name;
        int page;  // 1: a reload, 2: the next page
        Json reply;
        int rows;
        bool picture;
        bool ended;
        const char* toast;
    } cases[] = {
        {"first page", 1, ok(Json::array({record(1, 3), record(2, 5), record(3, 10)})), 3, false, false, ""},
        {"second page", 2, ok(Json::array({record(4, 3)})), 4, false, false, ""},
        {"an empty second page keeps loading", 2, ok(Json::array()), 4, false, false, ""},
        {"no list on a later page ends", 2, ok(""), 4, false, true, ""},
        {"refused later page", 1, refused("服务器繁忙"), 4, false, false, "服务器繁忙"},
        {"empty first page", 1, ok(Json::array()), 0, false, false, ""},
        {"no list on the first page", 1, ok(""), 0, true, true, ""},
        {"rows again", 1, ok(Json::array({record(5, 1), Json("junk"), record(6, 2)})), 2, false, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto n = sent("trade_goods_list");
        h.reply("trade_goods_list", c.reply);
        if (c.page == 1) {
            vc->getRecordList();
        } else {
            // The end of the list in view loads the next page by itself.
            auto t = vc->recordTable;
            ASSERT_TRUE(t->loadMoreFooter());
            // Scrolling to the end and tapping the footer may both ask for the page. The count
            // below allows one request, so the second attempt must not add another.
            t->setContentOffset({0, t->maxContentOffset().y}, false);
            h.advance(0.1);
            ui::Automation::tap(t->loadMoreFooter());
        }
        settle(0.3);
        ASSERT_EQ(sent("trade_goods_list"), n + 1);
        if (c.page == 2) {
            // The exact number depends on the pages loaded before, so it is enough that the
            // request is not for the first one.
            EXPECT_NE(asked("trade_goods_list", "page", n), "1");
        }
        // In "rows again" three entries come and two rows result: the plain string between the
        // records is passed over and does not spoil the rest.
        EXPECT_EQ(vc->recordTable->numberOfRows(0), c.rows);
        EXPECT_EQ(none(), c.picture);
        EXPECT_EQ(vc->paging()->isAtEnd(), c.ended);
        if (*c.toast) {
            EXPECT_TRUE(h.toastShown(c.toast));
        }
        if (c.page == 1 && ReplyCheck::isOk(c.reply)) h.advance(2.1);
    }
    // The picture is bt_none2, 50 below the top of its view.
    reload(vc, ok(""));
    auto foot = vc->recordTable->tableFooterView();
    ASSERT_TRUE(foot);
    const double W = ui::Screen::width();
    // The picture keeps its proportions over the full width. At a width of 375 it is 135.5 high,
    // which with the 50 above it makes 185.5.
    EXPECT_NEAR(foot->frame().height(), W * 271 / 750 + 50, 0.5);
}

TEST_F(TradeRecordVCTest, ExpiredLoginSignsOutAndComesBackWithPageOne) {
    auto vc = open(Json::array({record(1, 3)}));
    // The status "no_login" is what sets this reply apart from a plain refusal: the toast appears
    // as usual, but the stored user is dropped and the sign-in screen comes up.
    reload(vc, refused("登录已过期", "no_login"));
    EXPECT_TRUE(h.toastShown("登录已过期"));
    EXPECT_FALSE(TempData::getuserdata());
    auto login = LoginVC::current();
    ASSERT_TRUE(login);
    // The delegate is held weakly, hence the lock. The cast makes both sides pointers to the same
    // base, so the comparison is about one and the same screen.
    EXPECT_EQ(login->delegate.lock().get(), static_cast<LoginVCDelegate*>(vc.get()));
    // The refused reply leaves the row in place behind the sign-in screen.
    EXPECT_EQ(vc->recordTable->numberOfRows(0), 1);
    // After signing in, page 1 of the tab again.
    const auto n = sent("trade_goods_list");
    h.reply("trade_goods_list", ok(Json::array({record(1, 3), record(2, 3)})));
    signIn();
    login->back();
    settle();
    // The test tells the screen of the sign-in itself. The count was taken before the sign-in
    // screen closed, so closing and this call together may load the list once.
    vc->loginSuccess();
    settle(0.3);
    ASSERT_EQ(sent("trade_goods_list"), n + 1);
    EXPECT_EQ(asked("trade_goods_list", "page", n), "1");
    EXPECT_EQ(vc->recordTable->numberOfRows(0), 2);
}

TEST_F(TradeRecordVCTest, BalanceFollowsEveryFirstPageAndTheTabsKeepRowsUntilTheReply) {
    auto vc = open(Json::array({record(1, 3)}));
    EXPECT_EQ(sent("user_ptb_balance"), 1u);
    EXPECT_EQ(vc->numLab->text(), "25.5");
    // Later pages and refusals ask no balance; a refused balance keeps the label.
    h.reply("user_ptb_balance", refused("稍后再试"));
    // The balance follows an accepted first page. A refused list stops before it, so the count
    // stays at 1.
    reload(vc, refused("忙"));
    EXPECT_EQ(sent("user_ptb_balance"), 1u);
    // This list is accepted, so the balance is asked a second time; its own refusal leaves 25.5
    // standing.
    reload(vc, ok(Json::array({record(1, 3)})));
    EXPECT_EQ(sent("user_ptb_balance"), 2u);
    EXPECT_EQ(vc->numLab->text(), "25.5");
    h.reply("user_ptb_balance", balance("120"));

    // The screen opens on tab 0, so the cases begin with tab 1 and come back to 0 at the end. That
    // way each tap is a real change of tab.
    struct Case {
        const char* tab;
        const char* scene;
        int index;
    } cases[] = {{"已购买", "user_buy", 1}, {"出售中", "user_selling", 2}, {"已出售", "user_sold", 3}, {"全部", "user_all", 0}};
    // New ids for each tab, 10 and 11, then 20 and 21, so the rows of the new reply cannot be
    // mistaken for those of the tab before.
    int gid = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        throttle();
        const auto n = sent("trade_goods_list");
        // A copy, not a reference; a reference would follow the change and the comparison after
        // the tap would hold in any case.
        const auto before = vc->recordAry;
        h.reply("trade_goods_list", ok(Json::array({record(gid, 3), record(gid + 1, 3)})));
        ui::Automation::tap(byId("TradeRecordVC.tab" + std::to_string(c.index)));
        // Until the reply the old rows stay.
        EXPECT_EQ(vc->recordAry, before);
        settle(0.3);
        ASSERT_EQ(sent("trade_goods_list"), n + 1);
        EXPECT_EQ(asked("trade_goods_list", "scene", n), c.scene);
        EXPECT_EQ(vc->recordType, c.scene);
        EXPECT_EQ(vc->recordAry.size(), 2u);
        EXPECT_EQ(vc->recordAry[0]->gid, gid);
        // The line stands under the middle of its tab: for index 2 that is two and a half tab
        // widths from the left.
        EXPECT_NEAR(vc->lineView->frame().midX(), vc->btnW * (c.index + 0.5), 0.5);
        // Runs over all five tabs, the withdrawal tab included, so a tab that kept its highlight
        // after the change is noticed.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(std::dynamic_pointer_cast<ui::Button>(byId("TradeRecordVC.tab" + std::to_string(i)))->currentTitleColor(),
                      ui::Color::fromHex(i == c.index ? 0xFF982C : 0x666666));
        gid += 10;
    }
    EXPECT_EQ(vc->numLab->text(), "120");
    // Two requests from the steps above and one for each of the four tabs, since each tab loads a
    // first page.
    EXPECT_EQ(sent("user_ptb_balance"), 6u);
}

TEST_F(TradeRecordVCTest, WithdrawalPanel) {
    auto vc = open(Json::array({record(1, 3)}));
    throttle();
    // Both counts are taken before the tap, to show that the withdrawal tab works with what is
    // already loaded and asks the server for nothing.
    const auto lists = sent("trade_goods_list"), balances = sent("user_ptb_balance");
    tapId("TradeRecordVC.tab4");
    EXPECT_TRUE(vc->recordTable->isHidden());
    EXPECT_FALSE(vc->withdrawView->isHidden());
    EXPECT_EQ(sent("trade_goods_list"), lists);
    EXPECT_EQ(sent("user_ptb_balance"), balances);
    for (const char* t : {"可提现金币", "25.5", "提现规则", "*金币提现手续费为18%", "*单次提现金币不低于20",
                          "PS：金币可充值平台任意游戏，建议保留使用哦！", "我已阅读，并知晓提现规则", "查看提现记录"})
        EXPECT_TRUE(h.shows(t)) << t;
    EXPECT_NEAR(vc->lineView->frame().midX(), vc->btnW * 4.5, 0.5);
    snap("trade-record-withdraw");
    // Grey and inert until ticked.
    EXPECT_FALSE(vc->withdrawBtn1->isEnabled());
    EXPECT_EQ(vc->withdrawBtn1->backgroundColor(), ui::Color::fromHex(0xCBCBCB));
    // The tap on the disabled button must leave the records screen on top.
    tapId("TradeRecordVC.withdraw");
    EXPECT_EQ(topClass(), "TradeRecordVC");
    // The box and its text both tick; a second tap within 0.5 s is ignored.
    ui::Automation::tap(byId("TradeRecordVC.tickText"));
    // If the second tap counted too, the box would be unticked again and the next check would
    // fail.
    h.advance(0.2);
    ui::Automation::tap(byId("TradeRecordVC.tickText"));
    settle(0.1);
    // The value runs against intuition: 0 means ticked and 1 not ticked.
    EXPECT_EQ(vc->ticked, 0);
    EXPECT_TRUE(vc->withdrawBtn1->isEnabled());
    EXPECT_EQ(vc->withdrawBtn1->backgroundColor(), ui::Color::fromHex(0xFF982C));
    // Moves past the 0.5 s of the first tap. The taps that follow wait 0.6 s, so they count
    // singly.
    h.advance(0.5);
    tapId("TradeRecordVC.tick", 0.6);
    EXPECT_EQ(vc->ticked, 1);
    EXPECT_FALSE(vc->withdrawBtn1->isEnabled());
    tapId("TradeRecordVC.tick", 0.6);
    EXPECT_TRUE(vc->withdrawBtn1->isEnabled());
    tapId("TradeRecordVC.withdraw", 1);
    EXPECT_EQ(topClass(), "TradeWithdrawVC");
    nav()->pop(false);
    settle();
    tapId("TradeRecordVC.withdrawRecord", 1);
    auto ledger = std::dynamic_pointer_cast<OrderVC>(h.currentVC());
    ASSERT_TRUE(ledger);
    EXPECT_EQ(ledger->goldOrPoint, 0);
    nav()->pop(false);
    settle();
    // Back from the records goes to the root.
    tapId("own-back", 1);
    EXPECT_EQ(topClass(), "TradeVC");
}

TEST_F(TradeRecordVCTest, RowActions) {
    h.reply("trade_goods_del", ok(""));
    h.reply("trade_goods_cancel", ok(""));
    h.reply("trade_goods_off", ok(""));
    h.reply("trade_modify_goods_price", ok(""));
    // One row for each kind of action: a sold one to delete, an unpaid order to cancel, a pending
    // listing and one on sale to take off. Removed rows shift the indices, so row 0 is gid 1, then
    // 2, then 3.
    auto vc = open(Json::array({record(1, 10), record(2, 4, {{"is_seller", 0}, {"count_down", 600}}), record(3, 1),
                                record(4, 3)}));
    // Delete: "取消" sends nothing, a refusal keeps the row, "确定" removes it.
    tapButton(vc, 0, 101);
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->alertTitle(), "删除后该记录无法恢复，是否确认删除？");
    tapAlert("取消");
    EXPECT_EQ(sent("trade_goods_del"), 0u);
    throttle();
    h.reply("trade_goods_del", refused("删除失败"));
    tapButton(vc, 0, 101);
    tapAlert("确定");
    EXPECT_TRUE(h.toastShown("删除失败"));
    EXPECT_EQ(vc->recordAry.size(), 4u);
    throttle();
    h.reply("trade_goods_del", ok(""));
    tapButton(vc, 0, 101);
    tapAlert("确定");
    // The refused attempt counts as well, so the accepted request is the second one, at index 1.
    ASSERT_EQ(sent("trade_goods_del"), 2u);
    EXPECT_EQ(asked("trade_goods_del", "gid", 1), "1");
    ASSERT_EQ(vc->recordAry.size(), 3u);
    EXPECT_EQ(vc->recordAry[0]->gid, 2);
    // Cancel an unpaid order: the same question, the cancel request.
    throttle();
    tapButton(vc, 0, 107);
    EXPECT_EQ(alert()->alertTitle(), "删除后该记录无法恢复，是否确认删除？");
    tapAlert("确定");
    EXPECT_EQ(asked("trade_goods_cancel", "gid", 0), "2");
    ASSERT_EQ(vc->recordAry.size(), 2u);
    // Take-off: the short title for a pending listing, the warning otherwise.
    throttle();
    // After the two removals row 0 is gid 3, still pending, and row 1 is gid 4, on sale.
    tapButton(vc, 0, 105);
    EXPECT_EQ(alert()->alertTitle(), "确定下架商品吗？");
    EXPECT_EQ(alert()->message(), "");
    tapAlert("暂不下架");
    EXPECT_EQ(sent("trade_goods_off"), 0u);
    throttle();
    tapButton(vc, 1, 105);
    EXPECT_EQ(alert()->alertTitle(), "");
    EXPECT_EQ(alert()->message(), "确定要下架商品吗？\n①下架商品后，再次提交出售需等待24小时，请慎重操作；\n②若只需修改出售价格，可点击“改价”操作。");
    tapAlert("下架");
    EXPECT_EQ(asked("trade_goods_off", "gid", 0), "4");
    // Taking off keeps the row and turns its state to -2 in place, unlike deleting and cancelling,
    // which remove it.
    EXPECT_EQ(vc->recordAry[1]->goods_status, -2);
    EXPECT_EQ(shown(*row(vc, 1)).text, "已下架");
    // Reprice: the popup filled with the price; the row keeps the integer part.
    reload(vc, ok(Json::array({record(4, 3)})));
    // The reload above put gid 4 back on sale, since a listing taken off has no "改价" button to
    // tap.
    throttle();
    tapButton(vc, 0, 104);
    auto popup = std::dynamic_pointer_cast<TradeModifyPriceView>(byId("TradeModifyPriceView"));
    ASSERT_TRUE(popup);
    // The popup hangs on the navigation view and not on the records screen's own view.
    EXPECT_EQ(popup->superview(), nav()->view());
    EXPECT_EQ(popup->priceText->text(), "100");
    // Three strokes clear the "100" the field was filled with; the new price would otherwise be
    // added behind it.
    ui::Automation::backspace(3);
    ui::Automation::type("250");
    ASSERT_TRUE(h.tap("确定"));
    settle(1);
    EXPECT_EQ(asked("trade_modify_goods_price", "gid", 0), "4");
    EXPECT_EQ(asked("trade_modify_goods_price", "goods_price", 0), "250");
    EXPECT_EQ(vc->recordAry[0]->goods_price, 250);
    EXPECT_TRUE(h.shows("￥250"));
    // An expired login on an action signs out and asks to sign in with the screen as delegate.
    throttle();
    h.reply("trade_goods_off", refused("请先登录", "no_login"));
    tapButton(vc, 0, 105);
    tapAlert("下架");
    EXPECT_FALSE(TempData::getuserdata());
    auto login = LoginVC::current();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->delegate.lock().get(), static_cast<LoginVCDelegate*>(vc.get()));
    login->back();
    settle();
    // The state changes after an accepted reply, so the refused take-off leaves the listing on
    // sale.
    EXPECT_EQ(vc->recordAry[0]->goods_status, 3);
}

TEST_F(TradeRecordVCTest, RowsOpenTheirScreens) {
    auto vc = open(Json::array({record(1, 5, {{"is_seller", 0}}), record(2, 4, {{"is_seller", 0}, {"count_down", 600}}),
                                record(3, -1, {{"fail_reason", "截图不清晰"}}), record(4, 2)}));
    // Each row is in a state that offers the button in question: bought, ordered by the user,
    // refused and in review. The last case expects the records screen itself, as the state text
    // opens nothing outside the refused state.
    struct Case {
        const char* name;
        int row;
        int tag;  // 0: the row itself, -1: its state text
        const char* opens;
    } cases[] = {
        {"how to use", 0, 102, "TradeUseDescriptionVC"},
        {"pay now", 1, 106, "TradeBuyGoodsVC"},
        {"modify", 2, 103, "TradeSellAccountVC"},
        {"refusal text", 2, -1, "ZRVWebGameVC"},
        {"row", 3, 0, "TradeGoodsDetailVC"},
        {"state text of another state", 3, -1, "TradeRecordVC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        throttle();
        // The detail screen gets a record with the same id as the row that opens it.
        h.reply("trade_goods_info", ok(record(4, 2)));
        if (c.tag > 0) {
            tapButton(vc, c.row, c.tag);
        } else if (c.tag == -1) {
            tapView(row(vc, c.row)->stateLab, 1);
        } else {
            tapView(row(vc, c.row)->backView, 1);
        }
        settle(0.5);
        EXPECT_EQ(topClass(), c.opens);
        // The blocks from here on run when the cast fits the screen on top. The class check before
        // them is what catches a wrong screen, as its block would simply be skipped.
        if (auto buy = std::dynamic_pointer_cast<TradeBuyGoodsVC>(h.currentVC())) {
            EXPECT_EQ(buy->goodsModel, vc->recordAry[1]);
            EXPECT_EQ(buy->pic, "http://p/2");
            EXPECT_EQ(buy->is_showAlert, 0);
            // Called by hand in place of a payment. The purchase screen reports back, and the
            // order's row turns to state 5; no later case uses that row.
            buy->buySuccess();
            EXPECT_EQ(vc->recordAry[1]->goods_status, 5);
        }
        if (auto sell = std::dynamic_pointer_cast<TradeSellAccountVC>(h.currentVC())) {
            EXPECT_EQ(sell->type, "modify");
            EXPECT_EQ(sell->gid, 3);
        }
        if (auto web = std::dynamic_pointer_cast<ZRVWebGameVC>(h.currentVC())) {
            EXPECT_NE(web->webURL.find("/index.php/gf/trade"), std::string::npos);
        }
        if (auto detail = std::dynamic_pointer_cast<TradeGoodsDetailVC>(h.currentVC())) {
            EXPECT_EQ(detail->gid, 4);
            EXPECT_EQ(detail->goods_pic, "http://p/4");
            EXPECT_EQ(detail->moreFlag, 0);
        }
        // The last case opened nothing, and a pop there would close the records screen itself.
        if (topClass() != "TradeRecordVC") {
            nav()->pop(false);
            settle();
        }
    }
}

TEST_F(TradeRecordVCTest, ActionsAfterAReloadFindTheirRecordByGoodsId) {
    h.reply("trade_modify_goods_price", ok(""));
    auto vc = open(Json::array({record(1, 3), record(2, 3), record(3, 4, {{"is_seller", 0}, {"count_down", 600}})}));
    // The popup opened on the first row; meanwhile the list comes again in another order.
    tapButton(vc, 0, 104);
    reload(vc, ok(Json::array({record(2, 3), record(1, 3)})));
    // The field keeps the keyboard through the reload, so the strokes still reach the popup.
    ui::Automation::backspace(3);
    ui::Automation::type("66");
    ASSERT_TRUE(h.tap("确定"));
    settle(1);
    EXPECT_EQ(asked("trade_modify_goods_price", "gid", 0), "1");
    // Row 0 is gid 2 by now. A popup that remembered the row number instead of the id would have
    // put 66 on this listing.
    EXPECT_EQ(vc->recordAry[0]->goods_price, 100);
    EXPECT_EQ(vc->recordAry[1]->goods_price, 66);
    // A purchase that ends after its record left the list changes nothing.
    reload(vc, ok(Json::array({record(1, 3), record(2, 3), record(3, 4, {{"is_seller", 0}, {"count_down", 600}})})));
    throttle();
    tapButton(vc, 2, 106);
    auto buy = std::dynamic_pointer_cast<TradeBuyGoodsVC>(h.currentVC());
    ASSERT_TRUE(buy);
    // The new list comes while the purchase screen is on top and no longer holds gid 3, so the
    // report that follows finds no record to change. Neither remaining row may take on state 5 in
    // its place.
    reload(vc, ok(Json::array({record(1, 3), record(2, 3)})));
    buy->buySuccess();
    EXPECT_EQ(vc->recordAry[0]->goods_status, 3);
    EXPECT_EQ(vc->recordAry[1]->goods_status, 3);
}
}  // namespace
