// The gold and points ledger: the currency and the tabs with what they ask and the heading they
// show, the pages and their ends, refusals, the rows, the remark bubble below and above a row, and
// a late reply of an earlier tab.
#include <chrono>
#include <future>

#include "PointsFixture.h"
#include "kit/RemarkBubble.h"
#include "platform/ui/LoadMoreFooter.h"
#include "points/OrderCell.h"
#include "points/OrderVC.h"
#include "shell/ToolClass.h"

using points::ok;
using points::refused;
using ui::Automation;

namespace {

// Even rows are income of +100 and odd rows an expense of -20, so row(3) is "签到3" with "-20" at
// 1700000003. The name carries the index, which lets a test tell which reply a cell came from.
Json row(int i, const std::string& remark = "") {
    return Json{{"logtime", std::to_string(1700000000 + i)}, {"amount", i % 2 ? "-20" : "+100"},
                {"typename", "签到" + std::to_string(i)}, {"remark", remark}};
}
// Rows from up to from + count - 1: page(100, 7) gives "签到100" to "签到106", all with the same
// remark.
Json page(int from, int count, const std::string& remark = "") {
    Json list = Json::array();
    for (int i = from; i < from + count; ++i) list.push_back(row(i, remark));
    return ok(list);
}

class OrderVCTest : public PointsFixture {
protected:
    void SetUp() override {
        PointsFixture::SetUp();
        signIn();
        // The default is a full first page of ten rows. A test that needs something else sets its
        // own reply before the screen opens or before the tap that asks again.
        h.reply("user_balance", page(0, 10));
    }
    // The currency has to be set before the push, because opening the screen already sends the
    // first request. With nullopt the setter is not called and the screen keeps its own start
    // value, which asks for gold.
    std::shared_ptr<OrderVC> open(std::optional<int> goldOrPoint = std::nullopt) {
        auto vc = std::make_shared<OrderVC>();
        if (goldOrPoint) vc->setGoldOrPoint(*goldOrPoint);
        ledger = push(vc);
        settle(1);
        return ledger;
    }
    // One request as type/type2/page/pagecount. A parameter that was sent empty leaves a gap, as
    // in "gold//1/10" for expenses, while one that was not sent reads "?". A lone "-" means there
    // were fewer requests than i + 1.
    std::string asked(std::size_t i) {
        auto r = h.requests("user_balance");
        if (i >= r.size()) return "-";
        return r[i].value("type").value_or("?") + "/" + r[i].value("type2").value_or("?") + "/" +
               r[i].value("page").value_or("?") + "/" + r[i].value("pagecount").value_or("?");
    }
    std::string heading() { return ledger->middleLab->text(); }
    int rows() { return ledger->tableView->numberOfRows(0); }
    bool footerShown() {
        auto f = ledger->tableView->loadMoreFooter();
        return f && !f->isHidden();
    }
    // Asks for the next page by tapping the footer once it is scrolled into view. A hidden footer
    // fails here, but the ASSERT leaves only this helper and the calling test runs on.
    void pullUp() {
        auto t = ledger->tableView;
        auto footer = t->loadMoreFooter();
        ASSERT_TRUE(footer && !footer->isHidden());
        t->setContentOffset({0, t->maxContentOffset().y}, false);
        h.advance(0.1);
        Automation::tap(footer);
        settle(0.3);
    }
    std::shared_ptr<OrderCell> cell(int r) {
        return std::dynamic_pointer_cast<OrderCell>(ledger->tableView->cellForRow(ui::IndexPath::forRow(r, 0)));
    }
    // The screen opened last; the helpers above read it, so open() must come before them.
    std::shared_ptr<OrderVC> ledger;
};

TEST_F(OrderVCTest, CurrencyAndTabsChooseWhatIsAskedAndTheHeading) {
    struct Step {
        const char* tap;  // "" opens the screen
        const char* asked;
        const char* heading;
        const char* image;
    };
    // One opening of the screen. The steps build on each other: each tap changes either the
    // currency or the tab and keeps the other as the step before left it.
    struct Case {
        std::optional<int> goldOrPoint;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases{
        // The heading follows the tab ("金币" over income, "积分" over expenses), never the currency.
        {std::nullopt,
         {{"", "gold/income/1/10", "金币", "zrv_mine_jbdetail"},
          {"OrderVC.out", "gold//1/10", "积分", "zrv_mine_jbdetail"},
          {"OrderVC.currency", "intergral//1/10", "积分", "zrv_mine_jfdetail"},
          {"OrderVC.in", "intergral/income/1/10", "金币", "zrv_mine_jfdetail"},
          {"OrderVC.in", "intergral/income/1/10", "金币", "zrv_mine_jfdetail"},
          {"OrderVC.currency", "gold/income/1/10", "金币", "zrv_mine_jbdetail"}}},
        {1,
         {{"", "intergral/income/1/10", "金币", "zrv_mine_jfdetail"},
          {"OrderVC.currency", "gold/income/1/10", "金币", "zrv_mine_jbdetail"},
          {"OrderVC.out", "gold//1/10", "积分", "zrv_mine_jbdetail"},
          {"OrderVC.currency", "intergral//1/10", "积分", "zrv_mine_jfdetail"}}},
    };
    for (const auto& c : cases) {
        h.server().clearRequests();
        // Requests expected since the clear. Every step must send exactly one, even a tap on the
        // tab already selected: the second "OrderVC.in" takes n from 4 to 5, and asked(4) is the
        // one it sent.
        std::size_t n = 0;
        for (const auto& s : c.steps) {
            SCOPED_TRACE(std::string(s.tap) + " -> " + s.asked);
            if (!*s.tap) {
                open(c.goldOrPoint);
                EXPECT_EQ(ledger->title(), "货币明细");
                EXPECT_FALSE(nav()->isNavigationBarHidden());
            } else {
                throttle();
                tapId(s.tap);
            }
            EXPECT_EQ(sent("user_balance"), ++n);
            EXPECT_EQ(asked(n - 1), s.asked);
            EXPECT_EQ(heading(), s.heading);
            EXPECT_EQ(ledger->typeBtn->currentBackgroundImage() != nullptr, true);
            // The picture is recognised by its name in the button's dump.
            EXPECT_EQ(Automation::dump(*ledger->typeBtn).dump().find(s.image) != std::string::npos, true);
        }
        // The selected tab is accent, the other grey, and the underline sits under the selection.
        const bool out = ledger->inOrOut.empty();
        // An empty inOrOut means the expenses tab. The first case ends on income and the second on
        // expenses, so both colours and both places of the underline are met.
        EXPECT_EQ(ledger->inBtn->currentTitleColor(), ui::Color::fromHex(out ? 0x666666 : 0xFF982C));
        EXPECT_NEAR(ledger->lineView->frame().midX(), (out ? ledger->outBtn : ledger->inBtn)->frame().midX(), 0.5);
        popTop();
    }
}

TEST_F(OrderVCTest, PagesAndTheirEnds) {
    open(1);
    EXPECT_EQ(rows(), 10);
    EXPECT_TRUE(footerShown());
    EXPECT_FALSE(ledger->tableView->isHidden());
    // A later page that is no list keeps the rows and hides the footer.
    h.reply("user_balance", ok(""));
    // Asks page 2, which becomes request 1 because opening the screen was request 0.
    pullUp();
    EXPECT_EQ(asked(1), "intergral/income/2/10");
    EXPECT_EQ(rows(), 10);
    EXPECT_FALSE(footerShown());
    EXPECT_FALSE(ledger->tableView->isHidden());
    EXPECT_TRUE(ledger->noneImg->isHidden());

    struct Case {
        const char* name;
        Json reply;
        int rows;
        bool listShown;
        bool footer;
        const char* toast;
    };
    // Replies to a first page. A refusal or a malformed reply leaves an open, empty list, as an
    // empty array does; only a successful reply without a list swaps the list for the picture.
    const std::vector<Case> cases{
        {"empty list", ok(Json::array()), 0, true, true, ""},
        {"no list", ok(""), 0, false, false, ""},
        {"refused", refused("系统繁忙"), 0, true, true, "系统繁忙"},
        {"list", page(0, 3), 3, true, true, ""},
        {"not an envelope", Json::array({1}), 0, true, true, ""},
    };
    // Going through the expenses tab puts ten rows back before each case, so a count of 0 shows
    // that the switch dropped them. The case after "no list" also shows that a hidden list comes
    // back.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows to lose first.
        h.reply("user_balance", page(0, 10));
        throttle();
        tapId("OrderVC.out");
        ASSERT_EQ(rows(), 10);
        h.reply("user_balance", c.reply);
        throttle();
        tapId("OrderVC.in");
        EXPECT_EQ(rows(), c.rows);
        EXPECT_EQ(!ledger->tableView->isHidden(), c.listShown);
        // The picture and the list exclude each other, hence the same flag for both checks.
        EXPECT_EQ(ledger->noneImg->isHidden(), c.listShown);
        if (c.listShown) { EXPECT_TRUE(ledger->tableView->tableFooterView()); }
        if (*c.toast) { EXPECT_TRUE(h.toastShown(c.toast)); }
    }
}

TEST_F(OrderVCTest, AnExpiredSignInPromptsWithTheLedgerAsDelegate) {
    h.reply("user_balance", refused("登录已过期，请重新登录", "no_login"));
    open(1);
    EXPECT_TRUE(h.toastShown("登录已过期，请重新登录"));
    EXPECT_FALSE(TempData::getuserdata());
    auto login = LoginVC::current();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->delegate.lock(), ledger);
    h.reply("user_balance", page(0, 2));
    h.server().clearRequests();
    // Calls the delegate directly, without a real sign-in, so only the reload is tested: page 1
    // again, with the currency and tab kept.
    login->delegate.lock()->loginSuccess();
    settle(1);
    EXPECT_EQ(asked(0), "intergral/income/1/10");
    EXPECT_EQ(rows(), 2);
}

TEST_F(OrderVCTest, RowsShowDateTimeAmountAndTheRemarkMarker) {
    // The third row has no remark key and a logtime that is not a number; its date must fall back
    // to timestamp 0.
    Json list = Json::array({row(0, "连续签到第3天"), row(1), Json{{"logtime", "abc"}, {"amount", "-5"}, {"typename", "提现"}}});
    h.reply("user_balance", ok(list));
    open();
    ASSERT_EQ(rows(), 3);
    // Computed with ToolClass instead of written out. The cell splits it over two labels, which
    // must join with one blank to this text.
    const std::string full = ToolClass::getDateFromTimestamp(1700000000, "yyyy/MM/dd HH:mm:ss");
    auto first = cell(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->dateLab->text() + " " + first->timeLab->text(), full);
    EXPECT_EQ(first->amountLab->text(), "+100");
    EXPECT_EQ(first->amountLab->textColor(), ui::Color::fromHex(0xFF0000));
    EXPECT_EQ(first->typeLab->text(), "签到0");
    EXPECT_FALSE(first->remarkImg->isHidden());
    EXPECT_TRUE(cell(1)->remarkImg->isHidden());
    EXPECT_EQ(cell(1)->amountLab->text(), "-20");
    // The amount is red for expenses as well as income; only the text shows the sign.
    EXPECT_EQ(cell(1)->amountLab->textColor(), ui::Color::fromHex(0xFF0000));
    const std::string epoch = ToolClass::getDateFromTimestamp(0, "yyyy/MM/dd HH:mm:ss");
    EXPECT_EQ(cell(2)->dateLab->text() + " " + cell(2)->timeLab->text(), epoch);
}

TEST_F(OrderVCTest, ARemarkOpensItsBubbleBelowOrAboveTheRow) {
    Json list = Json::array();
    for (int i = 0; i < 20; ++i) list.push_back(row(i, i == 1 ? "" : "备注" + std::to_string(i)));
    h.reply("user_balance", ok(list));
    open();
    // A row without a remark only deselects.
    tapView(cell(1));
    EXPECT_TRUE(Automation::findByClass("RemarkBubble").empty());

    const double H = ledger->view()->frame().height();
    struct Case {
        int row;
        bool above;
    };
    for (const Case c : {Case{0, false}, Case{9, true}}) {
        SCOPED_TRACE(c.row);
        auto r = cell(c.row);
        ASSERT_TRUE(r);
        // Measured in the ledger view's coordinates, which the bubble's frame is compared with
        // below.
        const double top = r->convertRectTo(r->bounds(), ledger->view().get()).minY();
        // Checks that the chosen row suits its case: a row counts as low when its top is less than
        // 250 above the view's bottom edge. In a view 600 high that means a top beyond 350.
        EXPECT_EQ(top > H - 250, c.above);
        tapView(r);
        auto bubble = std::dynamic_pointer_cast<RemarkBubble>(Automation::first(Automation::findByClass("RemarkBubble")));
        ASSERT_TRUE(bubble);
        EXPECT_EQ(bubble->isAbove(), c.above);
        // The offset is 30 either way: a row at 100 has its bubble at 130, a row at 500 has it at
        // 470.
        EXPECT_EQ(bubble->frame().minY(), c.above ? top - 30 : top + 30);
        EXPECT_TRUE(h.shows("备注" + std::to_string(c.row)));
        // Any tap closes it, and reaches nothing under it.
        Automation::tapAt({100, 400});
        settle();
        EXPECT_TRUE(Automation::findByClass("RemarkBubble").empty());
    }
}

TEST_F(OrderVCTest, ALateReplyOfAnEarlierTabIsDropped) {
    // Opened before the gated reply is set, so this first income request is answered at once.
    open(1);
    auto gate = std::make_shared<std::promise<void>>();
    // A shared future can be copied into the reply handler, which may run more than once.
    auto released = gate->get_future().share();
    h.reply("user_balance", [released](const devserver::RecordedRequest& r) {
        if (r.value("type2") == "income") {
            // The limit keeps a test that fails before opening the gate from blocking for good.
            released.wait_for(std::chrono::seconds(10));
            return page(100, 7);
        }
        return page(200, 3);
    });
    throttle();
    auto in = byId("OrderVC.in");
    auto out = byId("OrderVC.out");
    // Tapped directly with no settling in between, so the second request goes out while the first
    // is still held.
    Automation::tap(in);   // held
    Automation::tap(out);  // sent before the first comes back
    // Only now can the income reply leave, when expenses is already the selected tab.
    gate->set_value();
    settle(1);
    // Three rows starting at 200 are the expenses reply; seven starting at 100 would be the late
    // income one.
    EXPECT_EQ(rows(), 3);
    EXPECT_EQ(cell(0)->typeLab->text(), "签到200");
}

}  // namespace
