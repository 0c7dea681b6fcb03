// Activities and notices: the notices asked once on their first choice (tap or swipe), paging past
// the end and after a failed page, a null pull-down keeping the rows, the publish day in a fixed zone,
// a row opening its page; the activity detail by id with its navigation rule; the guide's close band.
#include <optional>

#include "WelfareFixture.h"
#include "platform/ui/LoadMoreFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"
#include "platform/web/HeadlessWebView.h"
#include "shell/ZRVWebGameVC.h"
#include "support/Flick.h"
#include "support/LocalZone.h"
#include "welfare/ActDetailVC.h"
#include "welfare/ActVC.h"
#include "welfare/GameGuideVC.h"

using welfare::ok;
using welfare::refused;

namespace {

// Builds `count` rows numbered upwards from `from`: acts(11, 2) gives ids 11 and 12, with the
// number repeated in title and address. The publish time is 0, the epoch, so the day shown depends
// on the time zone.
Json acts(int from, int count) {
    Json rows = Json::array();
    for (int i = 0; i < count; ++i) {
        const int n = from + i;
        rows.push_back(Json{{"id", std::to_string(n)}, {"title", "公告" + std::to_string(n)}, {"pic", ""},
                            {"icon", ""}, {"url", "https://m.quenzo.test/act/" + std::to_string(n)},
                            {"fabutime", "0"}});
    }
    return rows;
}

class ActVCTest : public WelfareFixture {
protected:
    // Each list answers by `answer(api, page)`.
    std::shared_ptr<ActVC> open(std::function<Json(const std::string&, int)> answer) {
        // Both lists get their replies before the page is pushed, because opening it already sends
        // a request.
        for (const char* api : {"huodong_piclist", "gonggao_list"}) {
            std::string name = api;
            // Copies are captured, since the reply runs after this loop and also after open has
            // returned. A request without a page number is passed on as page 0.
            h.reply(api, [answer, name](const devserver::RecordedRequest& r) {
                return answer(name, std::stoi(r.value("page").value_or("0")));
            });
        }
        auto vc = push(std::make_shared<ActVC>());
        h.idle();
        h.advance(0.5);
        return vc;
    }
    // Lists the page numbers asked of one api, oldest first. A request without one adds an empty
    // string, so it still shows up in a comparison.
    std::vector<std::string> pages(const std::string& api) const {
        std::vector<std::string> out;
        for (const auto& r : h.requests(api)) out.push_back(r.value("page").value_or(""));
        return out;
    }
    // Loads the next page by jumping to the end of the table and tapping the footer, so exactly
    // one load is asked for without relying on a drag.
    void pullUp(const std::shared_ptr<ui::TableView>& t) {
        t->setContentOffset({0, t->maxContentOffset().y}, false);
        h.advance(0.1);
        auto footer = t->loadMoreFooter();
        // A failed assertion here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(footer && !footer->isHidden());
        ui::Automation::tap(footer);
        h.idle();
        h.advance(0.3);
    }
    // Starts from the top, since a downward drag from lower in the list would first scroll it. The
    // drag begins 20 points inside the visible area and moves 250 points down.
    void pullDown(const std::shared_ptr<ui::TableView>& t) {
        t->setContentOffset({0, t->minContentOffset().y}, false);
        auto r = ui::Automation::visibleRect(*t);
        const double x = r.midX(), y = r.y() + 20;
        ui::Automation::drag({x, y}, {x, y + 250}, 0.6, 20);
        h.idle();
        h.advance(0.5);
    }
    // Page 1 is reached by dragging left and page 0 by dragging right, over 70% of the width: on a
    // 375-point screen, from 300 to 37.5 or back.
    void swipeTo(int page) {
        auto pager = byId("ActVC.pager");
        ASSERT_TRUE(pager);
        auto r = ui::Automation::visibleRect(*pager);
        const double y = r.y() + 300, W = ui::Screen::width();
        if (page == 1) ui::Automation::drag({W * 0.8, y}, {W * 0.1, y}, 0.3, 12);
        else ui::Automation::drag({W * 0.1, y}, {W * 0.8, y}, 0.3, 12);
        h.idle();
        h.advance(1);
    }
};

TEST_F(ActVCTest, NoticesLoadOnceOnTheirFirstChoiceByTapOrSwipe) {
    // The same steps run once with taps and once with swipes, so both ways of choosing a list must
    // load it alike.
    for (bool bySwipe : {false, true}) {
        SCOPED_TRACE(bySwipe);
        // The request log would otherwise still hold the first round's pages, and the exact counts
        // below would fail in the second.
        h.server().clearRequests();
        auto vc = open([](const std::string&, int p) -> Json { return ok(p == 1 ? acts(1, 3) : Json()); });
        EXPECT_EQ(pages("huodong_piclist"), (std::vector<std::string>{"1"}));
        // Opening the page loads activities only; notices wait until they are chosen.
        EXPECT_TRUE(pages("gonggao_list").empty());
        EXPECT_EQ(vc->showType, 1);
        if (bySwipe) swipeTo(1);
        else tapId("ActVC.notice");
        EXPECT_EQ(vc->showType, 2);
        EXPECT_EQ(pages("gonggao_list"), (std::vector<std::string>{"1"}));
        EXPECT_TRUE(h.shows("公告1"));
        if (bySwipe) swipeTo(0);
        else tapId("ActVC.reco");
        EXPECT_EQ(vc->showType, 1);
        throttle();
        tapId("ActVC.notice");
        // Coming back to a list that has been loaded sends nothing: each api still has its single
        // request.
        EXPECT_EQ(pages("gonggao_list").size(), 1u);
        EXPECT_EQ(pages("huodong_piclist").size(), 1u);
        // Removes this round's page, so the next round opens a new one from the root.
        nav()->popToRoot(false);
        h.advance(0.5);
    }
}

TEST_F(ActVCTest, PagingPastTheEndAfterAFailureAndANullPullDown) {
    bool refuseTwo = true;
    bool nullFirst = false;
    // The flags are captured by reference, so the test can change the server's answers while the
    // page stays open.
    auto vc = open([&](const std::string&, int p) -> Json {
        if (p == 1) return nullFirst ? ok(nullptr) : ok(acts(1, 10));
        if (p == 2 && refuseTwo) return refused("服务繁忙");
        if (p == 2 || p == 3) return ok(acts(11, 2));
        return ok(nullptr);
    });
    auto t = vc->actTable;
    EXPECT_EQ(t->numberOfRows(0), 10);
    // A refused next page shows nothing and is not asked again: the next pull asks the one after it.
    pullUp(t);
    EXPECT_EQ(t->numberOfRows(0), 10);
    EXPECT_FALSE(h.toastShown("服务繁忙"));
    // Page 2 would succeed from now on, but the pull below asks page 3. Its two rows bring the
    // table from 10 to 12.
    refuseTwo = false;
    pullUp(t);
    EXPECT_EQ(t->numberOfRows(0), 12);
    // Past the end nothing changes; the next pull asks the page after it.
    pullUp(t);
    pullUp(t);
    EXPECT_EQ(t->numberOfRows(0), 12);
    // The order tells the whole story: a retry after the refusal would show a second "2", and a
    // counter that stopped at the end would leave out "5".
    EXPECT_EQ(pages("huodong_piclist"), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    // A pull-down answered with null keeps the rows.
    nullFirst = true;
    pullDown(t);
    // A pull-down starts over from page 1 instead of continuing after 5.
    EXPECT_EQ(pages("huodong_piclist").back(), "1");
    EXPECT_EQ(t->numberOfRows(0), 12);
    // The header must stop even though the answer brought no rows.
    EXPECT_FALSE(t->refreshHeader()->isRefreshing());
}

// Pages past the first come back empty and never end the list: each flick past its end asks one
// page, and the app settles.
TEST_F(ActVCTest, FlicksPastTheEndAskOnePageEach) {
    // The later pages are empty arrays here, not null as in the test above; neither may end the
    // paging.
    auto vc = open([](const std::string&, int p) -> Json { return p == 1 ? ok(acts(1, 10)) : ok(Json::array()); });
    ASSERT_EQ(pages("huodong_piclist"), std::vector<std::string>{"1"});
    for (int i = 0; i < 5; ++i) test::flickPastTheEnd(*vc->actTable);
    h.idle();
    // One request from opening plus one for each of the five flicks. A footer that asked again by
    // itself on an empty page would add more.
    EXPECT_EQ(pages("huodong_piclist"), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(vc->actTable->numberOfRows(0), 10);
    EXPECT_FALSE(vc->actTable->loadMoreFooter()->isRefreshing());
}

TEST_F(ActVCTest, PublishDayInTheDeviceZoneAndRowOpensItsPage) {
    // Time 0 is 16:00 on 31 December 1969 in this zone, so the expected day differs from the UTC
    // one. The optional lets the test end the zone before the object's scope does.
    std::optional<test::LocalZone> zone(std::in_place, "America/Los_Angeles");
    open([](const std::string&, int p) -> Json { return ok(p == 1 ? acts(1, 2) : Json()); });
    tapId("ActVC.notice");
    EXPECT_TRUE(h.shows("发布时间：1969-12-31"));
    zone.reset();
    tapText("公告2");
    auto web = top<ZRVWebGameVC>();
    ASSERT_TRUE(web);
    // The address comes from the tapped row's own data: row 2 ends in /act/2.
    EXPECT_EQ(web->webURL, "https://m.quenzo.test/act/2");
}

class ActDetailVCTest : public WelfareFixture {
protected:
    std::shared_ptr<ActDetailVC> open(const std::string& id) {
        auto vc = std::make_shared<ActDetailVC>();
        // The id is set before the push, because the detail request made while the page opens
        // carries it as `aid`.
        vc->setNewsid(id);
        push(vc);
        h.idle();
        h.advance(0.5);
        return vc;
    }
};

TEST_F(ActDetailVCTest, ShowsTheActivityOrTheServersMessage) {
    std::optional<test::LocalZone> zone(std::in_place, "Asia/Shanghai");
    // Three kinds of answer: 7 is a full activity, 8 reports ok but holds a string where the
    // activity should be, and other ids are an error with null data.
    h.reply("huodong_info", [](const devserver::RecordedRequest& r) -> Json {
        if (r.value("aid") == "7")
            return ok(Json{{"id", "7"}, {"title", "冬季狂欢"}, {"fabutime", "0"}, {"content", "<p>内容</p>"}});
        if (r.value("aid") == "8") return Json{{"state", "ok"}, {"msg", "数据异常"}, {"data", "x"}};
        return Json{{"state", "error"}, {"msg", "活动不存在"}, {"data", nullptr}};
    });
    auto vc = open("7");
    EXPECT_EQ(h.requests("huodong_info").back().value("aid"), "7");
    EXPECT_TRUE(h.shows("活动详情"));
    EXPECT_TRUE(h.shows("冬季狂欢"));
    // Time 0 is 08:00 on the same day in this zone, eight hours ahead of UTC.
    EXPECT_TRUE(h.shows("1970-01-01 08:00"));
    // The page holds the general web view type; the cast reaches the headless controls used below.
    auto web = std::dynamic_pointer_cast<web::HeadlessWebView>(vc->web);
    ASSERT_TRUE(web);
    EXPECT_EQ(web->lastHTML(), "<p>内容</p>");
    // Only a range is checked, so the exact size can change between 10 and 20 without breaking the
    // test.
    EXPECT_GT(web->configuration().minimumFontSize, 10);
    EXPECT_LT(web->configuration().minimumFontSize, 20);
    EXPECT_FALSE(web->configuration().javaScriptCanOpenWindowsAutomatically);
    web->finishLoad();
    // Only web addresses are followed, and nothing opens a window.
    EXPECT_FALSE(web->followLink("file:///etc/passwd"));
    EXPECT_FALSE(web->followLink("vorlgame://sdk/x"));
    // The same address is accepted on the next line, so it is the request for a new window that is
    // refused here.
    EXPECT_FALSE(web->followLink("https://m.quenzo.test/x", true));
    EXPECT_TRUE(web->followLink("https://m.quenzo.test/x"));
    zone.reset();

    // Id 8 covers data of the wrong type under an ok state, id 9 the server's error; both must
    // show the message that came with the answer.
    for (const std::string id : {"8", "9"}) {
        SCOPED_TRACE(id);
        nav()->popToRoot(false);
        h.advance(0.5);
        auto empty = open(id);
        EXPECT_TRUE(h.toastShown(id == "8" ? "数据异常" : "活动不存在"));
        // Without a usable activity neither the web view nor the date is built, so no half-filled
        // page is left behind the message.
        EXPECT_FALSE(empty->web);
        EXPECT_FALSE(byId("ActDetailVC.date"));
    }
}

TEST_F(WelfareFixture, GuideClosesFromItsLastHundredPoints) {
    auto vc = push(std::make_shared<GameGuideVC>());
    EXPECT_TRUE(h.shows("省钱攻略"));
    const double W = ui::Screen::width();
    // The content keeps the ratio 3372 to 750 at any screen width; a width of 375 gives a height
    // of 1686.
    EXPECT_DOUBLE_EQ(vc->mainScroll->contentSize().height, W * 3372 / 750);
    // A tap on the picture elsewhere does nothing.
    h.tapAt(W / 2, 400);
    h.advance(0.5);
    EXPECT_EQ(top<GameGuideVC>(), vc);
    // Scrolled to the end, the content's last points line up with the bottom of the screen, so the
    // distances below can be measured from there.
    vc->mainScroll->setContentOffset({0, vc->mainScroll->maxContentOffset().y}, false);
    const double bottom = ui::Screen::height();
    // 150 points up is just outside the last hundred, so the page stays; the tap at 50 points
    // falls inside and closes it.
    h.tapAt(W / 2, bottom - 150);
    h.advance(0.5);
    EXPECT_EQ(top<GameGuideVC>(), vc);
    h.tapAt(W / 2, bottom - 50);
    h.advance(0.5);
    EXPECT_NE(top<GameGuideVC>(), vc);
}

}  // namespace
