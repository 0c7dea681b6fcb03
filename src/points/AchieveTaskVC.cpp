/*
 * Fills in the steps that TaskListVC leaves to its subclasses: header look, list request, refusals
 * and what a row's explanation shows. explain picks by task id between pushing the sign-in tasks
 * and presenting an alert; the three alert methods word the target and targetAlert adds the name
 * and progress.
 */
#include "points/AchieveTaskVC.h"

#include "net/ReplyCheck.h"
#include "net/ServerController.h"
#include "platform/ui/NavigationController.h"
#include "shell/StandIns.h"

void AchieveTaskVC::dressHeader(TaskPointView& head) {
    head.setColor(ui::Color::fromHex(0x8CAFFF));
    head.bgImg->setImageNamed("zrv_task_bg3");
    head.taskBgView->setBackgroundColor(ui::Color{231 / 255.0, 119 / 255.0, 82 / 255.0, 0.54});
    head.taskImg->setImageNamed("zrv_task_logo1");
    head.taskLab->setText("成就任务");
    head.pointLab->setTextColor(ui::Color::fromHex(0xFF8F19));
    head.refreshBtn->setImageNamed("zrv_task_fresh2");
    head.shopBtn->setTitleColor(ui::Color::fromHex(0xFF8F19));
    head.shopImg->setImageNamed("zrv_task_shop1");
    head.desLab->setText("完成成就任务，获得酷炫勋章！\n进击成就任务，勋章升级\n做大神人物");
}

void AchieveTaskVC::requestList(Success success, Failure failure) {
    ServerController::getAchieveTaskData(std::move(success), std::move(failure));
}

// Whatever the refusal says, the login screen: no toast, and the session user stays.
void AchieveTaskVC::listRefused(const Json&) { LoginVC::presentFrom(self<AchieveTaskVC>(), true, "1"); }

void AchieveTaskVC::refreshRefused(const Json& reply) {
    // A refused refresh goes through ReplyCheck with the reply, whereas listRefused opens the
    // login screen without reading it.
    ReplyCheck::check(reply, self<AchieveTaskVC>(),
                      {.toastNoLogin = false, .asDelegate = true, .clearUser = true, .loginFlag = true});
}

void AchieveTaskVC::explain(const std::shared_ptr<TaskModel>& task) {
    // Ids outside 13 to 16 have no explanation, so nothing opens for them.
    switch (task->tid) {
        case 13: return to_sign();
        case 14: return alertView1(*task);
        case 15: return alertView2(*task);
        case 16: return alertView3(*task);
        default: return;
    }
}

void AchieveTaskVC::to_sign() {
    // Outside a navigation controller there is nowhere to push, and the call does nothing.
    if (auto nav = navigationController()) nav->push(std::make_shared<SignTaskVC>(), true);
}

void AchieveTaskVC::alertView1(const TaskModel& task) {
    targetAlert(task, "账号累计充值金额满" + std::to_string(task.task_count) + "元");
}

void AchieveTaskVC::alertView2(const TaskModel& task) {
    targetAlert(task, "发布的游戏点评中，优质点评数累计满" + std::to_string(task.task_count) + "条");
}

void AchieveTaskVC::alertView3(const TaskModel& task) {
    targetAlert(task, "游戏问答中，累计为其他玩家解答问题满" + std::to_string(task.task_count) + "次");
}

void AchieveTaskVC::targetAlert(const TaskModel& task, const std::string& target) {
    // Progress follows the name in brackets: 2 finished of 5 gives "(2/5)". task_count also
    // appears in the target sentence, so both show the same goal.
    const std::string name = "任务名：" + task.task_name + "(" + std::to_string(task.finished_count) + "/" +
                             std::to_string(task.task_count) + ")";
    present(taskAlert(name + "\n任务流程：\n" + target, "我知道了"), true);
}
