// The open-server calendar: the zone at opening (the hub gives none), the requests per zone and
// day, day lines at a pinned time zone, the badge and opening-day rules, the retry picture of a
// failed page, and a late reply of a zone left behind.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "CatalogFixture.h"
#include "data/GameModel.h"
#include "game/MobGameDetailVC.h"
#include "home/H5ServerCell.h"
#include "home/OpenServerCell.h"
#include "home/OpenServerVC.h"
#include "kit/PagedList.h"
#include "platform/ui/LoadMoreFooter.h"
#include "shell/BaseNavVC.h"
#include "support/LocalZone.h"

using catalog::games;
using catalog::ok;
using ui::Automation;

namespace {

// Server rows "<dt>-<game_type>-<page>-<i>".
Json serverRows(const devserver::RecordedRequest& r, int n) {
    Json list = Json::array();
    // The name carries the day, zone and page of the request, with an empty part for a missing
    // parameter. A test can therefore tell from a row which request brought it: page 2 of today in
    // zone 1 starts with "today-1-2-0".
    const std::string tag = r.value("dt").value_or("") + "-" + r.value("game_type").value_or("") + "-" +
                            r.value("page").value_or("");
    for (int i = 0; i < n; ++i) {
        // Ids start at 900 on every page, so they repeat between pages and only the name tells two
        // pages apart.
        list.push_back(Json{{"gameid", std::to_string(900 + i)}, {"gamename", tag + "-" + std::to_string(i)},
                            {"game_type", 1}, {"begintime", "1700000000"}, {"servername", "一服"},
                            {"hide_discount_label", "0"}, {"dis_discount", "0"}, {"discount", "10"}});
    }
    return list;
}

// Any serverlist request is answered with ten rows until a test puts its own reply in place. Row
// counts in the tests are therefore sums of tens, unless the test changes the reply.
class OpenServerVCTest : public CatalogFixture {
protected:
    void SetUp() override {
        CatalogFixture::SetUp();
        h.reply("serverlist", [](const devserver::RecordedRequest& r) { return ok(serverRows(r, 10)); });
    }
    // Zone 0 leaves setGameType uncalled, so the screen shows what it chooses by itself. The first
    // page has been answered when this returns, because settle runs after the push.
    std::shared_ptr<OpenServerVC> open(int zone) {
        auto vc = std::make_shared<OpenServerVC>();
        if (zone) vc->setGameType(zone);
        push(vc);
        settle();
        return vc;
    }
    // One string for each serverlist request since the last clearRequests, in order, as
    // day/zone/page/pagecount. Comparing the whole vector also catches a request too many.
    std::vector<std::string> asked() const {
        std::vector<std::string> out;
        for (const auto& r : h.requests("serverlist")) {
            out.push_back(r.value("dt").value_or("") + "/" + r.value("game_type").value_or("") + "/" +
                          r.value("page").value_or("") + "/" + r.value("pagecount").value_or(""));
        }
        return out;
    }
};

// The marked button's index is one below the zone: zone 2 marks index 1. An unknown zone such as 7
// ends up as the last one, both in the mark and in the request, which asks for 3.
TEST_F(OpenServerVCTest, ZoneAtOpening) {
    struct Case {
        int zone;
        int highlighted;
        std::string request;
    };
    const std::vector<Case> cases{{0, 0, "today/1/1/10"}, {2, 1, "today/2/1/10"}, {3, 2, "today/3/1/10"},
                                  {7, 2, "today/3/1/10"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        // Without this, asked() would also return the request of the case before.
        clearRequests();
        auto vc = open(c.zone);
        EXPECT_EQ(asked(), std::vector<std::string>{c.request});
        // The order of the buttons has to match the index in highlighted. The loop then proves
        // that one title is white and the other two are not.
        const std::shared_ptr<ui::Button> zones[3] = {vc->btBtn, vc->mobBtn, vc->h5Btn};
        for (int i = 0; i < 3; ++i) EXPECT_EQ(zones[i]->currentTitleColor() == ui::Color::white(), i == c.highlighted);
        // The background moves 80 for each button, so zone 3 at index 2 puts it at x 160.
        EXPECT_EQ(vc->btnBg->frame().x(), 80.0 * c.highlighted);
        EXPECT_EQ(vc->todayAry.size(), 10u);
        back();
    }
}

// The hub's "开服表" opens it with no zone: the BT zone, marked and asked for.
TEST_F(OpenServerVCTest, OpenedFromTheHubShowsBT) {
    // This goes by a fixed point on the screen and not by a view, so a changed layout can break
    // the test before the calendar is reached.
    h.tapAt(187, 720);
    h.advance(0.3);
    if (auto offer = byId("InstallToolView.close")) Automation::tap(offer);  // the first opening's offer
    h.advance(0.3);
    ASSERT_TRUE(h.tap("开服表"));
    settle();
    auto vc = std::dynamic_pointer_cast<OpenServerVC>(h.currentVC());
    ASSERT_TRUE(vc);
    EXPECT_EQ(asked(), std::vector<std::string>{"today/1/1/10"});
    EXPECT_EQ(vc->btBtn->currentTitleColor(), ui::Color::white());
    EXPECT_EQ(vc->todayAry.size(), 10u);
    EXPECT_TRUE(h.shows("今日开服"));
}

// A day is fetched when it is chosen while its list is empty, and choosing it again uses the rows
// it has. A tap on a zone, even the current one, empties the three days and fetches today alone.
TEST_F(OpenServerVCTest, DaysAreAskedWhenEmptyZonesStartAgain) {
    auto vc = open(0);
    Automation::tap(vc->torrBtn);
    settle();
    EXPECT_EQ(vc->dt, "tomorrow");
    EXPECT_EQ(vc->torrBtn->currentTitleColor(), ui::Color::fromHex(0xFF982C));
    // A swipe to the last page chooses history by the drag's target.
    const double W = ui::Screen::width();
    const double y = Automation::visibleRect(*vc->mainScroll).y() + 200;
    // The finger travels 0.8 of the width to the left, 200 below the top of the visible pages,
    // which moves on from tomorrow's page.
    Automation::drag({W * 0.9, y}, {W * 0.1, y}, 0.3, 12);
    settle(2);
    EXPECT_EQ(vc->dt, "lishi");
    // Back to today: loaded, so nothing is asked.
    Automation::tap(vc->todayBtn);
    settle();
    // Four days were chosen but three requests are listed, as the return to today added none.
    EXPECT_EQ(asked(), (std::vector<std::string>{"today/1/1/10", "tomorrow/1/1/10", "lishi/1/1/10"}));
    EXPECT_EQ(vc->hisAry.front()->gamename, "lishi-1-1-0");

    // Another zone, and the same zone again: every day empties, today is asked.
    clearRequests();
    Automation::tap(vc->mobBtn);
    settle();
    EXPECT_TRUE(vc->torrAry.empty());
    EXPECT_TRUE(vc->hisAry.empty());
    EXPECT_EQ(vc->todayAry.front()->gamename, "today-2-1-0");
    // Time passes between the two taps on the same button, and the check below expects a request
    // for each of them.
    h.advance(2.1);
    Automation::tap(vc->mobBtn);
    settle();
    EXPECT_EQ(asked(), (std::vector<std::string>{"today/2/1/10", "today/2/1/10"}));
    EXPECT_EQ(vc->mainScroll->contentOffset().x, 0);

    // The list never ends: an empty page keeps the rows and the next pull asks the page after it.
    clearRequests();
    // Only page 2 is empty. The two pulls bring 0 and 10 rows on top of the first 10, hence 20,
    // and the second one asks page 3 although page 2 gave nothing.
    h.reply("serverlist", [](const devserver::RecordedRequest& r) {
        return ok(r.value("page") == "2" ? Json::array() : serverRows(r, 10));
    });
    vc->paging(0)->loadMore();
    settle();
    vc->paging(0)->loadMore();
    settle();
    EXPECT_EQ(vc->todayAry.size(), 20u);
    EXPECT_EQ(asked(), (std::vector<std::string>{"today/2/2/10", "today/2/3/10"}));
    // A pull-down answered with null keeps the rows.
    h.reply("serverlist", [](const devserver::RecordedRequest&) { return Json{{"state", "ok"}, {"data", nullptr}}; });
    // The refresh would replace the rows with the new first page. With null as data there is no
    // list to take, so the 20 rows have to survive.
    vc->paging(0)->refresh();
    settle();
    EXPECT_EQ(vc->todayAry.size(), 20u);
}

// The rows carry game_type 1 in every zone, so it is the calendar's zone 2 that leads to the Mob
// screen. Row 1 has the id 900 + 1.
TEST_F(OpenServerVCTest, RowsOpenTheZonesDetailScreen) {
    auto vc = open(2);
    Automation::tap(vc->todayTable->cellForRow(ui::IndexPath::forRow(1, 0)));
    settle();
    EXPECT_EQ(topClass(), "MobGameDetailVC");
    auto detail = std::dynamic_pointer_cast<MobGameDetailVC>(h.currentVC());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->gameid, "901");
}

TEST_F(OpenServerVCTest, FailedPageShowsThePictureWhoseTapAsksItAgain) {
    auto vc = open(1);
    for (int line = 1; line <= 6; ++line) h.server().setFault(line, {devserver::Fault::Kind::NotJson});
    vc->paging(0)->loadMore();
    settle();
    // The faults must go before the picture is tapped, or the repeated request would fail as well.
    h.server().clearFaults();
    auto pic = byId("PagedList.pageRetry");
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->tag(), 1001);
    EXPECT_EQ(vc->todayAry.size(), 10u);
    clearRequests();
    Automation::tap(pic);
    settle();
    EXPECT_FALSE(byId("PagedList.pageRetry"));
    // The tap asks page 2 again and not page 3, so no page is skipped: 10 rows and the 10 of page
    // 2 make 20.
    EXPECT_EQ(asked(), std::vector<std::string>{"today/1/2/10"});
    EXPECT_EQ(vc->todayAry.size(), 20u);
    // A failed first page only writes to the console.
    for (int line = 1; line <= 6; ++line) h.server().setFault(line, {devserver::Fault::Kind::NotJson});
    // This failure meets a list that already has two pages, and they stay as they were.
    vc->paging(0)->refresh();
    settle();
    h.server().clearFaults();
    EXPECT_FALSE(byId("PagedList.pageRetry"));
    EXPECT_EQ(vc->todayAry.size(), 20u);
    EXPECT_TRUE(h.logged("error "));
}

// Every pull up asks the next page, also after a refused or failed one; only a tap on the failure
// picture asks a page again.
TEST_F(OpenServerVCTest, PullsAfterARefusedOrFailedPageAskTheNextOne) {
    auto vc = open(1);
    // An ASSERT inside the lambda leaves only the lambda, so the test itself goes on after a
    // failed pull.
    auto pullUp = [&] {
        auto footer = vc->todayTable->loadMoreFooter();
        ASSERT_TRUE(footer && !footer->isHidden());
        // The footer lies below the rows and has to be scrolled into view before a tap can reach
        // it.
        vc->todayTable->setContentOffset(vc->todayTable->maxContentOffset(), false);
        ASSERT_TRUE(Automation::tap(footer));
        settle();
    };
    clearRequests();
    h.reply("serverlist", [](const devserver::RecordedRequest& r) {
        return r.value("page") == "2" ? catalog::refused("稍后再试") : ok(serverRows(r, 10));
    });
    pullUp();  // page 2, refused
    EXPECT_TRUE(h.toastShown("稍后再试"));
    EXPECT_EQ(asked(), std::vector<std::string>{"today/1/2/10"});
    clearRequests();
    for (int line = 1; line <= 6; ++line) h.server().setFault(line, {devserver::Fault::Kind::NotJson});
    pullUp();  // page 3, failed on every line: the picture
    h.server().clearFaults();
    ASSERT_TRUE(byId("PagedList.pageRetry"));
    // The failed page may be asked on several lines, so the number of requests is left open and
    // only their content is checked.
    const auto failed = asked();
    // The loop below would pass on an empty list without checking anything.
    ASSERT_FALSE(failed.empty());
    for (const auto& a : failed) EXPECT_EQ(a, "today/1/3/10");
    clearRequests();
    tapView(byId("PagedList.pageRetry"));  // page 3 again
    EXPECT_FALSE(byId("PagedList.pageRetry"));
    EXPECT_EQ(asked(), std::vector<std::string>{"today/1/3/10"});
    clearRequests();
    pullUp();  // page 4
    EXPECT_EQ(asked(), std::vector<std::string>{"today/1/4/10"});
    // Page 1 gave 10, the refused page 2 nothing, page 3 its 10 after the tap on the picture, and
    // page 4 another 10.
    EXPECT_EQ(vc->todayAry.size(), 30u);
    EXPECT_EQ(vc->todayAry.back()->gamename, "today-1-4-9");
}

// The console: a failed first page writes "error <why>" and nothing else does; every later page's
// whole reply is written as "dic <reply>", the first page's is not.
TEST_F(OpenServerVCTest, ConsoleLinesOfFailuresAndLaterPages) {
    // Searching backwards from position 0 can match at the very start only, so a line with the
    // prefix further in is not counted.
    auto count = [this](const std::string& prefix) {
        return std::count_if(h.logs().begin(), h.logs().end(),
                             [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    };
    auto vc = open(1);
    EXPECT_EQ(count("dic "), 0);
    vc->paging(0)->loadMore();
    settle();
    // This has to stop the test on a wrong count, because the line found next is dereferenced
    // without a check.
    ASSERT_EQ(count("dic "), 1);
    const auto dic = std::find_if(h.logs().begin(), h.logs().end(),
                                  [](const std::string& l) { return l.rfind("dic ", 0) == 0; });
    // The row's name shows that the line belongs to page 2, and the "state" key that the reply's
    // outer object is written too, not just its list.
    EXPECT_NE(dic->find("today-1-2-0"), std::string::npos);
    EXPECT_NE(dic->find("\"state\""), std::string::npos);

    // The count is compared with its value before the failures, so error lines from earlier steps
    // do not matter.
    const auto errorsBefore = count("error ");
    for (int line = 1; line <= 6; ++line) h.server().setFault(line, {devserver::Fault::Kind::NotJson});
    vc->paging(0)->loadMore();  // a later page fails: the picture, no console line
    settle();
    EXPECT_EQ(count("error "), errorsBefore);
    EXPECT_TRUE(byId("PagedList.pageRetry"));
    vc->paging(0)->refresh();  // the first page fails: one line naming why, the rows stay
    settle();
    h.server().clearFaults();
    ASSERT_EQ(count("error "), errorsBefore + 1);
    // The search runs from the end to get the newest error line, the one the refresh has just
    // written.
    const auto error = std::find_if(h.logs().rbegin(), h.logs().rend(),
                                    [](const std::string& l) { return l.rfind("error ", 0) == 0; });
    EXPECT_GT(error->size(), std::string("error ").size());
    EXPECT_EQ(vc->todayAry.size(), 20u);
}

// Presented with backFlag "1" (and no zone) the calendar carries its own back button, which
// dismisses it, and its pages take the presented height; pushed, neither.
TEST_F(OpenServerVCTest, PresentedWithBackFlag) {
    const double H = ui::Screen::height();
    auto home = h.currentVC();
    auto vc = std::make_shared<OpenServerVC>();
    vc->setBackFlag("1");
    // The calendar is wrapped in its own navigation controller, and the dismissal is later read
    // from home, which presented it.
    home->present(std::make_shared<BaseNavVC>(vc), false, {});
    settle();
    EXPECT_EQ(asked(), std::vector<std::string>{"today/1/1/10"});
    EXPECT_EQ(vc->mainScroll->frame().height(), H - 124);
    auto own = byId("own-back");
    ASSERT_TRUE(own);
    Automation::tap(own);
    settle();
    EXPECT_FALSE(home->presentedViewController());

    auto pushed = open(0);
    EXPECT_FALSE(byId("own-back"));
    // This makes H - 148, so a pushed page is 24 lower than a presented one at H - 124.
    EXPECT_EQ(pushed->mainScroll->frame().height(), H - 88 - 60);
}

// The reply of zone 1 is held back for 400 ms while the test changes to zone 2. When both replies
// are in, just the three rows of zone 2 may be there.
TEST_F(OpenServerVCTest, LateReplyOfTheZoneLeftChangesNothing) {
    // The reply handler counts while the test thread reads, hence the atomic. The handler holds
    // its own share of the counter, so it stays valid as long as the handler does.
    auto calls = std::make_shared<std::atomic<int>>(0);
    h.reply("serverlist", [calls](const devserver::RecordedRequest& r) {
        calls->fetch_add(1);
        if (r.value("game_type") == "1") std::this_thread::sleep_for(std::chrono::milliseconds(400));
        return ok(serverRows(r, 3));
    });
    // The open helper is not used here, since its settle would wait for the very reply that has to
    // come late.
    auto vc = std::make_shared<OpenServerVC>();
    ToolClass::pushVC(vc);
    // Waits up to 400 times 5 ms, two seconds, until the first request has reached the server.
    // Changing the zone earlier could mean that no late reply exists.
    for (int i = 0; i < 400 && calls->load() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    vc->to_mob();
    settle();
    EXPECT_EQ(calls->load(), 2);
    ASSERT_EQ(vc->todayAry.size(), 3u);
    // The first eight characters are the day and zone part of the name, "today-2-".
    for (const auto& g : vc->todayAry) EXPECT_EQ(g->gamename.substr(0, 8), "today-2-");
}

// ---- the rows

class ServerCellTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The expected clock times hold for this time zone alone, so it is set before each test
        // and dropped after it, whatever zone the machine has.
        zone_.emplace("Asia/Shanghai");
    }
    void TearDown() override { zone_.reset(); }
    static std::shared_ptr<GameModel> row(Json fields) {
        Json g{{"gameid", "1"}, {"gamename", "游戏"}, {"genre_name", "角色"}, {"apksize", "120"}, {"payrate", "100"},
               {"servername", "双线1服"}};
        // A given field replaces the basic one of the same name or is added, so a test names just
        // what it is about.
        for (auto& [k, v] : fields.items()) g[k] = v;
        return GameModel::modelWithDict(g);
    }
    std::optional<test::LocalZone> zone_;
};

// The word for the day comes from the day argument and not from the time: the same stamp reads 今日
// or 明日. Text that is no number counts as 0 seconds, which is 08:00 on 1 January 1970 in Shanghai.
TEST_F(ServerCellTest, DayLinesInTheDevicesZone) {
    // 1779258600 is 2026-05-20 14:30 in Shanghai.
    struct Case {
        std::string begintime, day, text;
    };
    const std::vector<Case> cases{{"1779258600", "today", "今日-14:30"},
                                  {"1779258600", "tomorrow", "明日-14:30"},
                                  {"1779258600", "lishi", "05月20日-14:30"},
                                  {"soon", "lishi", "01月01日-08:00"},
                                  {"", "today", "今日-08:00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.begintime + " " + c.day);
        EXPECT_EQ(OpenServerCell::dayText(c.begintime, c.day), c.text);
    }
    OpenServerCell cell("ServerCell");
    cell.setCellData(row({{"begintime", "1779258600"}}), "lishi");
    EXPECT_EQ(cell.platLab->text(), "05月20日-14:30  双线1服");
    EXPECT_EQ(cell.typeLab->text(), "角色 | 充值比例1:100");
    EXPECT_TRUE(cell.disImg->isHidden());
    EXPECT_TRUE(cell.firstLab->isHidden());
}

// The cases share one cell, so what a row leaves out must be reset: "hidden" follows "limited" and
// may not keep its 3折. A dis_discount other than "0" wins over discount and brings the gradient,
// "0" falls back to discount, and a discount of 10 shows no badge. A missing hide_discount_label
// hides the badge just like "1".
TEST_F(ServerCellTest, BadgeAndOpeningDayInOneReusedCell) {
    struct Case {
        const char* name;
        Json fields;
        std::string badge;  // "" none
        bool gradient;
        std::string firstDay;  // "" hidden
    };
    const std::vector<Case> cases{
        {"full price", {{"hide_discount_label", "0"}, {"dis_discount", "0"}, {"discount", "10"}}, "", false, ""},
        {"plain", {{"hide_discount_label", "0"}, {"dis_discount", "0"}, {"discount", "4.5"}, {"is_index", "1"},
                   {"game_online_time", "1779258600"}}, "4.5折", false, "20日开服"},
        {"limited", {{"hide_discount_label", "0"}, {"dis_discount", "3"}, {"discount", "5"}}, "3折", true, ""},
        {"hidden", {{"hide_discount_label", "1"}, {"dis_discount", "3"}}, "", false, ""},
        {"no flag", {{"dis_discount", "3"}}, "", false, ""},
        {"no texts", {{"hide_discount_label", "0"}}, "", false, ""},
    };
    OpenServerCell cell("ServerCell");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cell.setDiscountGameCellData(row(c.fields), "today");
        EXPECT_EQ(cell.typeLab->text(), "120M | 角色");
        EXPECT_EQ(!cell.disImg->isHidden(), !c.badge.empty());
        if (!c.badge.empty()) {
            EXPECT_EQ(cell.disLab->text(), c.badge);
            EXPECT_EQ(!cell.disLayer->isHidden(), c.gradient);
        }
        // Only "plain" carries is_index and an online time, and its 20日 is the day of the month in
        // Shanghai.
        EXPECT_EQ(!cell.firstLab->isHidden(), !c.firstDay.empty());
        if (!c.firstDay.empty()) { EXPECT_EQ(cell.firstLab->text(), c.firstDay); }
    }
    H5ServerCell h5("H5ServerCell");
    h5.setCellData(row({{"hide_discount_label", "0"}, {"dis_discount", "2"}}), "today");
    EXPECT_EQ(h5.typeLab->text(), "角色 | H5游戏");
    EXPECT_EQ(h5.disLab->text(), "2折");
    EXPECT_EQ(h5.detailLab->text(), "开始");
    // This row has no such label at all: the pointer is null, not the label hidden.
    EXPECT_FALSE(h5.firstLab);
}

}  // namespace
