#pragma once
// The task list screen the daily and the achievement lists share: a clear bar over a scroll view
// holding the points header and a white card of task rows. It loads at every appearance (except the
// one right after a login cancelled with the return flag), on pull-down, after a claim and after a
// sign-in through its own prompt. A row with a reward ready claims it; a task in progress is the
// subclass's to explain.
#include <memory>
#include <string>
#include <vector>

#include "account/LoginVC.h"
#include "data/UserModel.h"
#include "net/NetTypes.h"
#include "platform/foundation/Json.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/ScrollView.h"
#include "points/EveryTaskView.h"
#include "points/TaskModel.h"
#include "points/TaskPointView.h"
#include "shell/BaseVC.h"
#include "shell/NavView.h"

class TaskListVC : public BaseVC,
                   public LoginVCDelegate,
                   public EveryTaskViewDelegate,
                   public ui::ScrollViewDelegate {
public:
    // The bar's fade height, the offset at which the bar is opaque: the room between the bar and the
    // header's title tag, so the bar is opaque before any of the header's texts passes under it, however
    // short the list.
    double fadeHeight() const;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void loginSuccess() override { loadList(); }
    void scrollViewDidScroll(ui::ScrollView& sv) override;
    void EveryTaskView_getTask(std::shared_ptr<TaskModel> model, std::int32_t viewTag) override;

    // Asks for the list and shows the reply.
    void loadList();
    void listReply(const Json& reply);
    // intergral_flush: the points into the header.
    void refreshPoint();
    void refreshReply(const Json& reply);
    // intergral_task_reward for the task; "ok" asks for the whole list again.
    void getPrize(const TaskModel& task);
    void prizeReply(const Json& reply);

    std::vector<std::shared_ptr<TaskModel>> taskAry;
    std::shared_ptr<UserModel> userModel;  // the session user at the last appearance
    std::shared_ptr<TaskPointView> headView;
    std::shared_ptr<ui::ScrollView> scrollView;
    std::shared_ptr<NavView> navView;
    std::shared_ptr<ui::View> taskBgView;  // the rows' white card
    std::vector<std::shared_ptr<EveryTaskView>> rows;

protected:
    // What differs between the lists.
    virtual std::string screenTitle() const = 0;
    virtual void dressHeader(TaskPointView& head) = 0;
    virtual void requestList(Success success, Failure failure) = 0;
    virtual void listRefused(const Json& reply) = 0;
    virtual void refreshRefused(const Json& reply) = 0;
    // After a list reply: the rows for the task list.
    virtual void showTasks() = 0;
    // A task in progress was tapped.
    virtual void explain(const std::shared_ptr<TaskModel>& task) = 0;
    // A tap with nobody signed in at the last appearance opens the login screen instead.
    virtual bool tapNeedsUser() const = 0;

    // Throws the old card away and builds one row per task; each row goes through fillRow.
    void buildRows();
    // The first list with tasks builds the card; later lists give the rows there are (by tag)
    // their new tasks, and rows are never added or removed.
    void buildOnceThenRefill();
    virtual void fillRow(EveryTaskView& row) { (void)row; }
    // An alert "任务提示" with the message and a closing button.
    std::shared_ptr<ui::AlertController> taskAlert(const std::string& message, const std::string& button);
};
