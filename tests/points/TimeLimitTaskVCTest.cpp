// The time-limited task list and its cards: the card's look by status and by time left, the list's
// loads (return flag, take and claim, refusals), the one ticker (reset by each list, one reload per
// card that runs out, none for a card that came without time, stopped with the screen) and the
// task alert's roads to the detail screens.
#include <algorithm>
#include <climits>
#include <regex>

#include "PointsFixture.h"
#include "game/MobGameDetailVC.h"
#include "kit/CountdownTicker.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/ScrollView.h"
#include "points/TimeLimitEveryTaskView.h"
#include "points/TimeLimitTaskVC.h"
#include "shell/StandIns.h"

using points::ok;
using points::refused;
using points::textsIn;
using ui::Automation;

namespace {

Json limitTask(int tid, int status, int countDown = 0, const std::string& gameid = "0", int gameType = 0) {
    return Json{{"tid", tid},
                {"status", status},
                {"task_name", "限时任务" + std::to_string(tid)},
                {"finished_count", 1},
                {"task_count", 3},
                {"reward_intergral", 200},
                {"description", "完成三局"},
                {"task_icon", "http://127.0.0.1:9/icon.png"},
                {"gameid", gameid},
                {"game_type", gameType},
                {"count_down", countDown},
                {"endtime", 1798000000}};
}
Json limitList(const std::vector<Json>& tasks, const std::string& points = "880") {
    Json items = Json::array();
    for (const auto& t : tasks) items.push_back(t);
    return ok({{"intergral", points}, {"list", items}});
}

class TimeLimitTaskVCTest : public PointsFixture {
protected:
    void SetUp() override {
        PointsFixture::SetUp();
        h.reply("intergral_task_center", ok({{"is_login", 1}, {"user_level", 1}}));
        signIn();
        openTab();
    }
    // The cards of the panel, top to bottom, whether scrolled into view or not.
    std::vector<std::shared_ptr<TimeLimitEveryTaskView>> cards() {
        std::vector<std::shared_ptr<TimeLimitEveryTaskView>> out;
        auto vc = vc_.lock();
        if (!vc) return out;
        for (auto& v : vc->taskView->subviews())
            if (auto c = std::dynamic_pointer_cast<TimeLimitEveryTaskView>(v)) out.push_back(c);
        std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a->frame().y() < b->frame().y(); });
        return out;
    }
    // The visible action of a card, as a person sees it.
    static std::string action(const TimeLimitEveryTaskView& c) {
        if (!c.getTaskBtn->isHidden()) return "领任务";
        if (!c.doingBtn->isHidden()) return "进行中";
        if (!c.finishBtn->isHidden()) return "兑奖";
        if (!c.finishImg->isHidden()) return "finished";
        return "";
    }
    static std::string countdown(const TimeLimitEveryTaskView& c) {
        return c.timeDownLab->isHidden() ? "" : c.timeDownLab->text();
    }
    void tapCard(std::size_t i) {
        auto c = cards();
        ASSERT_LT(i, c.size());
        ui::ViewPtr button;
        for (ui::ViewPtr b : {ui::ViewPtr(c[i]->getTaskBtn), ui::ViewPtr(c[i]->doingBtn), ui::ViewPtr(c[i]->finishBtn)})
            if (!b->isHidden()) button = b;
        ASSERT_TRUE(button);
        // Scrolled into view first, as a person would.
        auto vc = vc_.lock();
        vc->mainScroll->scrollRectToVisible(c[i]->convertRectTo(c[i]->bounds(), vc->mainScroll.get()), false);
        throttle();
        tapView(button, 1);
    }
    std::shared_ptr<TimeLimitTaskVC> open(Json reply) {
        h.reply("intergral_times_task", std::move(reply));
        auto vc = push(std::make_shared<TimeLimitTaskVC>());
        settle(0.1);
        vc_ = vc;
        return vc;
    }
    std::weak_ptr<TimeLimitTaskVC> vc_;
};

TEST_F(TimeLimitTaskVCTest, CardShowsTheTaskByStatusAndTimeLeft) {
    struct Case {
        Json task;
        std::string action, countdown;
    };
    const Case cases[] = {
        {limitTask(1, -1, 500), "领任务", ""},
        {limitTask(2, 0, 172799), "进行中", "47:59:59"},
        {limitTask(3, 0, 172800), "进行中", "还剩2天"},
        {limitTask(4, 0, 259199), "进行中", "还剩2天"},
        {limitTask(5, 0, 3661), "进行中", "01:01:01"},
        {limitTask(6, 0, 59), "进行中", "00:00:59"},
        {limitTask(7, 0, 0), "进行中", ""},  // came without time: no countdown
        {limitTask(8, 1, 500), "兑奖", ""},
        {limitTask(9, 10, 500), "finished", ""},
        {limitTask(10, 7, 500), "领任务", ""},  // another status keeps the card as built
    };
    std::vector<Json> tasks;
    for (const auto& c : cases) tasks.push_back(c.task);
    h.server().clearRequests();
    auto vc = open(limitList(tasks));
    EXPECT_EQ(sent("intergral_times_task"), 1u);
    EXPECT_FALSE(nav()->isNavigationBarHidden());
    auto c = cards();
    ASSERT_EQ(c.size(), std::size(cases));
    for (std::size_t i = 0; i < c.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(action(*c[i]), cases[i].action);
        EXPECT_EQ(countdown(*c[i]), cases[i].countdown);
        EXPECT_EQ(c[i]->frame(), (ui::Rect{0, 135.0 * i, ui::Screen::width() - 30, 130}));
        EXPECT_EQ(c[i]->tag(), 100 + static_cast<int>(i));
    }
    // Name, progress, end time in the device's zone, description and reward.
    auto texts = textsIn(c[0]);
    EXPECT_TRUE(points::has(texts, "限时任务1"));
    EXPECT_TRUE(points::has(texts, "(1/3)"));
    EXPECT_TRUE(points::has(texts, "完成三局"));
    EXPECT_TRUE(points::has(texts, "+200"));
    EXPECT_TRUE(std::regex_match(c[0]->timeLab->text(), std::regex("\\d\\d-\\d\\d \\d\\d:\\d\\d 结束")));
    auto panel = byId("TimeLimitTaskVC.panel");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->frame().height(), 135.0 * c.size() - 5);
    EXPECT_EQ(vc->mainScroll->contentSize().height, vc->headView->frame().height() + panel->frame().height() + 20);
    // The countdowns run with the ticker.
    h.advance(2);
    EXPECT_EQ(countdown(*cards()[5]), "00:00:57");
    EXPECT_EQ(countdown(*cards()[4]), "01:00:59");
}

TEST_F(TimeLimitTaskVCTest, PicturesAndOddValues) {
    Json ofNoGame = limitTask(1, 0, INT_MAX, "0");
    Json notAddress = limitTask(2, 0, INT_MIN, "1002", 2);
    notAddress["task_icon"] = "file:///etc/passwd";
    notAddress["endtime"] = INT_MIN;
    Json bad = limitTask(3, 1, 10, "1002", 2);
    bad["endtime"] = INT_MAX;
    Json list = limitList({ofNoGame, notAddress, bad});
    list["data"]["list"].push_back("not a task");
    list["data"]["list"].push_back(Json::array({1, 2}));
    open(list);
    auto c = cards();
    ASSERT_EQ(c.size(), 3u);  // elements that are not tasks are skipped
    EXPECT_EQ(c[0]->iconImg->displayedImageNames(), std::vector<std::string>{"zrv_limit"});
    EXPECT_EQ(c[0]->iconImg->imageURL(), "");
    EXPECT_EQ(countdown(*c[0]), "还剩24855天");
    EXPECT_EQ(c[1]->iconImg->imageURL(), "");  // only web addresses are loaded
    EXPECT_EQ(countdown(*c[1]), "");
    EXPECT_TRUE(c[1]->timeLab->text().ends_with(" 结束"));
    EXPECT_TRUE(c[2]->timeLab->text().ends_with(" 结束"));
    EXPECT_EQ(c[2]->iconImg->imageURL(), "http://127.0.0.1:9/icon.png");  // a game's task loads its picture
}

TEST_F(TimeLimitTaskVCTest, TakeClaimAndRefusals) {
    auto vc = open(limitList({limitTask(31, -1), limitTask(32, 1), limitTask(33, 10), limitTask(34, 5)}));
    // "领任务" and "兑奖" send the task's tid and reload on "ok".
    for (std::size_t i : {0u, 1u}) {
        SCOPED_TRACE(i);
        h.server().clearRequests();
        h.reply("intergral_get_times_task", ok(""));
        tapCard(i);
        auto sentTake = h.requests("intergral_get_times_task");
        ASSERT_EQ(sentTake.size(), 1u);
        EXPECT_EQ(sentTake[0].value("tid"), i == 0 ? "31" : "32");
        EXPECT_EQ(sent("intergral_times_task"), 1u);
    }
    // A finished task has no button; another status's card asks nothing.
    h.server().clearRequests();
    tapCard(3);
    EXPECT_TRUE(h.requests().empty());
    EXPECT_FALSE(alert());

    // A refused take: the toast, the cards stay.
    h.reply("intergral_get_times_task", refused("任务已结束"));
    tapCard(0);
    EXPECT_TRUE(h.toastShown("任务已结束"));
    EXPECT_EQ(cards().size(), 4u);
    EXPECT_EQ(sent("intergral_times_task"), 0u);
    // A refused list: the toast, the cards stay.
    h.reply("intergral_times_task", refused("服务器繁忙"));
    vc->mainScroll->refreshHeader()->beginRefreshing();
    settle(1);
    EXPECT_TRUE(h.toastShown("服务器繁忙"));
    EXPECT_EQ(cards().size(), 4u);
    EXPECT_EQ(vc->mainScroll->refreshHeader()->state(), ui::RefreshState::Idle);

    // The header's refresh writes the points.
    h.reply("intergral_flush", ok({{"intergral", "1234"}}));
    tapId("TaskPointView.refresh");
    EXPECT_EQ(vc->headView->pointLab->text(), "1234");
    // An expired login on a claim: the toast, then the prompt with the return flag.
    h.reply("intergral_get_times_task", refused("请重新登录", "no_login"));
    tapCard(1);
    EXPECT_TRUE(h.toastShown("请重新登录"));
    auto login = LoginVC::current();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->delegate.lock(), vc);
    EXPECT_EQ(login->flag, "1");
}

TEST_F(TimeLimitTaskVCTest, ExpiredListLoginAndTheReturnFlag) {
    h.reply("intergral_times_task", refused("登录失效", "no_login"));
    auto vc = push(std::make_shared<TimeLimitTaskVC>());
    vc_ = vc;
    settle(1);
    EXPECT_FALSE(h.toastShown("登录失效"));  // the list's prompt comes without a toast
    EXPECT_FALSE(TempData::getuserdata());
    auto login = LoginVC::current();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->flag, "1");
    h.server().clearRequests();
    login->back();
    settle(1);
    EXPECT_EQ(sent("intergral_times_task"), 0u);
    EXPECT_TRUE(TempData::getcontrollerdata().is_null());
    // The next appearance loads again.
    h.reply("intergral_times_task", limitList({limitTask(1, -1)}));
    push(std::make_shared<PointShopVC>());
    popTop();
    EXPECT_EQ(sent("intergral_times_task"), 1u);
    EXPECT_EQ(cards().size(), 1u);
}

TEST_F(TimeLimitTaskVCTest, OneTickerResetByEachListAndStoppedWithTheScreen) {
    // Two cards run out on the same tick, one came without time: two reloads, then none.
    auto vc = open(limitList({limitTask(1, 0, 5), limitTask(2, 0, 5), limitTask(3, 0, -20), limitTask(4, 0, 100)}));
    h.server().clearRequests();
    h.reply("intergral_times_task", refused("稍后再试"));  // keeps the cards: no new list, no new epoch
    h.advance(4);
    h.idle();
    EXPECT_EQ(sent("intergral_times_task"), 0u);
    EXPECT_EQ(countdown(*cards()[0]), "00:00:01");
    h.advance(1);
    h.idle();
    EXPECT_EQ(sent("intergral_times_task"), 2u);
    EXPECT_EQ(countdown(*cards()[0]), "");
    h.advance(30);
    h.idle();
    EXPECT_EQ(sent("intergral_times_task"), 2u);  // once per card and list, not a request a second
    EXPECT_EQ(countdown(*cards()[3]), "00:01:05");

    // A new list resets the count: the same 100 s show again.
    h.reply("intergral_times_task", limitList({limitTask(4, 0, 100)}));
    vc->mainScroll->refreshHeader()->beginRefreshing();
    settle(0.1);
    ASSERT_EQ(cards().size(), 1u);
    EXPECT_EQ(countdown(*cards()[0]), "00:01:40");
    h.advance(10);
    EXPECT_EQ(countdown(*cards()[0]), "00:01:30");

    // Gone with the screen: the ticker stops, nothing more is asked.
    std::weak_ptr<CountdownTicker> ticker = vc->ticker;
    vc.reset();
    popTop();
    h.server().clearRequests();
    h.advance(200);
    h.idle();
    EXPECT_TRUE(ticker.expired() || !ticker.lock()->isRunning());
    EXPECT_EQ(sent("intergral_times_task"), 0u);
}

TEST_F(TimeLimitTaskVCTest, TaskAlertLeadsToTheGameByKind) {
    struct Case {
        Json task;
        std::vector<std::string> buttons;
        std::string opens;
    };
    const Case cases[] = {
        {limitTask(1, 0, 100, "0"), {"我知道了"}, ""},
        {limitTask(2, 0, 100, "1001", 1), {"关闭", "游戏详情"}, "GameDetailVC"},
        {limitTask(3, 0, 100, "1002", 2), {"关闭", "游戏详情"}, "MobGameDetailVC"},
        {limitTask(4, 0, 100, "1003", 3), {"关闭", "游戏详情"}, "H5GameDetailVC"},
        {limitTask(5, 0, 100, "1004", 9), {"关闭", "游戏详情"}, ""},
    };
    std::vector<Json> tasks;
    for (const auto& c : cases) tasks.push_back(c.task);
    open(limitList(tasks));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        h.server().clearRequests();
        tapCard(i);
        EXPECT_EQ(sent("intergral_get_times_task"), 0u);
        auto a = alert();
        ASSERT_TRUE(a);
        EXPECT_EQ(a->alertTitle(), "任务提示");
        EXPECT_EQ(a->message(), "任务名：限时任务" + std::to_string(i + 1) + "(1/3)\n任务流程：\n完成三局");
        std::vector<std::string> buttons;
        for (const auto& act : a->actions()) buttons.push_back(act.title);
        EXPECT_EQ(buttons, cases[i].buttons);
        ASSERT_TRUE(h.tap(cases[i].buttons.back()));
        settle(1);
        if (cases[i].opens.empty()) {
            EXPECT_EQ(topClass(), "TimeLimitTaskVC");
            continue;
        }
        EXPECT_EQ(topClass(), cases[i].opens);
        auto detail = std::dynamic_pointer_cast<MobGameDetailVC>(h.currentVC());
        ASSERT_TRUE(detail);
        EXPECT_EQ(detail->gameid, cases[i].task["gameid"].get<std::string>());
        popTop();
    }
}

}  // namespace
