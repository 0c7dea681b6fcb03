// The daily and achievement task lists: loading and the return flag, claims, the explanations by
// task, the share task's roads, and the achievement list's refill and refusals.
#include <algorithm>

#include "PointsFixture.h"
#include "account/UserManagerVC.h"
#include "platform/services/OutsideApps.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/ScrollView.h"
#include "points/AchieveTaskVC.h"
#include "points/DayTaskVC.h"
#include "points/EveryTaskView.h"
#include "shell/StandIns.h"

using points::ok;
using points::refused;
using points::textsIn;
using ui::Automation;

namespace {

Json task(int tid, int status, const std::string& name = "任务", int done = 0, int count = 1) {
    return Json{{"tid", tid},           {"status", status},        {"task_name", name},
                {"finished_count", done}, {"task_count", count},   {"reward_intergral", 20},
                {"description", "说明"}, {"task_icon", "zrv_task_jf"}};
}
Json list(const std::vector<Json>& tasks, const std::string& points = "2400") {
    Json items = Json::array();
    for (const auto& t : tasks) items.push_back(t);
    return ok({{"intergral", points}, {"list", items}});
}

class TaskListVCTest : public PointsFixture {
protected:
    void SetUp() override {
        PointsFixture::SetUp();
        h.reply("intergral_task_center", ok({{"is_login", 1}, {"user_level", 1}}));
    }
    // The rows on screen, top to bottom.
    std::vector<std::shared_ptr<EveryTaskView>> rows() {
        std::vector<std::shared_ptr<EveryTaskView>> out;
        for (auto& v : Automation::findByClass("EveryTaskView"))
            out.push_back(std::static_pointer_cast<EveryTaskView>(v));
        std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a->frame().y() < b->frame().y(); });
        return out;
    }
    // A person's tap on the row's visible button.
    void tapRow(std::size_t i) {
        auto r = rows();
        ASSERT_LT(i, r.size());
        ui::ViewPtr button = r[i]->finishBtn;
        if (r[i]->finishBtn->isHidden()) button = r[i]->doingBtn;
        throttle();
        tapView(button, 1);
    }
    std::string shownPoints() {
        auto head = byId("TaskPointView.refresh");
        if (!head || !head->superview()) return "";
        auto t = textsIn(head->superview());
        return t.size() > 1 ? t[1] : "";
    }
    std::string alertMessage() {
        auto a = alert();
        return a ? a->message() : "";
    }
};

TEST_F(TaskListVCTest, DailyListLoadsAtAppearanceClaimsAndReloads) {
    signIn();
    h.reply("intergral_daily_task", list({task(10, 1, "优质点评有奖"), task(11, 10, "参与游戏问答"), task(7, 0, "每日充值")}));
    openTab();
    h.server().clearRequests();
    push(std::make_shared<DayTaskVC>());
    EXPECT_EQ(sent("intergral_daily_task"), 1u);  // the appearance, nothing at build
    EXPECT_TRUE(nav()->isNavigationBarHidden());
    EXPECT_EQ(shownPoints(), "2400");
    auto r = rows();
    ASSERT_EQ(r.size(), 3u);
    // The per-piece tasks show their caps instead of the pill.
    EXPECT_TRUE(points::has(textsIn(r[0]), "随机奖励100-300积分，日1500积分封顶"));
    EXPECT_TRUE(points::has(textsIn(r[1]), "50积分/条，日500积分封顶"));
    EXPECT_EQ(r[0]->pointLab->frame().x(), 70);
    EXPECT_TRUE(r[0]->pointTipLab->isHidden());
    EXPECT_TRUE(points::has(textsIn(r[2]), "+20"));
    auto card = byId("TaskListVC.card");
    ASSERT_TRUE(card);
    EXPECT_EQ(card->frame().height(), 115 * 3 - 5);

    // A claim: one reward request with the task's tid and task_info 1, then one list.
    h.server().clearRequests();
    h.reply("intergral_task_reward", ok(""));
    h.reply("intergral_daily_task", list({task(10, 1, "优质点评有奖")}, "2550"));
    tapRow(0);
    auto reward = h.requests("intergral_task_reward");
    ASSERT_EQ(reward.size(), 1u);
    EXPECT_EQ(reward[0].value("tid"), "10");
    EXPECT_EQ(reward[0].value("task_info"), "1");
    EXPECT_EQ(sent("intergral_daily_task"), 1u);
    EXPECT_EQ(shownPoints(), "2550");
    EXPECT_EQ(rows().size(), 1u);

    // A refused claim: a toast, the rows stay. An empty list keeps the rows shown.
    h.reply("intergral_task_reward", refused("已领取"));
    tapRow(0);
    EXPECT_TRUE(h.toastShown("已领取"));
    h.reply("intergral_daily_task", list({}, "2600"));
    popTop();
    push(std::make_shared<DayTaskVC>());
    EXPECT_EQ(shownPoints(), "2600");
    EXPECT_TRUE(rows().empty());  // a fresh screen builds nothing from an empty list
}

TEST_F(TaskListVCTest, ExpiredLoginAndTheReturnFlag) {
    signIn();
    h.reply("intergral_daily_task", refused("登录已过期", "no_login"));
    openTab();
    auto day = push(std::make_shared<DayTaskVC>());
    settle(1);
    EXPECT_TRUE(h.toastShown("登录已过期"));
    EXPECT_FALSE(TempData::getuserdata());
    auto login = LoginVC::current();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->delegate.lock(), day);
    EXPECT_EQ(login->flag, "1");
    // Closed without signing in: the next appearance clears the flag and asks nothing.
    h.server().clearRequests();
    login->back();
    settle(1);
    EXPECT_FALSE(LoginVC::current());
    EXPECT_EQ(sent("intergral_daily_task"), 0u);
    EXPECT_TRUE(TempData::getcontrollerdata().is_null());
    // The one after that loads again.
    h.reply("intergral_daily_task", list({task(7, 0)}));
    push(std::make_shared<PointShopVC>());
    popTop();
    EXPECT_EQ(sent("intergral_daily_task"), 1u);
    EXPECT_EQ(rows().size(), 1u);
    // Signed out at the last appearance: a row's tap opens the login screen, without delegate or flag.
    tapRow(0);
    login = LoginVC::current();
    ASSERT_TRUE(login);
    EXPECT_FALSE(login->delegate.lock());
    EXPECT_EQ(login->flag, "");
}

TEST_F(TaskListVCTest, DailyExplanationsByTid) {
    signIn();
    h.reply("intergral_daily_task",
            list({task(7, 0), task(10, 0), task(11, 0), task(12, 0, "当日充值满100元", 40, 100)}));
    openTab();
    struct Case {
        std::size_t row;
        std::string message;
        std::vector<std::string> buttons;
        std::string opens;
    };
    const Case cases[] = {
        {0, "任务名：每日充值(0/1)\n任务流程：\n游戏内充值任意金额可完成任务", {"我知道了"}, ""},
        {1,
         "任务名：优质点评有奖\n任务流程：\n①选择你玩过的游戏，发布你对该游戏的看法，优质点评即可随机获得100~300积分奖励\n②每日封顶1500积分",
         {"关闭", "前往参与"}, "UserManagerVC"},
        {2,
         "任务名：参与游戏问答\n任务流程：\n①在【我的问答】中，查看他人求助你的问题，为TA解答，通过即可获得每条50积分！\n②每日封顶500积分",
         {"关闭", "前往参与"}, "UserAskQuestionVC"},
        {3, "任务名：当日充值满100元(40/100)\n任务流程：\n当日充值到游戏内金额满100元可完成。", {"我知道了"}, ""},
    };
    push(std::make_shared<DayTaskVC>());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        tapRow(c.row);
        auto a = alert();
        ASSERT_TRUE(a);
        EXPECT_EQ(a->alertTitle(), "任务提示");
        EXPECT_EQ(a->message(), c.message);
        std::vector<std::string> buttons;
        for (const auto& act : a->actions()) buttons.push_back(act.title);
        EXPECT_EQ(buttons, c.buttons);
        ASSERT_TRUE(h.tap(c.buttons.back()));
        settle(1);
        if (c.opens.empty()) {
            EXPECT_EQ(topClass(), "DayTaskVC");
            continue;
        }
        EXPECT_EQ(topClass(), c.opens);
        if (c.opens == "UserManagerVC") {
            auto games = std::dynamic_pointer_cast<UserManagerVC>(h.currentVC());
            ASSERT_NE(games, nullptr);
            EXPECT_EQ(games->showType, 0);
        } else {
            auto questions = std::dynamic_pointer_cast<UserAskQuestionVC>(h.currentVC());
            ASSERT_NE(questions, nullptr);
            EXPECT_EQ(questions->uid, 7);
        }
        popTop();
    }
    // tid 9 in progress: nothing at all.
    h.reply("intergral_daily_task", list({task(9, 0)}));
    popTop();
    push(std::make_shared<DayTaskVC>());
    h.server().clearRequests();
    tapRow(0);
    EXPECT_FALSE(alert());
    EXPECT_EQ(topClass(), "DayTaskVC");
    EXPECT_TRUE(h.requests().empty());
}

TEST_F(TaskListVCTest, ShareTaskRoads) {
    signIn();
    h.reply("intergral_daily_task", list({task(8, 0, "分享邀请")}));
    openTab();
    auto day = push(std::make_shared<DayTaskVC>());
    // Invitation type 0: the invitation page, nothing asked.
    TempData::setInvitationData(0);
    h.server().clearRequests();
    tapRow(0);
    EXPECT_EQ(topClass(), "InviteVC");
    // Only the page's own request for its numbers.
    ASSERT_EQ(h.requests("invite_data").size(), 1u);
    EXPECT_EQ(h.requests("invite_data")[0].value("invite_type"), "0");
    popTop();

    h.reply("invite_data", ok({{"invite_info", {{"url", "http://127.0.0.1/invite"}, {"wx_title", "邀请你一起玩游戏"}}}}));
    h.reply("add_invite", ok(""));
    // Otherwise invite_data and the panel over the whole tab bar controller; a WeChat share is
    // reported by the panel; the mask closes it and nothing reloads.
    TempData::setInvitationData(1);
    h.server().clearRequests();
    tapRow(0);
    ASSERT_EQ(sent("invite_data"), 1u);
    EXPECT_EQ(h.requests("invite_data")[0].value("invite_type"), "1");
    ASSERT_TRUE(day->mask && day->yqView);
    EXPECT_EQ(day->mask->superview(), h.app()->kbVC->view());
    ASSERT_TRUE(h.tap("微信好友"));
    settle();
    ASSERT_TRUE(services::OutsideApps::answerNext(services::Outcome::Success));
    settle(1);
    EXPECT_EQ(sent("add_invite"), 1u);
    tapId("invite-mask", 1);
    EXPECT_FALSE(h.shows("微信好友"));
    EXPECT_FALSE(day->mask);
    EXPECT_EQ(sent("intergral_daily_task"), 0u);

    // Signed out since the appearance: the login screen, no delegate, no flag, nothing asked.
    TempData::setuserdata(nullptr);
    h.server().clearRequests();
    tapRow(0);
    auto first = LoginVC::current();
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->delegate.lock());
    EXPECT_EQ(first->flag, "");
    EXPECT_TRUE(h.requests("invite_data").empty());
    first->back();
    settle(1);
    signIn();
    popTop();
    push(std::make_shared<DayTaskVC>());

    // A refusal: the toast; "no_login": signed out and the login screen, no delegate, no flag.
    h.reply("invite_data", refused("活动未开启"));
    throttle();
    tapRow(0);
    EXPECT_TRUE(h.toastShown("活动未开启"));
    h.reply("invite_data", refused("请先登录", "no_login"));
    throttle();
    tapRow(0);
    EXPECT_FALSE(TempData::getuserdata());
    auto login = LoginVC::current();
    ASSERT_TRUE(login);
    EXPECT_FALSE(login->delegate.lock());
    EXPECT_EQ(login->flag, "");
}

TEST_F(TaskListVCTest, AchievementRowsAreRefilledAndEveryRefusalOpensTheLogin) {
    signIn();
    auto reply = std::make_shared<Json>(list({}));
    h.reply("intergral_achieve_task", [reply](const devserver::RecordedRequest&) { return *reply; });
    openTab();
    auto achieve = push(std::make_shared<AchieveTaskVC>());
    EXPECT_TRUE(rows().empty());  // an empty first list builds nothing
    // Three tasks build three rows.
    *reply = list({task(13, 0, "签到达人"), task(14, 0, "壕气冲天", 120, 500), task(15, 1, "点评达人")});
    push(std::make_shared<PointShopVC>());
    popTop();
    ASSERT_EQ(rows().size(), 3u);
    // Four tasks later: the three rows show the first three, the fourth is not shown.
    *reply = list({task(16, 10, "乐于助人"), task(15, 0, "点评达人", 3, 10), task(14, 1, "壕气冲天"), task(13, 0, "第四")},
                  "3000");
    push(std::make_shared<PointShopVC>());
    popTop();
    auto r = rows();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_TRUE(points::has(textsIn(r[0]), "乐于助人"));
    EXPECT_TRUE(points::has(textsIn(r[1]), "(3/10)"));
    EXPECT_EQ(r[2]->taskModel->tid, 14);
    EXPECT_FALSE(h.shows("第四"));
    EXPECT_EQ(shownPoints(), "3000");

    // Explanations: 15 its target; 14 claims when ready; 13 opens the sign-in.
    tapRow(1);
    ASSERT_TRUE(alert());
    EXPECT_EQ(alertMessage(), "任务名：点评达人(3/10)\n任务流程：\n发布的游戏点评中，优质点评数累计满10条");
    ASSERT_TRUE(h.tap("我知道了"));
    settle(1);
    h.reply("intergral_task_reward", ok(""));
    h.server().clearRequests();
    tapRow(2);
    EXPECT_EQ(sent("intergral_task_reward"), 1u);
    EXPECT_EQ(sent("intergral_achieve_task"), 1u);
    *reply = list({task(14, 0, "壕气冲天", 120, 500), task(13, 0, "签到达人"), task(16, 0, "乐于助人", 1, 20)});
    push(std::make_shared<PointShopVC>());
    popTop();
    tapRow(0);
    EXPECT_EQ(alertMessage(), "任务名：壕气冲天(120/500)\n任务流程：\n账号累计充值金额满500元");
    ASSERT_TRUE(h.tap("我知道了"));
    settle(1);
    tapRow(2);
    EXPECT_EQ(alertMessage(), "任务名：乐于助人(1/20)\n任务流程：\n游戏问答中，累计为其他玩家解答问题满20次");
    ASSERT_TRUE(h.tap("我知道了"));
    settle(1);
    tapRow(1);
    EXPECT_EQ(topClass(), "SignTaskVC");
    popTop();

    // Any refusal of the list: the login screen with the flag, no toast, the user kept.
    *reply = refused("服务器维护");
    push(std::make_shared<PointShopVC>());
    popTop();
    settle(1);
    EXPECT_FALSE(h.toastShown("服务器维护"));
    EXPECT_TRUE(TempData::getuserdata());
    auto login = LoginVC::current();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->delegate.lock(), achieve);
    EXPECT_EQ(login->flag, "1");
    EXPECT_EQ(rows().size(), 0u);  // covered by the login screen
}

TEST_F(TaskListVCTest, RefreshAndPullDown) {
    signIn();
    h.reply("intergral_daily_task", list({task(7, 0)}, "100"));
    h.reply("intergral_flush", ok({{"intergral", "1234567"}}));
    openTab();
    push(std::make_shared<DayTaskVC>());
    tapId("TaskPointView.refresh");
    EXPECT_EQ(shownPoints(), "1234567");
    // The refresh's "no_login" on the achievement list: the prompt without a toast.
    h.reply("intergral_flush", refused("请先登录", "no_login"));
    h.reply("intergral_achieve_task", list({task(13, 0)}));
    auto achieve = push(std::make_shared<AchieveTaskVC>());
    throttle();
    tapId("TaskPointView.refresh", 1);
    EXPECT_FALSE(h.toastShown("请先登录"));
    auto login = LoginVC::current();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->delegate.lock(), achieve);
    login->back();
    settle(1);
    // A pull asks the list again and the spinner stops at once.
    signIn();
    h.server().clearRequests();
    auto scroll = std::dynamic_pointer_cast<ui::ScrollView>(byId("TaskListVC.scroll"));
    ASSERT_TRUE(scroll);
    Automation::drag({187, 300}, {187, 500}, 0.5);
    settle();
    EXPECT_FALSE(scroll->refreshHeader()->isRefreshing());
    EXPECT_EQ(sent("intergral_achieve_task"), 1u);
}

TEST_F(TaskListVCTest, LateRepliesToAGoneScreenDoNothing) {
    signIn();
    h.reply("intergral_daily_task", list({task(7, 0)}));
    h.reply("intergral_achieve_task", refused("维护中"));
    openTab();
    // Each list's request goes out at its appearance; the screen is gone before the reply.
    for (int i = 0; i < 2; ++i) {
        std::shared_ptr<ui::ViewController> vc;
        if (i == 0) vc = std::make_shared<DayTaskVC>();
        else vc = std::make_shared<AchieveTaskVC>();
        std::weak_ptr<ui::ViewController> weak = vc;
        nav()->push(vc, false);
        nav()->pop(false);
        vc.reset();
        settle(1);
        EXPECT_FALSE(weak.lock());
    }
    EXPECT_EQ(sent("intergral_daily_task"), 1u);
    EXPECT_EQ(sent("intergral_achieve_task"), 1u);
    EXPECT_FALSE(LoginVC::current());
    EXPECT_EQ(topClass(), "UserTaskCenterVC");
}

}  // namespace
