// The points detail list as a person meets it: the header and the first page, the end of the list
// and its footer, a refusal keeping the rows, an expired login, and the rows' three looks.
#include <ctime>
#include <memory>
#include <string>

#include "platform/ui/LoadMoreFooter.h"
#include "platform/ui/TableView.h"
#include "points/PointDetailCell.h"
#include "points/PointDetailVC.h"
#include "points/UserTaskCenterVC.h"
#include "PointsFixture.h"
#include "support/Flick.h"

using points::ok;
using points::refused;

namespace {

Json row(const std::string& name, Json amount, Json addTime) {
    return Json{{"type_name", name}, {"amount", std::move(amount)}, {"add_time", std::move(addTime)}};
}
Json page(int from, int n) {
    Json list = Json::array();
    for (int i = 0; i < n; ++i) list.push_back(row("每日签到" + std::to_string(from + i), 10, 1700000000 + i));
    return ok(list);
}
std::string localTime(std::time_t t) {
    char buf[32];
    std::tm tm{};
    localtime_r(&t, &tm);
    std::strftime(buf, sizeof buf, "%Y/%m/%d %H:%M:%S", &tm);
    return buf;
}

}  // namespace

class PointDetailVCTest : public PointsFixture {
protected:
    std::shared_ptr<PointDetailVC> open() {
        if (!TempData::getuserdata()) signIn();
        openTab();
        vc = push(std::make_shared<PointDetailVC>());
        return vc;
    }
    std::shared_ptr<ui::LoadMoreFooter> footer() { return vc->tableView->loadMoreFooter(); }
    int rows() { return vc->tableView->numberOfRows(0); }
    void pullUp() {
        auto table = vc->tableView;
        table->setContentOffset({0, std::max(0.0, table->maxContentOffset().y)}, false);
        ui::Automation::tap(footer());
        settle(1);
    }
    void pullDown() {
        ui::Automation::drag({187, 250}, {187, 700}, 0.6);
        settle(1.5);
    }
    double footerHeight() { return vc->tableView->tableFooterView()->frame().height(); }
    std::vector<std::string> pagesAsked() {
        std::vector<std::string> out;
        for (const auto& r : h.requests("intergral_detail")) out.push_back(r.value("page").value_or("-"));
        return out;
    }

    std::shared_ptr<PointDetailVC> vc;
};

TEST_F(PointDetailVCTest, LoadsTheFirstPageThenTheBalance) {
    h.reply("intergral_detail", page(0, 3));
    h.reply("intergral_flush", ok({{"intergral", "2400"}}));
    open();
    // Both asked once (they travel side by side, so the server may see either first).
    EXPECT_EQ(sent("intergral_flush"), 1u);
    ASSERT_EQ(sent("intergral_detail"), 1u);
    auto detail = h.requests("intergral_detail");
    EXPECT_EQ(detail[0].value("page"), "1");
    EXPECT_EQ(detail[0].value("pagecount"), "10");
    EXPECT_FALSE(nav()->isNavigationBarHidden());
    EXPECT_TRUE(h.shows("收支明细"));
    EXPECT_TRUE(h.shows("我的积分：2400"));
    EXPECT_TRUE(h.shows("赚积分>"));
    EXPECT_TRUE(h.shows("只保留最近30天积分收支记录哦~"));
    EXPECT_EQ(rows(), 3);
    // The balance again from its own button.
    h.reply("intergral_flush", ok({{"intergral", 2390}}));
    tapId("PointDetailVC.refresh");
    EXPECT_TRUE(h.shows("我的积分：2390"));
    EXPECT_EQ(sent("intergral_flush"), 2u);
    // A tap on a row changes nothing; the earn button opens a new task centre.
    ASSERT_TRUE(h.tap("每日签到1"));
    settle();
    EXPECT_EQ(h.currentVC(), vc);
    tapId("PointDetailVC.earn", 1);
    EXPECT_TRUE(std::dynamic_pointer_cast<UserTaskCenterVC>(h.currentVC()));
    EXPECT_NE(h.currentVC(), nav()->viewControllers().front());
}

TEST_F(PointDetailVCTest, EndOfTheListAndItsFooter) {
    const double W = ui::Screen::width();
    h.reply("intergral_flush", ok({{"intergral", "100"}}));
    // A full page, then a page that is not a list: the rows stay, the footer says no more.
    h.reply("intergral_detail", page(0, 10));
    open();
    EXPECT_EQ(rows(), 10);
    EXPECT_EQ(footerHeight(), 50);
    EXPECT_FALSE(vc->footLab->isHidden());
    EXPECT_TRUE(vc->noneImg->isHidden());
    h.reply("intergral_detail", ok(nullptr));
    pullUp();
    EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(rows(), 10);
    EXPECT_EQ(footer()->state(), ui::RefreshState::NoMoreData);
    EXPECT_FALSE(vc->footLab->isHidden());
    EXPECT_TRUE(vc->noneImg->isHidden());
    // A pull-down reads page 1 again and makes the footer ready.
    h.reply("intergral_detail", page(20, 4));
    pullDown();
    EXPECT_EQ(pagesAsked().back(), "1");
    EXPECT_EQ(rows(), 4);
    EXPECT_NE(footer()->state(), ui::RefreshState::NoMoreData);

    // A first page that is an empty list: the text, no picture, the list still open.
    h.reply("intergral_detail", ok(Json::array()));
    pullDown();
    EXPECT_EQ(rows(), 0);
    EXPECT_FALSE(vc->footLab->isHidden());
    EXPECT_TRUE(vc->noneImg->isHidden());
    EXPECT_EQ(footerHeight(), 50);
    EXPECT_NE(footer()->state(), ui::RefreshState::NoMoreData);

    // A first page that is not a list: the picture under the header, no text, the end.
    h.reply("intergral_detail", ok(""));
    pullDown();
    EXPECT_EQ(rows(), 0);
    EXPECT_TRUE(vc->footLab->isHidden());
    EXPECT_FALSE(vc->noneImg->isHidden());
    EXPECT_EQ(vc->noneImg->frame().height(), W * 271 / 750);
    EXPECT_EQ(footerHeight(), W * 271 / 750 + 150);
    EXPECT_EQ(footer()->state(), ui::RefreshState::NoMoreData);
}

TEST_F(PointDetailVCTest, RefusalKeepsTheRowsAndExpiredLoginPrompts) {
    h.reply("intergral_flush", ok({{"intergral", "100"}}));
    h.reply("intergral_detail", page(0, 5));
    open();
    h.reply("intergral_detail", refused("系统繁忙"));
    pullDown();
    EXPECT_TRUE(h.toastShown("系统繁忙"));
    EXPECT_EQ(rows(), 5);
    EXPECT_TRUE(TempData::getuserdata());

    struct Case {
        const char* name;
        const char* api;
    };
    for (const Case& c : {Case{"list", "intergral_detail"}, Case{"balance", "intergral_flush"}}) {
        SCOPED_TRACE(c.name);
        popTop();
        signIn();
        h.reply("intergral_flush", ok({{"intergral", "100"}}));
        h.reply("intergral_detail", page(0, 5));
        h.reply(c.api, refused("登录已过期", "no_login"));
        open();
        EXPECT_TRUE(h.toastShown("登录已过期"));
        EXPECT_FALSE(TempData::getuserdata());
        auto login = LoginVC::current();
        ASSERT_TRUE(login);
        EXPECT_FALSE(login->delegate.lock());
        login->back();
        settle(1);
    }
}

TEST_F(PointDetailVCTest, RowsShowIncomeExpenseAndTime) {
    struct Case {
        const char* name;
        Json amount, addTime;
        std::string points;
        std::uint32_t colour;
        std::time_t time;
    };
    const Case cases[] = {
        {"zero is income", 0, 1700000000, "+0", 0x009BF8, 1700000000},
        {"income as text", "35", "1700000100", "+35", 0x009BF8, 1700000100},
        {"expense", -20, 1700000200, "-20", 0x666666, 1700000200},
        {"the first second", 5, 0, "+5", 0x009BF8, 0},
    };
    Json list = Json::array();
    for (const auto& c : cases) list.push_back(row(c.name, c.amount, c.addTime));
    h.reply("intergral_flush", ok({{"intergral", "100"}}));
    h.reply("intergral_detail", ok(list));
    open();
    ASSERT_EQ(rows(), 4);
    for (int i = 0; i < 4; ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.name);
        auto cell = std::dynamic_pointer_cast<PointDetailCell>(vc->tableView->cellForRow({0, i}));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->titleLab->text(), c.name);
        EXPECT_EQ(cell->pointLab->text(), c.points);
        EXPECT_EQ(cell->pointLab->textColor(), ui::Color::fromHex(c.colour));
        EXPECT_EQ(cell->timeLab->text(), localTime(c.time));
        EXPECT_EQ(vc->tableView->rectForRow({0, i}).height(), 76);
    }
}

// Empty pages past the first do not end the list, a page without a list does and shows the end
// title: each flick past the end asks one page until then, none after, and the app settles.
TEST_F(PointDetailVCTest, FlicksPastTheEndAskOnePageEachUntilTheEnd) {
    h.reply("intergral_detail", [](const devserver::RecordedRequest& r) {
        const std::string p = r.value("page").value_or("");
        return p == "1" ? page(0, 10) : p == "4" ? ok(nullptr) : ok(Json::array());
    });
    h.reply("intergral_flush", ok({{"intergral", "2400"}}));
    open();
    settle(1);
    ASSERT_EQ(pagesAsked(), std::vector<std::string>{"1"});
    for (int i = 0; i < 5; ++i) test::flickPastTheEnd(*vc->tableView);
    h.idle();
    EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(footer()->state(), ui::RefreshState::NoMoreData);
    EXPECT_EQ(rows(), 10);
}
