/*
 * Supplies the daily task list's header, request, refusals, row changes and explanations to
 * TaskListVC. explain picks by task id: most ids present an alert, two of which lead on to another
 * screen, while the share task goes through to_share. That path ends either in a pushed invite
 * screen or in a panel tracked by mask, yqView and closingShare_, which maskClick takes down
 * again.
 */
#include "points/DayTaskVC.h"

#include "account/UserManagerVC.h"
#include "data/TempData.h"
#include "net/ReplyCheck.h"
#include "net/ServerController.h"
#include "platform/foundation/Log.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "shell/InvitePanel.h"
#include "shell/StandIns.h"
#include "shell/ToolClass.h"

namespace {
// The list's, the refresh's and the claim's prompt: the screen as delegate, with the return flag.
const ReplyOptions kPrompt{.toastNoLogin = true, .asDelegate = true, .clearUser = true, .loginFlag = true};
}  // namespace

void DayTaskVC::dressHeader(TaskPointView& head) {
    head.setColor(ui::Color::fromHex(0x8CAFFF));
    head.bgImg->setImageNamed("zrv_task_bg4");
    head.taskBgView->setBackgroundColor(ui::Color{231 / 255.0, 119 / 255.0, 82 / 255.0, 0.54});
    head.taskImg->setImageNamed("zrv_task_logo3");
    head.taskLab->setText("每日任务");
    head.pointLab->setTextColor(ui::Color::fromHex(0xFF8F7A));
    head.refreshBtn->setImageNamed("zrv_task_fresh1");
    head.shopBtn->setTitleColor(ui::Color::fromHex(0xFF8F7A));
    head.shopImg->setImageNamed("zrv_task_shop2");
    head.desLab->setText("①每日任务将在00:00重置任务进度\n②完成任务后需要点击领取获得奖励");
}

void DayTaskVC::requestList(Success success, Failure failure) {
    ServerController::getDailyTaskData(std::move(success), std::move(failure));
}

void DayTaskVC::listRefused(const Json& reply) { ReplyCheck::check(reply, self<DayTaskVC>(), kPrompt); }

void DayTaskVC::refreshRefused(const Json& reply) { ReplyCheck::check(reply, self<DayTaskVC>(), kPrompt); }

// The two tasks paid per piece show their caps instead of the points pill.
void DayTaskVC::fillRow(EveryTaskView& row) {
    // A row without a model is left untouched, since its task id cannot be read.
    if (!row.taskModel) return;
    const int tid = row.taskModel->tid;
    if (tid != 10 && tid != 11) return;
    row.pointTipLab->setHidden(true);
    row.pointLab->setText(tid == 11 ? "50积分/条，日500积分封顶" : "随机奖励100-300积分，日1500积分封顶");
    // Only x changes, to 70, moving the longer cap text while keeping the label's height, width
    // and vertical place.
    ui::Rect f = row.pointLab->frame();
    row.pointLab->setFrame({70, f.y(), f.width(), f.height()});
}

// ---- explanations ----

void DayTaskVC::explain(const std::shared_ptr<TaskModel>& task) {
    // Ids without a case here open nothing.
    switch (task->tid) {
        case 7: return alertView1();
        case 8: return to_share();
        case 10: return alertView2();
        case 11: return alertView3();
        case 12: return alertView4(*task);
        default: return;
    }
}

void DayTaskVC::alertView1() {
    // The progress "(0/1)" is fixed text here; alertView4 is the one that fills in the task's own
    // counts.
    present(taskAlert("任务名：每日充值(0/1)\n任务流程：\n游戏内充值任意金额可完成任务", "我知道了"), true);
}

void DayTaskVC::alertView2() {
    auto alert = taskAlert(
        "任务名：优质点评有奖\n任务流程：\n①选择你玩过的游戏，发布你对该游戏的看法，优质点评即可随机获得100~300积分奖励\n②每日封顶1500积分",
        "关闭");
    // The action may run after the screen is gone, so it holds it weakly and looks up the
    // navigation controller only when tapped.
    std::weak_ptr<DayTaskVC> weak = self<DayTaskVC>();
    alert->addAction("前往参与", ui::AlertAction::Style::Default, [weak](const ui::AlertAction&) {
        auto s = weak.lock();
        if (!s || !s->navigationController()) return;
        auto games = std::make_shared<UserManagerVC>();
        games->setShowType(0);
        s->navigationController()->push(games, true);
    });
    present(alert, true);
}

void DayTaskVC::alertView3() {
    auto alert = taskAlert(
        "任务名：参与游戏问答\n任务流程：\n①在【我的问答】中，查看他人求助你的问题，为TA解答，通过即可获得每条50积分！\n②每日封顶500积分",
        "关闭");
    std::weak_ptr<DayTaskVC> weak = self<DayTaskVC>();
    alert->addAction("前往参与", ui::AlertAction::Style::Default, [weak](const ui::AlertAction&) {
        auto s = weak.lock();
        if (!s || !s->navigationController()) return;
        auto questions = std::make_shared<UserAskQuestionVC>();
        // Without a loaded userModel the screen is opened with uid 0.
        questions->setUid(s->userModel ? s->userModel->uid : 0);
        s->navigationController()->push(questions, true);
    });
    present(alert, true);
}

void DayTaskVC::alertView4(const TaskModel& task) {
    // Name and counts come from the task, so 0 finished of 1 shows "(0/1)"; the 100 yuan in the
    // sentence below is fixed text.
    const std::string name = "任务名：" + task.task_name + "(" + std::to_string(task.finished_count) + "/" +
                             std::to_string(task.task_count) + ")";
    present(taskAlert(name + "\n任务流程：\n当日充值到游戏内金额满100元可完成。", "我知道了"), true);
}

// ---- the share task ----

void DayTaskVC::to_share() {
    auto user = TempData::getuserdata();
    if (!user) {
        LoginVC::presentFrom(self<DayTaskVC>(), false);
        return;
    }
    // Type 0 pushes the invite screen; any other value is sent with the request, and its reply
    // opens the panel over the current screen.
    const int type = TempData::getInvitationData();
    if (type == 0) {
        auto invite = std::make_shared<InviteVC>();
        invite->hidesBottomBarWhenPushed = true;
        if (auto nav = navigationController()) nav->push(invite, true);
        return;
    }
    std::weak_ptr<DayTaskVC> weak = self<DayTaskVC>();
    ServerController::getShareData(
        user->username, user->token, type,
        [weak](const Json& reply) {
            auto s = weak.lock();
            if (!s) return;
            // Refusals are handled before anything is shown, so no panel opens for them.
            if (!ReplyCheck::isOk(reply)) {
                ReplyCheck::check(reply, weak, {.toastNoLogin = false, .asDelegate = false, .clearUser = true, .loginFlag = false});
                return;
            }
            // Two quick taps can both send a request; the later reply finds mask set and stops
            // here.
            if (s->mask) return;  // one panel at a time
            auto tabs = s->tabBarController();
            // Laid over the tab bar controller's view when there is one, so the panel covers the
            // tab bar too; otherwise over this screen's own view.
            std::shared_ptr<ui::View> host = tabs ? tabs->view() : s->view();
            Json info = foundation::object(foundation::member(reply, "data"), "invite_info");
            InvitePanel::show(host, info, s->mask, s->yqView, [weak] {
                if (auto p = weak.lock()) p->maskClick();
            });
        },
        [](const NetError& error) { foundation::logf("error %s", error.message.c_str()); });
}

void DayTaskVC::maskClick() {
    // Further taps while the panel is closing are ignored, as is a call with no panel open.
    if (closingShare_ || !mask) return;
    closingShare_ = true;
    std::weak_ptr<DayTaskVC> weak = self<DayTaskVC>();
    InvitePanel::close(mask, yqView, [weak] {
        if (auto s = weak.lock()) {
            // Cleared only once closing has finished: until then mask stays set and to_share
            // cannot lay a second panel over the first. Resetting closingShare_ lets the next
            // panel be closed.
            s->mask.reset();
            s->yqView.reset();
            s->closingShare_ = false;
        }
    });
}
