// The new-user task list: the card built by the first list with tasks and refilled after, the taps
// by status and task (claims, the screens and alerts that lead to a task, the server's word on the
// guide, transfer and centre-button tasks), refusals and the return flag.
#include <algorithm>

#include "PointsFixture.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/ScrollView.h"
#include "points/EveryTaskView.h"
#include "points/NoviceTaskVC.h"
#include "shell/StandIns.h"

using points::ok;
using points::refused;
using points::textsIn;
using ui::Automation;

namespace {

Json task(int tid, int status, const std::string& name = "新手任务") {
    return Json{{"tid", tid},         {"status", status},     {"task_name", name}, {"finished_count", 0},
                {"task_count", 1},    {"reward_intergral", 100}, {"description", "说明"}, {"task_icon", "zrv_task_xin"}};
}
Json list(const std::vector<Json>& tasks, const std::string& points = "2550") {
    Json items = Json::array();
    for (const auto& t : tasks) items.push_back(t);
    return ok({{"intergral", points}, {"list", items}});
}

class NoviceTaskVCTest : public PointsFixture {
protected:
    void SetUp() override {
        PointsFixture::SetUp();
        h.reply("intergral_task_center", ok({{"is_login", 1}, {"user_level", 1}}));
    }
    std::shared_ptr<NoviceTaskVC> open(Json reply) {
        h.reply("intergral_new_task", std::move(reply));
        auto vc = push(std::make_shared<NoviceTaskVC>());
        vc_ = vc;
        return vc;
    }
    std::vector<std::string> names() {
        std::vector<std::string> out;
        if (auto vc = vc_.lock())
            for (auto& r : vc->rows) out.push_back(r->taskModel ? r->taskModel->task_name : "");
        return out;
    }
    // A person's tap on the row's visible button, scrolled into view first.
    void tapRow(std::size_t i) {
        auto vc = vc_.lock();
        ASSERT_TRUE(vc);
        ASSERT_LT(i, vc->rows.size());
        auto row = vc->rows[i];
        vc->scrollView->scrollRectToVisible(row->convertRectTo(row->bounds(), vc->scrollView.get()), false);
        ui::ViewPtr button = row->finishBtn->isHidden() ? ui::ViewPtr(row->doingBtn) : ui::ViewPtr(row->finishBtn);
        throttle();
        tapView(button, 1);
    }
    std::weak_ptr<NoviceTaskVC> vc_;
};

TEST_F(NoviceTaskVCTest, CardBuiltByTheFirstListWithTasksThenRefilled) {
    signIn();
    openTab();
    h.server().clearRequests();
    auto vc = open(list({}, "100"));
    EXPECT_EQ(sent("intergral_new_task"), 1u);
    EXPECT_TRUE(h.shows("完成全部新手任务，快速了解APP，更可获得900积分奖励哦！"));
    EXPECT_EQ(vc->headView->pointLab->text(), "100");
    EXPECT_TRUE(vc->rows.empty());
    EXPECT_FALSE(byId("TaskListVC.card"));

    // The pull-down: the first list with tasks builds the card.
    h.reply("intergral_new_task", list({task(1, 10, "A"), task(2, 1, "B"), task(3, 0, "C")}, "200"));
    vc->scrollView->refreshHeader()->beginRefreshing();
    settle(1);
    EXPECT_EQ(names(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(vc->taskBgView->frame().height(), 115 * 3 - 5);
    EXPECT_EQ(vc->headView->pointLab->text(), "200");

    struct Case {
        Json reply;
        std::vector<std::string> rows;
        std::string points;
    };
    const Case cases[] = {
        // Fewer tasks: the rows past them keep theirs.
        {list({task(4, 0, "D"), task(5, 0, "E")}, "300"), {"D", "E", "C"}, "300"},
        // More tasks: only as many as there are rows.
        {list({task(1, 0, "F"), task(2, 0, "G"), task(3, 0, "H"), task(4, 0, "I")}, "400"), {"F", "G", "H"}, "400"},
        // No list: the rows stay, the points still change.
        {ok({{"intergral", "500"}, {"list", "none"}}), {"F", "G", "H"}, "500"},
        {list({}, "600"), {"F", "G", "H"}, "600"},
    };
    for (const auto& c : cases) {
        h.reply("intergral_new_task", c.reply);
        vc->scrollView->refreshHeader()->beginRefreshing();
        settle(1);
        EXPECT_EQ(names(), c.rows);
        EXPECT_EQ(vc->headView->pointLab->text(), c.points);
        EXPECT_EQ(vc->rows.size(), 3u);
    }
}

TEST_F(NoviceTaskVCTest, TapsByStatusAndTask) {
    signIn();
    openTab();
    auto vc = open(list({task(2, 1), task(1, 0), task(3, 0), task(4, 0), task(5, 0), task(6, 0), task(17, 0), task(7, 0)}));
    h.reply("intergral_nt_specified", ok(""));

    // A reward ready: the claim with task_info 1, then the list again.
    h.server().clearRequests();
    h.reply("intergral_task_reward", ok(""));
    tapRow(0);
    auto claim = h.requests("intergral_task_reward");
    ASSERT_EQ(claim.size(), 1u);
    EXPECT_EQ(claim[0].value("tid"), "2");
    EXPECT_EQ(claim[0].value("task_info"), "1");
    EXPECT_EQ(sent("intergral_new_task"), 1u);

    // Tasks in progress lead where they are done.
    struct Case {
        std::size_t row;
        std::string type;   // what intergral_nt_specified was told, if anything
        std::string opens;  // the screen on top afterwards
    };
    const Case cases[] = {
        {1, "", "AccountSafeVC"}, {2, "", "AccountSafeVC"}, {4, "app", "GameGuideVC"}, {5, "transfer", "MoveGameVC"},
        {7, "", "NoviceTaskVC"},  // tid 7: nothing at all
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        h.server().clearRequests();
        tapRow(c.row);
        auto told = h.requests("intergral_nt_specified");
        if (c.type.empty()) {
            EXPECT_TRUE(told.empty());
        } else {
            ASSERT_EQ(told.size(), 1u);
            EXPECT_EQ(told[0].value("type"), c.type);
        }
        EXPECT_FALSE(alert());
        EXPECT_EQ(topClass(), c.opens);
        if (c.opens != "NoviceTaskVC") popTop();
    }

    // tid 4: the alert, whose last line ends with a blank.
    tapRow(3);
    auto a = alert();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->alertTitle(), "任务提示");
    EXPECT_EQ(a->message(),
              "任务名：发起一次提问(0/1)\n任务流程：\n游戏的玩法攻略等各种疑问，可向该游戏的老玩家发起提问；坐标：游戏的详情页→【向Ta请教】 ");
    ASSERT_EQ(a->actions().size(), 1u);
    EXPECT_EQ(a->actions()[0].title, "我知道了");
    ASSERT_TRUE(h.tap("我知道了"));
    settle(1);

    // tid 5 refused: the login screen for this screen with the return flag; the user stays, no toast.
    h.reply("intergral_nt_specified", refused("稍后再试"));
    tapRow(4);
    auto login = LoginVC::current();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->delegate.lock(), vc);
    EXPECT_EQ(login->flag, "1");
    EXPECT_TRUE(TempData::getuserdata());
    EXPECT_FALSE(h.toastShown("稍后再试"));
    login->back();
    settle(1);
    // tid 6 refused: the toast, and no login screen.
    h.reply("intergral_nt_specified", refused("转游暂未开放"));
    tapRow(5);
    EXPECT_TRUE(h.toastShown("转游暂未开放"));
    EXPECT_FALSE(LoginVC::current());
}

TEST_F(NoviceTaskVCTest, CentreButtonTaskPostsOnceAndReturnsToTheRoot) {
    signIn();
    openTab();
    open(list({task(17, 0)}));
    tapRow(0);
    auto a = alert();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->message(),
              "任务名：了解十字键(0/1)\n任务流程：\n①点击【查看十字键】可快速前往\n②了解和熟悉里的各个功能导航\n③返回任务中心领取奖励！");
    std::vector<std::string> buttons;
    for (const auto& act : a->actions()) buttons.push_back(act.title);
    EXPECT_EQ(buttons, (std::vector<std::string>{"关闭", "查看十字键"}));
    // "关闭" does nothing more.
    h.server().clearRequests();
    ASSERT_TRUE(h.tap("关闭"));
    settle(1);
    EXPECT_TRUE(h.requests("intergral_nt_specified").empty());

    // Refused: the toast, the screen stays.
    h.reply("intergral_nt_specified", refused("稍后再试"));
    tapRow(0);
    ASSERT_TRUE(h.tap("查看十字键"));
    settle(1);
    EXPECT_TRUE(h.toastShown("稍后再试"));
    EXPECT_EQ(topClass(), "NoviceTaskVC");
    EXPECT_TRUE(h.posted("checkCenterButton").empty());

    h.reply("intergral_nt_specified", ok(""));
    tapRow(0);
    ASSERT_TRUE(h.tap("查看十字键"));
    settle(1);
    auto told = h.requests("intergral_nt_specified");
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back().value("type"), "cross");
    EXPECT_EQ(h.posted("checkCenterButton").size(), 1u);
    EXPECT_EQ(nav()->viewControllers().size(), 1u);
    EXPECT_EQ(topClass(), "UserTaskCenterVC");
    EXPECT_FALSE(Automation::findByClass("CenterView").empty());  // the home screen opened the hub
}

TEST_F(NoviceTaskVCTest, SignedOutTapAndTheReturnFlag) {
    openTab();
    auto vc = open(list({task(2, 1), task(17, 0)}));
    // Signed out: the login screen without delegate or flag, and nothing is sent.
    h.server().clearRequests();
    tapRow(0);
    auto login = LoginVC::current();
    ASSERT_TRUE(login);
    EXPECT_FALSE(login->delegate.lock());
    EXPECT_EQ(login->flag, "");
    EXPECT_TRUE(h.requests().empty());
    login->back();
    settle(1);

    // An expired login on the list: the toast, then the prompt with the return flag.
    signIn();
    h.reply("intergral_new_task", refused("登录已过期", "no_login"));
    vc->scrollView->refreshHeader()->beginRefreshing();
    settle(1);
    EXPECT_TRUE(h.toastShown("登录已过期"));
    EXPECT_FALSE(TempData::getuserdata());
    login = LoginVC::current();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->delegate.lock(), vc);
    EXPECT_EQ(login->flag, "1");
    // Cancelled: the return skips one load; the next appearance loads.
    h.server().clearRequests();
    login->back();
    settle(1);
    EXPECT_EQ(sent("intergral_new_task"), 0u);
    push(std::make_shared<PointShopVC>());
    popTop();
    EXPECT_EQ(sent("intergral_new_task"), 1u);
}

}  // namespace
