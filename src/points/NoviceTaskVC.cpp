/*
 * Dresses the new-user task screen, fetches its list and leads a tapped task to where it is done,
 * by its tid. Some tasks open a screen or an alert at once; others first report to the server
 * through finishAppointNewUserTask(), and specifiedReply() moves on only when the reply is
 * accepted. Refusals go to ReplyCheck with one of two option sets, except for "app", which has its
 * own way out.
 */
#include "points/NoviceTaskVC.h"

#include "account/AccountSafeVC.h"
#include "net/ReplyCheck.h"
#include "net/ServerController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "shell/StandIns.h"
#include "shell/ToolClass.h"

namespace {
// The list's and the refresh's: the toast, then for "no_login" the prompt with the return flag.
const ReplyOptions kPrompt{.toastNoLogin = true, .asDelegate = true, .clearUser = true, .loginFlag = true};
// A claim's, "transfer"'s and "cross"'s: the prompt without a toast, else the toast.
const ReplyOptions kQuietPrompt{.toastNoLogin = false, .asDelegate = true, .clearUser = true, .loginFlag = true};
}  // namespace

void NoviceTaskVC::dressHeader(TaskPointView& head) {
    head.setColor(ui::Color::fromHex(0x8CAFFF));
    head.bgImg->setImageNamed("zrv_task_bg2");
    head.taskBgView->setBackgroundColor(ui::Color{35 / 255.0, 177 / 255.0, 217 / 255.0, 0.54});
    head.taskImg->setImageNamed("zrv_task_logo2");
    head.taskLab->setText("新手任务");
    head.pointLab->setTextColor(ui::Color::fromHex(0xFF8F19));
    head.refreshBtn->setImageNamed("zrv_task_fresh2");
    head.shopBtn->setTitleColor(ui::Color::fromHex(0xFF8F19));
    head.shopImg->setImageNamed("zrv_task_shop1");
    head.desLab->setText("完成全部新手任务，快速了解APP，更可获得900积分奖励哦！");
}

void NoviceTaskVC::requestList(Success success, Failure failure) {
    ServerController::getNewUserTaskData(std::move(success), std::move(failure));
}

// The first list and the refresh have separate hooks in the base class; this screen answers both
// alike.
void NoviceTaskVC::listRefused(const Json& reply) { ReplyCheck::check(reply, self<NoviceTaskVC>(), kPrompt); }

void NoviceTaskVC::refreshRefused(const Json& reply) { ReplyCheck::check(reply, self<NoviceTaskVC>(), kPrompt); }

// The task is read at once, so it must not be null. A tid without a case does nothing.
void NoviceTaskVC::explain(const std::shared_ptr<TaskModel>& task) {
    switch (task->tid) {
        case 1:
        case 2:
        case 3:
            // Three tasks share one screen. It opens without telling the server, unlike tids 5, 6
            // and 17.
            if (auto nav = navigationController()) nav->push(std::make_shared<AccountSafeVC>(), true);
            return;
        case 4: return alertView1();
        case 5: return finishAppointNewUserTask("app");
        case 6: return finishAppointNewUserTask("transfer");
        case 17: return alertView2();
        default: return;
    }
}

void NoviceTaskVC::alertView1() {
    present(taskAlert("任务名：发起一次提问(0/1)\n任务流程：\n游戏的玩法攻略等各种疑问，可向该游戏的老玩家发起提问；坐标：游戏的详情页→【向Ta请教】 ",
                      "我知道了"),
            true);
}

void NoviceTaskVC::alertView2() {
    auto alert = taskAlert(
        "任务名：了解十字键(0/1)\n任务流程：\n①点击【查看十字键】可快速前往\n②了解和熟悉里的各个功能导航\n③返回任务中心领取奖励！", "关闭");
    // The alert keeps this action, so it holds the screen weakly. The server is told when the
    // action is tapped, not when the alert opens.
    std::weak_ptr<NoviceTaskVC> weak = self<NoviceTaskVC>();
    alert->addAction("查看十字键", ui::AlertAction::Style::Default, [weak](const ui::AlertAction&) {
        if (auto s = weak.lock()) s->finishAppointNewUserTask("cross");
    });
    present(alert, true);
}

// The type is copied into the callback because the caller's string may be gone by the time the
// reply comes. The failure callback is empty, so this screen adds no handling of its own when a
// request fails.
void NoviceTaskVC::finishAppointNewUserTask(const std::string& type) {
    std::weak_ptr<NoviceTaskVC> weak = self<NoviceTaskVC>();
    ServerController::finishAppointNewUserTaskData(
        type,
        [weak, type](const Json& reply) {
            if (auto s = weak.lock()) s->specifiedReply(type, reply);
        },
        {});
}

// "app" is dealt with first because its refusal skips the common check below. For the other types
// a refusal ends at ReplyCheck and no screen changes.
void NoviceTaskVC::specifiedReply(const std::string& type, const Json& reply) {
    auto nav = navigationController();
    if (type == "app") {
        // Whatever the refusal, the login screen: the user stays signed in and no toast shows.
        if (!ReplyCheck::isOk(reply)) {
            LoginVC::presentFrom(self<NoviceTaskVC>(), true, "1");
            return;
        }
        if (nav) nav->push(std::make_shared<GameGuideVC>(), true);
        return;
    }
    if (!ReplyCheck::isOk(reply)) {
        ReplyCheck::check(reply, self<NoviceTaskVC>(), kQuietPrompt);
        return;
    }
    // Whatever is neither "app" nor "transfer" falls through to the end and is treated as "cross",
    // so a new type needs its own branch before that.
    if (type == "transfer") {
        if (nav) nav->push(std::make_shared<MoveGameVC>(), true);
        return;
    }
    // The home screen opens the centre hub on this notice.
    foundation::NotificationCenter::defaultCenter().post("checkCenterButton");
    if (nav) nav->popToRoot(true);
}
