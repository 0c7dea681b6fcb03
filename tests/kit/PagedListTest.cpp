// Paging of a list on a small host screen in the launched app, against the dev server: reply
// sequences per end rule, the time anchor, failures mid-list, a late reply after a refresh, the
// empty and retry pictures and when the pull controls stop.
#include <gtest/gtest.h>

#include <deque>
#include <mutex>
#include <thread>

#include "kit/PagedList.h"
#include "net/ServerController.h"
#include "net/TradeApi.h"
#include "platform/ui/Automation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "shell/BaseVC.h"
#include "shell/ToolClass.h"
#include "support/AppHarness.h"

using test::AppHarness;
using ui::Automation;
using ui::RefreshState;
using EndRule = PagedList::EndRule;
using AtEnd = PagedList::AtEnd;

namespace {

Json rows(int n, int from = 0) {
    Json list = Json::array();
    for (int i = 0; i < n; ++i) list.push_back(Json{{"goods_title", "行" + std::to_string(from + i)}});
    return list;
}
Json ok(Json data, Json msg = "1700000000") {
    return Json{{"state", "ok"}, {"data", std::move(data)}, {"msg", std::move(msg)}};
}
Json refused(const std::string& msg) { return Json{{"state", "error"}, {"data", ""}, {"msg", msg}}; }

// A goods list on the market operation; rows show their titles.
class ListHostVC : public BaseVC, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    // `asParsed`: the open-server list, whose replies keep a null `data`; else the market list.
    ListHostVC(PagedList::Options options, bool asParsed) : options_(std::move(options)), asParsed_(asParsed) {}
    void viewDidLoad() override {
        BaseVC::viewDidLoad();
        table = ui::TableView::create({0, navHeight, ui::Screen::width(), ui::Screen::height() - navHeight});
        table->setRowHeight(30);
        table->setDataSource(std::dynamic_pointer_cast<ui::TableViewDataSource>(shared_from_this()));
        table->setDelegate(std::dynamic_pointer_cast<ui::TableViewDelegate>(shared_from_this()));
        view()->addSubview(table);
        std::weak_ptr<ListHostVC> weak = self<ListHostVC>();
        options_.screen = weak;
        paging = PagedList::attach(
            table,
            {.request =
                 [asParsed = asParsed_](int page, int count, const std::string& anchor, Success ok, Failure fail) {
                     if (asParsed) {
                         ServerController::getServerList("today", page, count, 1, ok, fail);
                     } else {
                         TradeApi::getTradeGoodsList("trends", "", "", 0, anchor, page, count, ok, fail);
                     }
                 },
             .rows =
                 [weak](const Json& list, bool replace) {
                     auto s = weak.lock();
                     if (!s) return;
                     if (replace) s->titles.clear();
                     for (const auto& r : list) s->titles.push_back(r.value("goods_title", ""));
                 },
             .count = [weak]() -> std::size_t { return weak.expired() ? 0 : weak.lock()->titles.size(); },
             .reply = hooks.reply,
             .ended = hooks.ended,
             .received = hooks.received},
            options_);
        paging->refresh();
    }
    int numberOfRows(ui::TableView&, int) override { return static_cast<int>(titles.size()); }
    ui::TableViewCellPtr cellForRow(ui::TableView& tv, ui::IndexPath p) override {
        auto cell = tv.dequeueReusableCell("row");
        if (!cell) cell = ui::TableViewCell::create("row");
        cell->textLabel()->setText(titles[p.row]);
        return cell;
    }

    std::shared_ptr<ui::TableView> table;
    std::shared_ptr<PagedList> paging;
    std::vector<std::string> titles;
    PagedList::Host hooks;  // the optional hooks (reply, ended, received), set before the push

private:
    PagedList::Options options_;
    bool asParsed_;
};

class PagedListTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.launchPastSplash();
        for (const char* api : {"trade_goods_list", "serverlist"}) {
            h.reply(api, [this](const devserver::RecordedRequest&) {
                std::lock_guard<std::mutex> lock(mutex);
                if (script.empty()) return ok(Json::array());
                Json next = script.front();
                script.pop_front();
                return next;
            });
        }
    }
    void answer(std::initializer_list<Json> replies) {
        std::lock_guard<std::mutex> lock(mutex);
        script.insert(script.end(), replies.begin(), replies.end());
    }
    using Set = std::function<void(PagedList::Options&)>;
    std::shared_ptr<ListHostVC> open(const Set& set = {}, bool asParsed = false, PagedList::Host hooks = {}) {
        PagedList::Options options;
        if (set) set(options);
        auto vc = std::make_shared<ListHostVC>(std::move(options), asParsed);
        vc->hooks = std::move(hooks);
        ToolClass::pushVC(vc);
        h.advance(0.5);
        return vc;
    }
    // The pull-up as a person does it: a tap on the load-more footer.
    static void pullUp(const ListHostVC& vc) {
        auto footer = vc.table->loadMoreFooter();
        ASSERT_TRUE(footer && !footer->isHidden());
        vc.table->scrollRectToVisible({0, vc.table->contentSize().height - 1, 1, 1}, false);
        Automation::tap(footer);
    }
    // The pull-down: a drag from the top of the list.
    static void pullDown(const ListHostVC& vc) {
        vc.table->setContentOffset({0, vc.table->minContentOffset().y}, false);
        const double x = ui::Screen::width() / 2, y = vc.table->frame().origin.y + 20;
        Automation::drag({x, y}, {x, y + 250}, 0.6, 20);
    }
    std::vector<std::string> asked(const std::string& key) {
        std::vector<std::string> values;
        for (const auto& r : h.requests("trade_goods_list")) values.push_back(r.value(key).value_or("-"));
        return values;
    }

    AppHarness h;
    std::mutex mutex;
    std::deque<Json> script;
};

// After a first page of 10 rows, the second page's `data` decides the end per rule.
TEST_F(PagedListTest, EndRulesOnTheSecondPage) {
    struct Case {
        const char* what;
        Json data;
        int rowsAfter;
        bool endsNotAList, endsOnlyNull, endsShortPage;
    };
    const std::vector<Case> cases = {
        {"empty list", Json::array(), 10, false, false, true},
        {"9 rows", rows(9, 10), 19, false, false, true},
        {"10 rows", rows(10, 10), 20, false, false, false},
        {"null", nullptr, 10, true, true, true},
        {"empty text", "", 10, true, false, true},
        {"object", Json::object(), 10, true, false, true},
    };
    for (EndRule rule : {EndRule::NotAList, EndRule::OnlyNull, EndRule::ShortPage, EndRule::Never}) {
        answer({ok(rows(10))});
        auto vc = open(
            [&](PagedList::Options& o) {
                o.end = rule;
                o.atEnd = AtEnd::NoMoreData;
                o.endTitle = "我是有底线的";
            },
            true);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " rule " + std::to_string(static_cast<int>(rule)));
            answer({ok(rows(10)), ok(c.data)});
            vc->paging->refresh();
            h.idle();
            ASSERT_EQ(vc->table->numberOfRows(0), 10);
            EXPECT_FALSE(vc->paging->isAtEnd());
            pullUp(*vc);
            h.idle();
            bool ends = rule == EndRule::NotAList    ? c.endsNotAList
                        : rule == EndRule::OnlyNull  ? c.endsOnlyNull
                        : rule == EndRule::ShortPage ? c.endsShortPage
                                                     : false;
            EXPECT_EQ(vc->table->numberOfRows(0), c.rowsAfter);
            EXPECT_EQ(vc->paging->page(), 2);
            EXPECT_EQ(vc->paging->isAtEnd(), ends);
            EXPECT_EQ(vc->table->loadMoreFooter()->state(), ends ? RefreshState::NoMoreData : RefreshState::Idle);
            h.advance(0.1);
            vc->table->scrollRectToVisible({0, vc->table->contentSize().height - 1, 1, 1}, false);
            EXPECT_EQ(h.shows("我是有底线的"), ends);
            // At the end a pull asks nothing.
            if (ends) {
                auto before = h.requests("trade_goods_list").size();
                Automation::tap(vc->table->loadMoreFooter());
                h.idle();
                EXPECT_EQ(h.requests("trade_goods_list").size(), before);
            }
        }
        ToolClass::getCurViewController()->navigationController()->pop(false);
        h.advance(0.5);
    }
}

TEST_F(PagedListTest, EndOptionsHideTheFooterOrKeepLoadingUnderTheMarker) {
    answer({ok(rows(10)), ok(nullptr)});
    auto hides = open();
    pullUp(*hides);
    h.idle();
    EXPECT_TRUE(hides->paging->isAtEnd());
    EXPECT_TRUE(hides->table->loadMoreFooter()->isHidden());
    // A refresh clears the end.
    answer({ok(rows(10))});
    pullDown(*hides);
    h.advance(0.5);
    EXPECT_FALSE(hides->paging->isAtEnd());
    EXPECT_FALSE(hides->table->loadMoreFooter()->isHidden());
    EXPECT_EQ(asked("page"), (std::vector<std::string>{"1", "2", "1"}));
    ToolClass::getCurViewController()->navigationController()->pop(false);
    h.advance(0.5);

    // The marker shows and a pull still asks the next page.
    answer({ok(rows(3)), ok(rows(2, 3))});
    auto keeps = open([&](PagedList::Options& o) {
        o.end = EndRule::ShortPage;
        o.atEnd = AtEnd::MarkerKeepsLoading;
        o.endTitle = "我是有底线的";
    });
    EXPECT_TRUE(keeps->paging->isAtEnd());
    EXPECT_TRUE(h.shows("我是有底线的"));
    pullUp(*keeps);
    h.idle();
    EXPECT_EQ(keeps->table->numberOfRows(0), 5);
    EXPECT_EQ(keeps->paging->page(), 2);
}

// `r_time`: "0" fresh, then the msg of the last reply whose data was a list.
TEST_F(PagedListTest, TimeAnchorFollowsListReplies) {
    answer({ok(rows(10), "100"), ok(rows(10, 10), 200), ok(nullptr, "300"), ok(Json::array(), "400"),
            ok(rows(10), "500")});
    auto vc = open([&](PagedList::Options& o) { o.end = EndRule::Never; });
    for (int i = 0; i < 3; ++i) {
        pullUp(*vc);
        h.idle();
    }
    EXPECT_EQ(vc->paging->anchor(), "400");
    vc->paging->refresh();
    h.idle();
    EXPECT_EQ(asked("r_time"), (std::vector<std::string>{"0", "100", "200", "200", "0"}));
    EXPECT_EQ(asked("page"), (std::vector<std::string>{"1", "2", "3", "4", "1"}));
    EXPECT_EQ(asked("pagecount"), (std::vector<std::string>(5, "10")));
    EXPECT_EQ(vc->table->numberOfRows(0), 10);
}

TEST_F(PagedListTest, FailedPageIsAskedAgain) {
    answer({ok(rows(10)), refused("服务器繁忙")});
    auto vc = open([&](PagedList::Options& o) { o.stop = PagedList::Stop::OnReply; });
    pullUp(*vc);
    EXPECT_TRUE(vc->table->loadMoreFooter()->isRefreshing());
    h.idle();
    EXPECT_TRUE(h.toastShown("服务器繁忙"));
    EXPECT_FALSE(vc->table->loadMoreFooter()->isRefreshing());
    EXPECT_EQ(vc->paging->page(), 1);
    EXPECT_EQ(vc->table->numberOfRows(0), 10);

    // A transport failure: the same.
    for (int line = 1; line <= 6; ++line) h.server().setFault(line, {devserver::Fault::Kind::NotJson});
    h.advance(2.1);
    pullUp(*vc);
    h.idle();
    EXPECT_FALSE(vc->table->loadMoreFooter()->isRefreshing());
    EXPECT_EQ(vc->paging->page(), 1);
    h.server().clearFaults();

    answer({ok(rows(10, 10))});
    h.advance(2.1);
    pullUp(*vc);
    h.idle();
    EXPECT_EQ(vc->paging->page(), 2);
    EXPECT_EQ(vc->table->numberOfRows(0), 20);
    auto pages = asked("page");
    EXPECT_EQ(pages.front(), "1");
    EXPECT_EQ(pages.back(), "2");
    EXPECT_EQ(std::count(pages.begin(), pages.end(), "2"), static_cast<long>(pages.size()) - 1);
}

// `failedPage`: the pull after a failed later page asks it again or the page after it; `askAgain()`
// asks the page asked last once more either way (the sign-in a refusal asked for).
TEST_F(PagedListTest, FailedPageAskedAgainOrSkippedByTheOption) {
    for (auto mode : {PagedList::FailedPage::AskedAgain, PagedList::FailedPage::Skipped}) {
        const bool skips = mode == PagedList::FailedPage::Skipped;
        SCOPED_TRACE(skips);
        h.server().clearRequests();
        answer({ok(rows(10)), refused("忙"), ok(rows(10, 10))});
        auto vc = open([&](PagedList::Options& o) { o.failedPage = mode; });
        pullUp(*vc);
        h.idle();
        EXPECT_EQ(vc->paging->page(), skips ? 2 : 1);
        EXPECT_EQ(vc->table->numberOfRows(0), 10);
        h.advance(2.1);
        pullUp(*vc);
        h.idle();
        EXPECT_EQ(vc->table->numberOfRows(0), 20);
        EXPECT_EQ(asked("page"), (std::vector<std::string>{"1", "2", skips ? "3" : "2"}));

        answer({refused("忙"), ok(rows(10, 20))});
        h.advance(2.1);
        pullUp(*vc);
        h.idle();
        const std::string failed = skips ? "4" : "3";
        vc->paging->askAgain();
        h.idle();
        EXPECT_EQ(vc->table->numberOfRows(0), 30);
        auto pages = asked("page");
        ASSERT_EQ(pages.size(), 5u);
        EXPECT_EQ(pages[3], failed);
        EXPECT_EQ(pages[4], failed);
        ToolClass::getCurViewController()->navigationController()->pop(false);
        h.advance(0.5);
    }
}

TEST_F(PagedListTest, ReplyOlderThanARefreshIsDropped) {
    answer({ok(rows(10))});
    auto vc = open();
    // Page 2 answers late, after the refresh's page 1.
    h.reply("trade_goods_list", [](const devserver::RecordedRequest& r) {
        if (r.value("page") == "2") {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            return ok(rows(10, 100));
        }
        return ok(rows(4, 50));
    });
    // The next page is on its way when the list is pulled down.
    pullUp(*vc);
    vc->paging->refresh();
    h.idle();
    EXPECT_EQ(vc->table->numberOfRows(0), 4);
    EXPECT_FALSE(h.shows("行100"));
    EXPECT_TRUE(h.shows("行50"));
    EXPECT_EQ(vc->paging->page(), 1);
}

TEST_F(PagedListTest, EmptyAndRetryPictures) {
    const double w = ui::Screen::width();
    // As the table's footer view, and not for an empty list.
    answer({ok(nullptr), ok(Json::array())});
    auto footer = open([&](PagedList::Options& o) {
        o.emptyPicture = "zrv_tra_none2";
        o.pictureTop = 50;
    });
    auto pic = footer->paging->picture();
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->frame(), (ui::Rect{0, 50, w, w * 271 / 750}));
    EXPECT_EQ(footer->table->tableFooterView()->frame().size.height, 50 + w * 271 / 750);
    EXPECT_TRUE(footer->table->loadMoreFooter()->isHidden());
    pullDown(*footer);
    h.advance(0.5);
    EXPECT_FALSE(footer->paging->picture());
    EXPECT_FALSE(footer->table->tableFooterView());
    EXPECT_FALSE(footer->table->loadMoreFooter()->isHidden());
    ToolClass::getCurViewController()->navigationController()->pop(false);
    h.advance(0.5);

    // Over the hidden list.
    answer({ok("")});
    auto over = open([&](PagedList::Options& o) {
        o.emptyPicture = "bt_none";
        o.emptyPlace = PagedList::Place::OverList;
        o.pictureTop = 150;
        o.pictureHeight = 200;
    });
    EXPECT_TRUE(over->table->isHidden());
    ASSERT_EQ(Automation::findByIdentifier("PagedList.empty").size(), 1u);
    EXPECT_EQ(Automation::findByIdentifier("PagedList.empty")[0]->frame(),
              (ui::Rect{0, over->table->frame().origin.y + 150, w, 200}));
    answer({ok(rows(2))});
    over->paging->refresh();
    h.idle();
    EXPECT_FALSE(over->table->isHidden());
    EXPECT_TRUE(Automation::findByIdentifier("PagedList.empty").empty());
    EXPECT_TRUE(h.shows("行1"));
    ToolClass::getCurViewController()->navigationController()->pop(false);
    h.advance(0.5);

    // A transport failure with no rows: the retry picture; a tap asks again.
    for (int line = 1; line <= 6; ++line) h.server().setFault(line, {devserver::Fault::Kind::NotJson});
    auto retry = open([&](PagedList::Options& o) { o.retryPicture = "bt_none5"; });
    auto again = Automation::first(Automation::findByIdentifier("PagedList.retry"));
    ASSERT_TRUE(again);
    EXPECT_TRUE(retry->table->isHidden());
    h.server().clearFaults();
    answer({ok(rows(3))});
    Automation::tap(again);
    h.idle();
    EXPECT_FALSE(retry->table->isHidden());
    EXPECT_TRUE(Automation::findByIdentifier("PagedList.retry").empty());
    EXPECT_TRUE(h.shows("行2"));
}

// With `noRowsShowsPicture` the picture stands for "no rows": an empty first page shows it with the
// footer in place, a page that brings nothing keeps it, the first rows take it away.
TEST_F(PagedListTest, NoRowsShowsThePictureWhileTheListStaysOpen) {
    answer({ok(Json::array()), ok(Json::array()), ok(rows(2))});
    auto vc = open([&](PagedList::Options& o) {
        o.emptyPicture = "zrv_mob_none4";
        o.noRowsShowsPicture = true;
    });
    h.idle();
    EXPECT_TRUE(vc->paging->picture());
    EXPECT_FALSE(vc->table->loadMoreFooter()->isHidden());
    pullUp(*vc);
    h.idle();
    ASSERT_TRUE(vc->paging->picture());
    EXPECT_TRUE(Automation::isVisible(*vc->paging->picture()));
    pullUp(*vc);
    h.idle();
    EXPECT_FALSE(vc->paging->picture());
    EXPECT_FALSE(vc->table->tableFooterView());
    EXPECT_TRUE(h.shows("行1"));
    EXPECT_EQ(asked("page"), (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(PagedListTest, ControlsStopAtOnceOrOnTheReply) {
    for (auto stop : {PagedList::Stop::AtOnce, PagedList::Stop::OnReply}) {
        answer({ok(rows(10)), ok(rows(10)), ok(rows(10, 10))});
        auto vc = open([&](PagedList::Options& o) { o.stop = stop; });
        pullDown(*vc);
        EXPECT_EQ(vc->table->refreshHeader()->isRefreshing(), stop == PagedList::Stop::OnReply);
        h.idle();
        EXPECT_FALSE(vc->table->refreshHeader()->isRefreshing());
        pullUp(*vc);
        EXPECT_EQ(vc->table->loadMoreFooter()->isRefreshing(), stop == PagedList::Stop::OnReply);
        h.idle();
        EXPECT_FALSE(vc->table->loadMoreFooter()->isRefreshing());
        EXPECT_EQ(vc->table->numberOfRows(0), 20);
        ToolClass::getCurViewController()->navigationController()->pop(false);
        h.advance(0.5);
    }
}

}  // namespace

// A drag that goes on past the footer while the next page is on its way asks nothing more, and
// never starts the footer again from inside its own stop.
TEST_F(PagedListTest, DragGoingOnWhileAPageIsOnItsWay) {
    answer({ok(rows(40))});
    auto vc = open();
    h.reply("trade_goods_list", [](const devserver::RecordedRequest&) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        return ok(rows(10, 100));
    });
    vc->table->setContentOffset({0, vc->table->maxContentOffset().y - 100}, false);
    const double x = ui::Screen::width() / 2;
    Automation::drag({x, 700}, {x, 150}, 0.5, 30);
    h.idle();
    h.advance(1);
    // Each page once, in order (the fling may bring the next footer into view after page 2).
    auto pages = asked("page");
    ASSERT_GE(pages.size(), 2u);
    for (std::size_t i = 0; i < pages.size(); ++i) EXPECT_EQ(pages[i], std::to_string(i + 1));
    EXPECT_EQ(vc->table->numberOfRows(0), 40 + 10 * static_cast<int>(pages.size() - 1));
}

// The same at the end of a list that shows its end mark.
TEST_F(PagedListTest, DragGoingOnAtTheEnd) {
    answer({ok(rows(40)), ok("")});
    auto vc = open([](PagedList::Options& o) { o.atEnd = AtEnd::NoMoreData; });
    const double x = ui::Screen::width() / 2;
    for (int i = 0; i < 3; ++i) {
        vc->table->setContentOffset({0, vc->table->maxContentOffset().y - 100}, false);
        Automation::drag({x, 700}, {x, 150}, 0.5, 30);
        h.idle();
        h.advance(1);
    }
    EXPECT_EQ(asked("page"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(vc->table->loadMoreFooter()->state(), RefreshState::NoMoreData);
}

namespace {

// The open-server calendar's variants: a non-list first page keeps the rows; a later page that
// failed in transport shows its picture over the screen, and a tap asks that page again.
TEST_F(PagedListTest, NonListKeepsRowsAndPageRetryPicture) {
    answer({ok(rows(10)), ok(rows(10, 10))});
    auto vc = open();
    vc->paging.reset();
    PagedList::Options o;
    o.end = EndRule::Never;
    o.nonListKeepsRows = true;
    o.pageRetryPicture = "bt_none5";
    o.pageRetryHost = vc->view();
    o.pageRetryFrame = {0, 150, 375, 135};
    std::weak_ptr<ListHostVC> weak = vc;
    vc->paging = PagedList::attach(
        vc->table,
        {.request = [](int page, int count, const std::string&, Success ok, Failure fail) {
             ServerController::getServerList("today", page, count, 1, ok, fail);
         },
         .rows =
             [weak](const Json& list, bool replace) {
                 auto s = weak.lock();
                 if (replace) s->titles.clear();
                 for (const auto& r : list) s->titles.push_back(r.value("goods_title", ""));
             },
         .count = [weak]() -> std::size_t { return weak.lock()->titles.size(); }},
        o);
    vc->paging->refresh();
    h.idle();
    ASSERT_EQ(vc->titles.size(), 10u);
    // A pull-down answered with null keeps the rows.
    answer({ok(nullptr)});
    vc->paging->refresh();
    h.idle();
    EXPECT_EQ(vc->titles.size(), 10u);
    // Page 2 fails in transport: the picture, the rows kept; its tap asks page 2 again.
    for (int line = 1; line <= 6; ++line) h.server().setFault(line, {devserver::Fault::Kind::NotJson});
    vc->paging->loadMore();
    h.idle();
    h.server().clearFaults();
    auto pic = vc->paging->pageRetryPicture();
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->tag(), 1001);
    EXPECT_EQ(pic->superview(), vc->view());
    EXPECT_FALSE(vc->table->isHidden());
    EXPECT_EQ(vc->titles.size(), 10u);
    h.server().clearRequests();
    answer({ok(rows(10, 10))});
    Automation::tap(pic);
    h.idle();
    EXPECT_FALSE(pic->superview());
    ASSERT_EQ(h.requests("serverlist").size(), 1u);
    EXPECT_EQ(h.requests("serverlist")[0].value("page"), "2");
    EXPECT_EQ(vc->titles.size(), 20u);
}

}  // namespace
// Pages whose `data` is a dictionary: the list under `listKey`, the `reply` hook seeing every reply of
// the list (refusals too), `ended` once per ending reply, `firstPageEnds`, `quietRefusals`.
TEST_F(PagedListTest, ListKeyHooksAndFirstPage) {
    struct Seen {
        std::vector<std::pair<int, std::string>> replies;  // page, state
        int ended = 0;
    };
    auto seen = std::make_shared<Seen>();
    PagedList::Host hooks;
    hooks.reply = [seen](const Json& reply, int page) { seen->replies.push_back({page, reply.value("state", "")}); };
    hooks.ended = [seen] { ++seen->ended; };
    auto keyed = [](Json list) { return ok(Json{{"head", "页头"}, {"list", std::move(list)}}); };
    for (bool firstPageEnds : {false, true}) {
        SCOPED_TRACE(firstPageEnds);
        *seen = {};
        answer({keyed(rows(10)), refused("服务器繁忙"), keyed(rows(5, 10)), keyed(""), ok(Json{{"head", "无列表"}})});
        auto vc = open(
            [&](PagedList::Options& o) {
                o.listKey = "list";
                o.firstPageEnds = firstPageEnds;
                o.quietRefusals = true;
            },
            false, hooks);
        EXPECT_EQ(vc->table->numberOfRows(0), 10);
        pullUp(*vc);
        h.idle();
        EXPECT_FALSE(h.toastShown("服务器繁忙"));
        EXPECT_EQ(vc->paging->page(), 1);
        h.advance(2.1);
        pullUp(*vc);
        h.idle();
        EXPECT_EQ(vc->table->numberOfRows(0), 15);
        EXPECT_EQ(seen->ended, 0);
        h.advance(2.1);
        pullUp(*vc);
        h.idle();
        EXPECT_TRUE(vc->paging->isAtEnd());
        EXPECT_EQ(seen->ended, 1);
        EXPECT_EQ(vc->table->numberOfRows(0), 15);
        // A first page without its list: empty, and open or ended by the option.
        vc->paging->refresh();
        h.idle();
        EXPECT_EQ(vc->table->numberOfRows(0), 0);
        EXPECT_EQ(vc->paging->isAtEnd(), firstPageEnds);
        EXPECT_EQ(seen->ended, firstPageEnds ? 2 : 1);
        EXPECT_EQ(seen->replies, (std::vector<std::pair<int, std::string>>{
                                     {1, "ok"}, {2, "error"}, {2, "ok"}, {3, "ok"}, {1, "ok"}}));
        EXPECT_EQ(asked("page").back(), "1");
        ToolClass::getCurViewController()->navigationController()->pop(false);
        h.advance(0.5);
        h.server().clearRequests();
    }
    // Without quietRefusals the refusal toasts.
    answer({keyed(rows(10)), refused("稍后再试")});
    auto loud = open([&](PagedList::Options& o) { o.listKey = "list"; }, false, hooks);
    pullUp(*loud);
    h.idle();
    EXPECT_TRUE(h.toastShown("稍后再试"));
}

// `received` runs after every "ok" reply with its page and data, list or not; never for a refusal.
TEST_F(PagedListTest, ReceivedHookSeesEveryOkReply) {
    auto got = std::make_shared<std::vector<std::pair<int, Json>>>();
    PagedList::Host hooks;
    hooks.received = [got](int page, const Json& data) { got->push_back({page, data}); };
    answer({ok(rows(10)), refused("忙"), ok(rows(3, 10))});
    auto vc = open([&](PagedList::Options& o) { o.end = EndRule::ShortPage; }, false, hooks);
    pullUp(*vc);
    h.idle();
    h.advance(2.1);
    pullUp(*vc);
    h.idle();
    ASSERT_EQ(got->size(), 2u);
    EXPECT_EQ((*got)[0].first, 1);
    EXPECT_EQ((*got)[0].second.size(), 10u);
    EXPECT_EQ((*got)[1].first, 2);
    EXPECT_EQ((*got)[1].second.size(), 3u);
    EXPECT_TRUE(vc->paging->isAtEnd());
    // A non-list page 1 still reaches the hook.
    answer({ok("")});
    vc->paging->refresh();
    h.idle();
    ASSERT_EQ(got->size(), 3u);
    EXPECT_EQ((*got)[2].first, 1);
    EXPECT_EQ((*got)[2].second, Json(""));
}
